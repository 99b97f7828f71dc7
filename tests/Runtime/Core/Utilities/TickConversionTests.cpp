#include <gtest/gtest.h>
#include <vector>
#include "Platform/Posix/TickClock.h"
#include "Runtime/Core/Utilities/TickConversion.h"

namespace
{
class TickConversion : public ::testing::Test
{
protected:
    void TearDown() override { ResetTicksTimebase(); }
};
} // namespace

TEST_F(TickConversion, PlatformTimebaseIsFetchedOnFirstUse)
{
    ResetTicksTimebase();
    // This host's ticks are nanoseconds.
    EXPECT_EQ(TicksToNanoseconds(0), 0u);
    EXPECT_EQ(TicksToNanoseconds(3), 3u);
    EXPECT_EQ(TicksToNanoseconds(123456789012345ull), 123456789012345ull);
    uint64_t start = TickClockNow();
    uint64_t end = TickClockNow();
    EXPECT_EQ(TicksToNanoseconds(end - start), end - start);
}

TEST_F(TickConversion, ScalesByTheTimebase)
{
    struct Case
    {
        uint32_t numerator;
        uint32_t denominator;
        uint64_t ticks;
        uint64_t nanoseconds;
    };
    const std::vector<Case> cases = {
        {1, 1, 0, 0},
        {1, 1, 18446744073709551615ull, 18446744073709551615ull},
        {125, 3, 3, 125},
        {125, 3, 1, 41}, // unsigned division truncates
        {125, 3, 24000000, 1000000000},
        {4, 1, 1ull << 62, 0}, // the product wraps modulo 2^64
        {3, 1, 1ull << 63, 1ull << 63},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 1000, 1000},
        {1, 0, 1000, 0}, // no denominator: no answer
    };
    for (const Case& c : cases)
    {
        SetTicksTimebase(c.numerator, c.denominator);
        EXPECT_EQ(TicksToNanoseconds(c.ticks), c.nanoseconds)
            << c.numerator << "/" << c.denominator << " " << c.ticks;
    }
}
