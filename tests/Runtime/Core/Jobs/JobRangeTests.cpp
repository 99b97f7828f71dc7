#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Core/Jobs/JobRange.h"
#include "tests/Runtime/Core/Jobs/ScopedJobQueue.h"

namespace
{
struct Span
{
    int start;
    int count;
};
} // namespace

TEST(JobRange, CalculateJobCountFollowsTheWorkerCount)
{
    struct Case
    {
        int workers;
        int items;
        int minPerJob;
        int expected;
    };
    const std::vector<Case> cases = {
        {0, 1000000, 1, 1}, {0, 10, 4, 1},   {1, 1000, 100, 4},  {3, 10, 4, 3},  {2, 5, 10, 1},
        {7, 1000, 1, 16},   {8, 100000, 1, 16}, {4, 1000, 100, 10}, {3, 100, 1, 8}, {1, 0, 10, 0},
        {2, 100, 0, 6},
    };
    for (const Case& c : cases)
    {
        ScopedJobQueue queue(c.workers);
        EXPECT_EQ(CalculateJobCount(c.items, c.minPerJob), c.expected)
            << c.workers << " workers, " << c.items << " items, " << c.minPerJob << " per job";
    }
}

TEST(JobRange, WithoutAQueueThereIsOneJob)
{
    ASSERT_EQ(GetJobQueue(), nullptr);
    EXPECT_EQ(CalculateJobCount(500, 10), 1);
}

TEST(JobRange, SplitIntoJobRangesCoversTheItemsInEqualRangesButTheLast)
{
    struct Case
    {
        int workers;
        int items;
        int minPerJob;
        std::vector<Span> ranges;
    };
    const std::vector<Case> cases = {
        {3, 10, 4, {{0, 4}, {4, 4}, {8, 2}}},
        {1, 1000, 100, {{0, 250}, {250, 250}, {500, 250}, {750, 250}}},
        {0, 7, 1, {{0, 7}}},
        {2, 1, 1, {{0, 1}}},
        // Six jobs of ceil(11 / 6) = 2 items need only six ranges, the last holding one.
        {2, 11, 1, {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 1}}},
        // Four jobs of ceil(9 / 4) = 3 items make three ranges.
        {1, 9, 2, {{0, 3}, {3, 3}, {6, 3}}},
    };
    for (const Case& c : cases)
    {
        ScopedJobQueue queue(c.workers);
        JobRange ranges[kMaxJobRanges] = {};
        int count = SplitIntoJobRanges(ranges, c.items, c.minPerJob);
        ASSERT_EQ(count, int(c.ranges.size())) << c.workers << " " << c.items << " " << c.minPerJob;
        for (int i = 0; i < count; ++i)
        {
            EXPECT_EQ(ranges[i].start, c.ranges[i].start) << c.items << " range " << i;
            EXPECT_EQ(ranges[i].count, c.ranges[i].count) << c.items << " range " << i;
            EXPECT_EQ(ranges[i].rangeCount, count);
        }
    }
}

TEST(JobRange, NoItemsMakeNoRanges)
{
    ScopedJobQueue queue(3);
    JobRange ranges[kMaxJobRanges] = {};
    EXPECT_EQ(SplitIntoJobRanges(ranges, 0, 4), 0);
    EXPECT_EQ(SplitIntoJobRangesFixedCount(ranges, 0, 4), 0);
    EXPECT_EQ(SplitIntoJobRangesFixedCount(ranges, 10, 0), 0);
}

TEST(JobRange, FixedCountSplit)
{
    struct Case
    {
        int items;
        int jobs;
        std::vector<Span> ranges;
    };
    const std::vector<Case> cases = {
        {10, 1, {{0, 10}}},
        {10, 3, {{0, 4}, {4, 4}, {8, 2}}},
        {4, 8, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {100, 16, {{0, 7}, {7, 7}, {14, 7}, {21, 7}, {28, 7}, {35, 7}, {42, 7}, {49, 7}, {56, 7}, {63, 7}, {70, 7}, {77, 7}, {84, 7}, {91, 7}, {98, 2}}},
    };
    for (const Case& c : cases)
    {
        JobRange ranges[kMaxJobRanges] = {};
        int count = SplitIntoJobRangesFixedCount(ranges, c.items, c.jobs);
        ASSERT_EQ(count, int(c.ranges.size())) << c.items << " " << c.jobs;
        int covered = 0;
        for (int i = 0; i < count; ++i)
        {
            EXPECT_EQ(ranges[i].start, c.ranges[i].start);
            EXPECT_EQ(ranges[i].count, c.ranges[i].count);
            covered += ranges[i].count;
        }
        EXPECT_EQ(covered, c.items);
    }
}
