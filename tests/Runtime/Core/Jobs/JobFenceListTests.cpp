#include <gtest/gtest.h>
#include <atomic>
#include <vector>
#include "Runtime/Core/Jobs/JobFenceList.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "tests/Runtime/Core/Jobs/ScopedJobQueue.h"

namespace
{
class JobFenceListTest : public JobQueueWorkersTest
{
};

struct Tally
{
    std::atomic<int> items{0};
    std::atomic<int> combines{0};
};

void CountItem(void* userData, unsigned)
{
    static_cast<Tally*>(userData)->items.fetch_add(1);
}

void CountCombine(void* userData)
{
    static_cast<Tally*>(userData)->combines.fetch_add(1);
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Workers, JobFenceListTest, ::testing::Values(0, 1, 2, 8));

TEST_P(JobFenceListTest, OneFenceWaitsForEveryListedForEach)
{
    const int kLists = 3;
    std::vector<Tally> tallies(kLists);
    JobFenceListHolder holder;
    BeginFenceList(holder, kLists);
    for (int i = 0; i < kLists; ++i)
        AddJobForEachToFenceList(holder, CountItem, &tallies[i], 10 * (i + 1), JobFence(), CountCombine);
    EndFenceList(holder);
    EXPECT_EQ(holder.list, nullptr);
    ASSERT_NE(holder.group, nullptr);
    SyncFence(holder);
    for (int i = 0; i < kLists; ++i)
    {
        EXPECT_EQ(tallies[i].items.load(), 10 * (i + 1)) << i;
        EXPECT_EQ(tallies[i].combines.load(), 1) << i;
    }
}

TEST_P(JobFenceListTest, ListedForEachesFollowTheirDependencies)
{
    Tally first;
    JobFence firstFence;
    ScheduleJobForEach(firstFence, CountItem, &first, 100);
    struct Check
    {
        Tally* dependency;
        std::atomic<int> early{0};
    } check{&first};
    JobFenceListHolder holder;
    BeginFenceList(holder, 1);
    AddJobForEachToFenceList(
        holder,
        [](void* data, unsigned) {
            Check* c = static_cast<Check*>(data);
            if (c->dependency->items.load() != 100)
                c->early.fetch_add(1);
        },
        &check, 20, firstFence);
    EndFenceList(holder, kJobFlagStartNow);
    SyncFence(holder);
    EXPECT_EQ(check.early.load(), 0);
    SyncFence(firstFence);
}

TEST(JobFenceList, BeginningAgainEndsTheUnfinishedListFirst)
{
    ScopedJobQueue queue(0);
    Tally tally;
    JobFenceListHolder holder;
    BeginFenceList(holder, 2);
    AddJobForEachToFenceList(holder, CountItem, &tally, 5, JobFence());
    BeginFenceList(holder, 2);
    EXPECT_NE(holder.list, nullptr);
    // The first list became the holder's fence when the second began.
    ASSERT_NE(holder.group, nullptr);
    AddJobForEachToFenceList(holder, CountItem, &tally, 7, JobFence());
    EndFenceList(holder);
    SyncFence(holder);
    EXPECT_EQ(tally.items.load(), 12);
}

TEST(JobFenceList, AnAppendBeyondTheCapacityStillRunsItsJobsBeforeReturning)
{
    ScopedJobQueue queue(2);
    Tally listed;
    Tally extra;
    JobFenceListHolder holder;
    BeginFenceList(holder, 1);
    AddJobForEachToFenceList(holder, CountItem, &listed, 4, JobFence());
    AddJobForEachToFenceList(holder, CountItem, &extra, 9, JobFence(), CountCombine);
    EXPECT_EQ(extra.items.load(), 9);
    EXPECT_EQ(extra.combines.load(), 1);
    EndFenceList(holder);
    SyncFence(holder);
    EXPECT_EQ(listed.items.load(), 4);
}

TEST(JobFenceList, EndingWithoutAListLeavesTheHolderEmpty)
{
    ScopedJobQueue queue(0);
    JobFenceListHolder holder;
    EndFenceList(holder);
    EXPECT_EQ(holder.group, nullptr);
    EXPECT_FALSE(ExecutePendingJob());
}
