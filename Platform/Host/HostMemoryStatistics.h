#pragma once
// The host's virtual-memory statistics: page size and page counts by state.
#include <cstdint>

struct HostMemoryStatistics
{
    uint64_t pageSize = 0;
    uint64_t freeCount = 0;
    uint64_t activeCount = 0;
    uint64_t inactiveCount = 0;
    uint64_t wireCount = 0;
};

// False when they cannot be read.
bool ReadHostMemoryStatistics(HostMemoryStatistics& statistics);
// Tests answer for the system; null restores the system's figures.
void SetHostMemoryStatisticsSource(bool (*source)(HostMemoryStatistics&));
