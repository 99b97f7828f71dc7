#pragma once
// Tick differences of the monotonic tick counter in nanoseconds (seconds: multiply by 1e-9).
#include <cstdint>

// (ticks * numerator, modulo 2^64) / denominator; the timebase is fetched on first use.
uint64_t TicksToNanoseconds(uint64_t ticks);

// Replaces the process-wide timebase (tests use other clocks' timebases).
void SetTicksTimebase(uint32_t numerator, uint32_t denominator);
// The next conversion fetches the timebase from the platform again.
void ResetTicksTimebase();
