#pragma once
// Splitting a number of items into ranges, one job each.

struct JobRange
{
    int start;
    int count;
    // The number of ranges of the split this range belongs to.
    int rangeCount;
};

enum
{
    kMaxJobRanges = 16
};

// 1 without workers; else min(2 * workers + 2, ceil(itemCount / minItemsPerJob)), at most 16.
int CalculateJobCount(int itemCount, int minItemsPerJob);
// Fills up to kMaxJobRanges ranges covering [0, itemCount); answers how many.
int SplitIntoJobRanges(JobRange* ranges, int itemCount, int minItemsPerJob);
// The split for a given job count: ceil(itemCount / jobCount) items per range, the last one the rest.
int SplitIntoJobRangesFixedCount(JobRange* ranges, int itemCount, int jobCount);
