#include <gtest/gtest.h>
#include <atomic>
#include <vector>
#include "Runtime/Core/Jobs/JobBatch.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "tests/Runtime/Core/Jobs/ScopedJobQueue.h"

namespace
{
void Increment(void* userData)
{
    static_cast<std::atomic<int>*>(userData)->fetch_add(1);
}

// Without workers a kicked group waits in the deferred-group queue, where ExecutePendingJob
// finds it; a group still held by the batch is found by nothing.
int RunPending()
{
    int ran = 0;
    while (ExecutePendingJob())
        ++ran;
    return ran;
}
} // namespace

TEST(JobBatch, ASizeTwoBatchKicksAfterItsSecondGroupAndItsDestructorKicksALoneThird)
{
    ScopedJobQueue queue(0);
    std::atomic<int> ran{0};
    JobFence fences[3];
    {
        JobBatch batch(0, 2);
        EXPECT_EQ(batch.GetBatchSize(), 2);
        batch.ScheduleJobDepends(fences[0], Increment, &ran, JobFence());
        EXPECT_NE(fences[0].group, nullptr);
        EXPECT_EQ(RunPending(), 0);
        EXPECT_EQ(batch.GetGroupCount(), 1);

        batch.ScheduleJobDepends(fences[1], Increment, &ran, JobFence());
        EXPECT_EQ(batch.GetGroupCount(), 0);
        EXPECT_EQ(RunPending(), 2);
        EXPECT_EQ(ran.load(), 2);

        batch.ScheduleJobDepends(fences[2], Increment, &ran, JobFence());
        EXPECT_EQ(RunPending(), 0);
        EXPECT_EQ(ran.load(), 2);
    }
    EXPECT_EQ(RunPending(), 1);
    EXPECT_EQ(ran.load(), 3);
    for (JobFence& fence : fences)
        SyncFence(fence);
}

TEST(JobBatch, BatchSizeMinusTwoMeansTheWorkerCountAtLeastOne)
{
    struct Case
    {
        int workers;
        int batchSize;
        int expected;
    };
    const std::vector<Case> cases = {{0, -2, 1}, {1, -2, 1}, {3, -2, 3}, {3, -1, -1}, {3, 5, 5}};
    for (const Case& c : cases)
    {
        ScopedJobQueue queue(c.workers);
        JobBatch batch(0, c.batchSize);
        EXPECT_EQ(batch.GetBatchSize(), c.expected) << c.workers << " " << c.batchSize;
    }
}

TEST(JobBatch, AnUnlimitedBatchWaitsForKick)
{
    ScopedJobQueue queue(0);
    std::atomic<int> ran{0};
    std::vector<JobFence> fences(20);
    JobBatch batch(0, JobBatch::kBatchSizeUnlimited);
    for (JobFence& fence : fences)
        batch.ScheduleJobDepends(fence, Increment, &ran, JobFence());
    EXPECT_EQ(RunPending(), 0);
    batch.Kick();
    EXPECT_EQ(RunPending(), 20);
    EXPECT_EQ(ran.load(), 20);
    batch.Kick();
    EXPECT_EQ(RunPending(), 0);
    for (JobFence& fence : fences)
        SyncFence(fence);
}

TEST(JobBatch, AGroupWaitedForBeforeTheKickRunsOnceAndIsRecycledAfterIt)
{
    ScopedJobQueue queue(0);
    std::atomic<int> ran{0};
    JobFence fence;
    JobFence other;
    JobGroup* group = nullptr;
    {
        JobBatch batch(0, JobBatch::kBatchSizeUnlimited);
        batch.ScheduleJobDepends(fence, Increment, &ran, JobFence());
        group = fence.group;
        SyncFence(fence);
        EXPECT_EQ(ran.load(), 1);
    }
    // The kicked holder finds its jobs gone and only recycles the group.
    EXPECT_EQ(RunPending(), 1);
    EXPECT_EQ(ran.load(), 1);
    ScheduleJob(other, Increment, &ran);
    EXPECT_EQ(other.group, group);
    SyncFence(other);
    EXPECT_EQ(ran.load(), 2);
}

TEST(JobBatch, BatchedJobsFollowTheirDependencies)
{
    for (int workers : {0, 2, 8})
    {
        ScopedJobQueue queue(workers);
        const int kJobs = 50;
        std::vector<int> order;
        order.reserve(kJobs);
        struct Step
        {
            std::vector<int>* order;
            int index;
        };
        std::vector<Step> steps;
        for (int i = 0; i < kJobs; ++i)
            steps.push_back(Step{&order, i});
        std::vector<JobFence> fences(kJobs);
        {
            JobBatch batch(0, 4);
            for (int i = 0; i < kJobs; ++i)
                batch.ScheduleJobDepends(
                    fences[i],
                    [](void* data) {
                        Step* step = static_cast<Step*>(data);
                        step->order->push_back(step->index);
                    },
                    &steps[i], i > 0 ? fences[i - 1] : JobFence());
        }
        SyncFence(fences[kJobs - 1]);
        ASSERT_EQ(order.size(), size_t(kJobs)) << workers;
        for (int i = 0; i < kJobs; ++i)
            EXPECT_EQ(order[i], i) << workers;
        for (JobFence& fence : fences)
            SyncFence(fence);
    }
}
