#include "Runtime/Core/Utilities/TickConversion.h"
#include "Platform/Posix/TickClock.h"
#include <atomic>

namespace
{
// Two first calls on different threads may both fetch it; they store the same values.
std::atomic<uint64_t> gNumerator{0};
std::atomic<uint64_t> gDenominator{0};
std::atomic<bool> gInitialized{false};

void StoreTimebase(uint32_t numerator, uint32_t denominator)
{
    gNumerator.store(numerator, std::memory_order_relaxed);
    gDenominator.store(denominator, std::memory_order_relaxed);
    gInitialized.store(true, std::memory_order_release);
}
} // namespace

uint64_t TicksToNanoseconds(uint64_t ticks)
{
    if (!gInitialized.load(std::memory_order_acquire))
    {
        TickTimebase timebase = TickClockTimebase();
        StoreTimebase(timebase.numerator, timebase.denominator);
    }
    uint64_t numerator = gNumerator.load(std::memory_order_relaxed);
    uint64_t denominator = gDenominator.load(std::memory_order_relaxed);
    // A timebase without a denominator cannot convert anything.
    if (denominator == 0)
        return 0;
    return ticks * numerator / denominator;
}

void SetTicksTimebase(uint32_t numerator, uint32_t denominator)
{
    StoreTimebase(numerator, denominator);
}

void ResetTicksTimebase()
{
    gInitialized.store(false, std::memory_order_release);
}
