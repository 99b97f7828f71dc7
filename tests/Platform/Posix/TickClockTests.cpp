#include <gtest/gtest.h>
#include <time.h>
#include "Platform/Posix/TickClock.h"

TEST(TickClock, TimebaseIsOneToOne)
{
    TickTimebase timebase = TickClockTimebase();
    EXPECT_EQ(timebase.numerator, 1u);
    EXPECT_EQ(timebase.denominator, 1u);
}

TEST(TickClock, TicksAreMonotonicNanoseconds)
{
    timespec before;
    clock_gettime(CLOCK_MONOTONIC, &before);
    uint64_t ticks = TickClockNow();
    timespec after;
    clock_gettime(CLOCK_MONOTONIC, &after);
    uint64_t low = static_cast<uint64_t>(before.tv_sec) * 1000000000ull + before.tv_nsec;
    uint64_t high = static_cast<uint64_t>(after.tv_sec) * 1000000000ull + after.tv_nsec;
    EXPECT_GE(ticks, low);
    EXPECT_LE(ticks, high);
    EXPECT_GE(TickClockNow(), ticks);
}
