#include "Platform/Host/HostMemoryStatistics.h"
#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace
{
std::atomic<bool (*)(HostMemoryStatistics&)> gSource{nullptr};

// /proc/meminfo in kB: free, active and inactive pages as the kernel counts them; wired is
// what the kernel keeps unswappable (unevictable and locked).
bool ReadSystemStatistics(HostMemoryStatistics& statistics)
{
    FILE* file = std::fopen("/proc/meminfo", "r");
    if (file == nullptr)
        return false;
    const long pageSize = sysconf(_SC_PAGESIZE);
    uint64_t freeKB = 0, activeKB = 0, inactiveKB = 0, unevictableKB = 0;
    int found = 0;
    char line[256];
    while (std::fgets(line, sizeof(line), file) != nullptr)
    {
        unsigned long long value = 0;
        if (std::sscanf(line, "MemFree: %llu kB", &value) == 1)
            freeKB = value, found |= 1;
        else if (std::sscanf(line, "Active: %llu kB", &value) == 1)
            activeKB = value, found |= 2;
        else if (std::sscanf(line, "Inactive: %llu kB", &value) == 1)
            inactiveKB = value, found |= 4;
        else if (std::sscanf(line, "Unevictable: %llu kB", &value) == 1)
            unevictableKB = value;
    }
    std::fclose(file);
    if (found != 7 || pageSize <= 0)
        return false;
    const uint64_t pageKB = static_cast<uint64_t>(pageSize) / 1024;
    statistics.pageSize = static_cast<uint64_t>(pageSize);
    statistics.freeCount = freeKB / pageKB;
    statistics.activeCount = activeKB / pageKB;
    statistics.inactiveCount = inactiveKB / pageKB;
    statistics.wireCount = unevictableKB / pageKB;
    return true;
}
} // namespace

bool ReadHostMemoryStatistics(HostMemoryStatistics& statistics)
{
    bool (*source)(HostMemoryStatistics&) = gSource.load();
    return source != nullptr ? source(statistics) : ReadSystemStatistics(statistics);
}

void SetHostMemoryStatisticsSource(bool (*source)(HostMemoryStatistics&))
{
    gSource.store(source);
}
