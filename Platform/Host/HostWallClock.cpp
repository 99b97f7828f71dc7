#include "Platform/Host/HostWallClock.h"
#include <atomic>
#include <chrono>

namespace
{
std::atomic<double (*)()> gClock{nullptr};
}

void SetHostWallClock(double (*now)())
{
    gClock.store(now);
}

double GetHostWallClockNow()
{
    double (*clock)() = gClock.load();
    if (clock != nullptr)
        return clock();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
