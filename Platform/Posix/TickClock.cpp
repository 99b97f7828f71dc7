#include "Platform/Posix/TickClock.h"
#include <time.h>

uint64_t TickClockNow()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

TickTimebase TickClockTimebase()
{
    return TickTimebase{1, 1};
}
