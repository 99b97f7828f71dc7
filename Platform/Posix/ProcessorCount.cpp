#include "Platform/Posix/ProcessorCount.h"
#include <atomic>
#include <sched.h>
#include <unistd.h>

int GetProcessorCount()
{
    static std::atomic<int> cached{0};
    int count = cached.load(std::memory_order_relaxed);
    if (count == 0)
    {
        // The processors this process may run on: a process held to a few cores gains nothing
        // from workers for the others, which only wait for their turn.
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
            count = CPU_COUNT(&allowed);
        if (count <= 0)
        {
            long online = sysconf(_SC_NPROCESSORS_ONLN);
            count = online > 0 ? static_cast<int>(online) : 1;
        }
        cached.store(count, std::memory_order_relaxed);
    }
    return count;
}
