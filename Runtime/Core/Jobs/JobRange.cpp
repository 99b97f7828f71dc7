#include "Runtime/Core/Jobs/JobRange.h"
#include <cstdint>
#include "Runtime/Core/Jobs/JobQueue.h"

int CalculateJobCount(int itemCount, int minItemsPerJob)
{
    int workers = GetJobQueueThreadCount();
    if (workers == 0)
        return 1;
    if (itemCount <= 0)
        return 0;
    int64_t perJob = minItemsPerJob > 0 ? minItemsPerJob : 1;
    int64_t byItems = (static_cast<int64_t>(itemCount) + perJob - 1) / perJob;
    int64_t jobs = 2 * static_cast<int64_t>(workers) + 2;
    if (byItems < jobs)
        jobs = byItems;
    if (jobs > kMaxJobRanges)
        jobs = kMaxJobRanges;
    return static_cast<int>(jobs);
}

int SplitIntoJobRanges(JobRange* ranges, int itemCount, int minItemsPerJob)
{
    return SplitIntoJobRangesFixedCount(ranges, itemCount, CalculateJobCount(itemCount, minItemsPerJob));
}

int SplitIntoJobRangesFixedCount(JobRange* ranges, int itemCount, int jobCount)
{
    // No items make no ranges (a division by zero otherwise).
    if (itemCount <= 0 || jobCount <= 0)
        return 0;
    int perRange = static_cast<int>((static_cast<int64_t>(itemCount) + jobCount - 1) / jobCount);
    int count = static_cast<int>((static_cast<int64_t>(itemCount) + perRange - 1) / perRange);
    for (int i = 0; i < count; ++i)
    {
        ranges[i].start = i * perRange;
        ranges[i].count = i + 1 < count ? perRange : itemCount - i * perRange;
        ranges[i].rangeCount = count;
    }
    return count;
}
