#include <gtest/gtest.h>
#include "Platform/Posix/TickClock.h"
#include "Platform/Posix/TimeSinceStartup.h"

TEST(TimeSinceStartup, CountsSecondsOfTheTickClockFromTheFirstCall)
{
    double first = GetTimeSinceStartup();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 60.0);

    double before = GetTimeSinceStartup();
    uint64_t start = TickClockNow();
    while (TickClockNow() - start < 2000000)
    {
    }
    uint64_t end = TickClockNow();
    double after = GetTimeSinceStartup();
    // At least the 2 ms the tick clock saw between the two readings.
    EXPECT_GE(after - before, (end - start) * 1e-9);
    EXPECT_GE(after, before);
}
