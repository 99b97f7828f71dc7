#include "Platform/Posix/TimeSinceStartup.h"
#include "Platform/Posix/TickClock.h"
#include <cstdint>

namespace
{
struct StartupClock
{
    uint64_t base;
    double scale;
};

StartupClock MakeStartupClock()
{
    TickTimebase timebase = TickClockTimebase();
    double scale = timebase.denominator != 0 ? timebase.numerator * 1e-9 / timebase.denominator : 0.0;
    return StartupClock{TickClockNow(), scale};
}
} // namespace

double GetTimeSinceStartup()
{
    // The function-local static is the once-guard: afterwards this is a tick read, a subtraction
    // and a multiplication.
    static const StartupClock clock = MakeStartupClock();
    return static_cast<double>(static_cast<int64_t>(TickClockNow() - clock.base)) * clock.scale;
}
