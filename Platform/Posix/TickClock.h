#pragma once
// The monotonic tick counter: ticks are nanoseconds of CLOCK_MONOTONIC.
#include <cstdint>

struct TickTimebase
{
    uint32_t numerator;
    uint32_t denominator;
};

uint64_t TickClockNow();
// Nanoseconds = ticks * numerator / denominator; 1/1 on this host.
TickTimebase TickClockTimebase();
