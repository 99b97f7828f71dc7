#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <memory>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>
#include "Platform/Posix/ProcessorCount.h"
#include "Runtime/Core/Jobs/JobBatch.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Jobs/JobRange.h"
#include "Runtime/Core/Threads/Thread.h"
#include "tests/Runtime/Core/Jobs/ScopedJobQueue.h"
#include "tests/TestSupport/ThreadsNamed.h"

namespace
{
class JobQueueTest : public JobQueueWorkersTest
{
};

struct Visits
{
    explicit Visits(size_t count) : counts(new std::atomic<int>[count]), size(count)
    {
        for (size_t i = 0; i < count; ++i)
            counts[i].store(0, std::memory_order_relaxed);
    }
    std::unique_ptr<std::atomic<int>[]> counts;
    size_t size;
    std::atomic<int> finished{0};
    std::atomic<int> combines{0};
    std::atomic<int> finishedAtCombine{-1};
};

void VisitOne(void* userData, unsigned index)
{
    Visits* visits = static_cast<Visits*>(userData);
    visits->counts[index].fetch_add(1, std::memory_order_relaxed);
    visits->finished.fetch_add(1, std::memory_order_relaxed);
}

void CombineVisits(void* userData)
{
    Visits* visits = static_cast<Visits*>(userData);
    visits->finishedAtCombine.store(visits->finished.load());
    visits->combines.fetch_add(1);
}

void ExpectEachVisitedOnce(const Visits& visits)
{
    size_t wrong = 0;
    size_t firstWrong = 0;
    for (size_t i = 0; i < visits.size; ++i)
    {
        if (visits.counts[i].load() != 1)
        {
            if (wrong == 0)
                firstWrong = i;
            ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0u) << "first wrong item " << firstWrong << " visited " << visits.counts[firstWrong].load();
}

struct RangedVisits
{
    Visits* visits;
    JobRange ranges[kMaxJobRanges];
};

void VisitRange(void* userData, unsigned index)
{
    RangedVisits* data = static_cast<RangedVisits*>(userData);
    const JobRange& range = data->ranges[index];
    for (int i = range.start; i < range.start + range.count; ++i)
        data->visits->counts[i].fetch_add(1, std::memory_order_relaxed);
    data->visits->finished.fetch_add(range.count, std::memory_order_relaxed);
}

void CombineRanges(void* userData)
{
    CombineVisits(static_cast<RangedVisits*>(userData)->visits);
}

struct Counter
{
    std::atomic<int> value{0};
};

void Increment(void* userData)
{
    static_cast<Counter*>(userData)->value.fetch_add(1);
}

void WaitUntil(const std::atomic<int>& value, int expected)
{
    while (value.load() != expected)
        sched_yield();
}

// Workers that the kernel lists as sleeping (blocked on their wake-up semaphore, not spinning).
int CountSleepingWorkers()
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return -1;
    int sleeping = 0;
    while (dirent* entry = readdir(tasks))
    {
        if (entry->d_name[0] == '.')
            continue;
        const std::string task = std::string("/proc/self/task/") + entry->d_name;
        std::string name;
        std::string stat;
        std::getline(std::ifstream(task + "/comm"), name);
        std::getline(std::ifstream(task + "/stat"), stat);
        const size_t close = stat.rfind(')');
        if (name == "OrvexWorker" && close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S')
            ++sleeping;
    }
    closedir(tasks);
    return sleeping;
}

// Polls until the condition holds or ten seconds have passed; answers whether it held.
bool Eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        sched_yield();
    }
    return true;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Workers, JobQueueTest, ::testing::Values(0, 1, 2, 8));

TEST_P(JobQueueTest, ReportsItsWorkerCount)
{
    EXPECT_EQ(GetJobQueueThreadCount(), GetParam());
    EXPECT_EQ(GetJobQueue()->GetWorkerCount(), GetParam());
}

TEST_P(JobQueueTest, ForEachOfAMillionJobsVisitsEachOnceAndCombinesOnceAfterAll)
{
    const int kCount = 1000000;
    Visits visits(kCount);
    JobFence fence;
    ScheduleJobForEach(fence, VisitOne, &visits, kCount, CombineVisits);
    ASSERT_NE(fence.group, nullptr);
    SyncFence(fence);
    EXPECT_EQ(fence.group, nullptr);
    ExpectEachVisitedOnce(visits);
    EXPECT_EQ(visits.combines.load(), 1);
    EXPECT_EQ(visits.finishedAtCombine.load(), kCount);
}

TEST_P(JobQueueTest, ForEachOverAMillionItemsInRangesVisitsEachOnce)
{
    const int kCount = 1000000;
    Visits visits(kCount);
    RangedVisits data{&visits, {}};
    int rangeCount = SplitIntoJobRanges(data.ranges, kCount, 1000);
    ASSERT_GE(rangeCount, 1);
    JobFence fence;
    ScheduleJobForEach(fence, VisitRange, &data, rangeCount, CombineRanges);
    SyncFence(fence);
    ExpectEachVisitedOnce(visits);
    EXPECT_EQ(visits.combines.load(), 1);
    EXPECT_EQ(visits.finishedAtCombine.load(), kCount);
}

TEST_P(JobQueueTest, ForEachOfThreeCallsIndicesZeroToTwoThenCombineOnce)
{
    struct Case
    {
        int flags;
    };
    const std::vector<Case> cases = {{kJobFlagNone}, {kJobFlagStartNow}, {kJobFlagNoDefaultDependency}};
    for (const Case& c : cases)
    {
        Visits visits(3);
        JobFence fence;
        ScheduleJobForEach(fence, VisitOne, &visits, 3, CombineVisits, c.flags);
        SyncFence(fence);
        ExpectEachVisitedOnce(visits);
        EXPECT_EQ(visits.combines.load(), 1) << c.flags;
        EXPECT_EQ(visits.finishedAtCombine.load(), 3) << c.flags;
    }
}

TEST_P(JobQueueTest, ForEachOfNoItemsStillCombinesOnceAndWithoutCombineLeavesTheFence)
{
    Visits visits(1);
    JobFence fence;
    ScheduleJobForEach(fence, VisitOne, &visits, 0, CombineVisits);
    ASSERT_NE(fence.group, nullptr);
    SyncFence(fence);
    EXPECT_EQ(visits.combines.load(), 1);
    EXPECT_EQ(visits.finished.load(), 0);

    JobFence untouched;
    ScheduleJobForEach(untouched, VisitOne, &visits, 0, nullptr);
    EXPECT_EQ(untouched.group, nullptr);
    EXPECT_EQ(visits.finished.load(), 0);
}

TEST_P(JobQueueTest, ScheduleJobsRunsEachJobWithItsOwnData)
{
    const int kCount = 40;
    std::vector<Counter> counters(kCount);
    std::vector<JobInfo> jobs;
    for (int i = 0; i < kCount; ++i)
        jobs.push_back(JobInfo{Increment, &counters[i]});
    for (int flags : {0, int(kJobFlagStartNow)})
    {
        JobFence fence;
        ScheduleJobs(fence, jobs.data(), kCount, flags);
        SyncFence(fence);
    }
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(counters[i].value.load(), 2) << i;
}

namespace
{
struct ChainStep
{
    std::atomic<int>* order;
    int step;
    int seen = -1;
    ThreadID thread{};
};

void RecordStep(void* userData)
{
    ChainStep* step = static_cast<ChainStep*>(userData);
    step->thread = Thread::GetCurrentThreadID();
    // Enough work that a dependent job starting early would be seen.
    volatile double sink = 0;
    for (int i = 0; i < 20000; ++i)
        sink = sink + i * 0.5;
    step->seen = step->order->fetch_add(1);
}
} // namespace

TEST_P(JobQueueTest, DependentJobsRunAfterTheirDependencies)
{
    const int kSteps = 12;
    std::atomic<int> order{0};
    std::vector<ChainStep> steps(kSteps);
    std::vector<JobFence> fences(kSteps);
    for (int i = 0; i < kSteps; ++i)
    {
        steps[i].order = &order;
        steps[i].step = i;
        if (i == 0)
            ScheduleJob(fences[i], RecordStep, &steps[i]);
        else
            ScheduleJobDepends(fences[i], RecordStep, &steps[i], fences[i - 1], i % 2 ? kJobFlagStartNow : 0);
    }
    // Waiting for the last one alone finishes the whole chain.
    SyncFence(fences[kSteps - 1]);
    for (int i = 0; i < kSteps; ++i)
        EXPECT_EQ(steps[i].seen, i);
    for (int i = 0; i < kSteps - 1; ++i)
        SyncFence(fences[i]);
}

TEST(JobQueue, WithoutWorkersTheWaiterRunsTheDependencyItself)
{
    ScopedJobQueue queue(0);
    std::atomic<int> order{0};
    ChainStep first{&order, 0, -1, {}};
    ChainStep second{&order, 1, -1, {}};
    JobFence firstFence;
    JobFence secondFence;
    ScheduleJob(firstFence, RecordStep, &first);
    ScheduleJobDepends(secondFence, RecordStep, &second, firstFence);
    EXPECT_EQ(order.load(), 0);
    SyncFence(secondFence);
    EXPECT_EQ(first.seen, 0);
    EXPECT_EQ(second.seen, 1);
    EXPECT_TRUE(pthread_equal(first.thread, Thread::GetCurrentThreadID()));
    EXPECT_TRUE(pthread_equal(second.thread, Thread::GetCurrentThreadID()));
    // The dependency's fence is complete now.
    SyncFence(firstFence);
}

TEST(JobQueue, ScheduleJobDependsMayFillTheFenceItDependsOn)
{
    ScopedJobQueue queue(2);
    std::atomic<int> order{0};
    ChainStep first{&order, 0, -1, {}};
    ChainStep second{&order, 1, -1, {}};
    JobFence fence;
    ScheduleJob(fence, RecordStep, &first);
    ScheduleJobDepends(fence, RecordStep, &second, fence);
    SyncFence(fence);
    EXPECT_EQ(first.seen, 0);
    EXPECT_EQ(second.seen, 1);
}

namespace
{
struct Nested
{
    Visits* visits;
    int perOuter;
};

void OuterJob(void* userData, unsigned index)
{
    Nested* nested = static_cast<Nested*>(userData);
    struct Inner
    {
        Visits* visits;
        int offset;
    } inner{nested->visits, static_cast<int>(index) * nested->perOuter};
    JobFence fence;
    ScheduleJobForEach(
        fence,
        [](void* data, unsigned i) {
            Inner* in = static_cast<Inner*>(data);
            in->visits->counts[in->offset + i].fetch_add(1);
        },
        &inner, nested->perOuter);
    SyncFence(fence);
}
} // namespace

TEST_P(JobQueueTest, AJobThatSchedulesAndWaitsForJobsCompletes)
{
    const int kOuter = 16;
    const int kPerOuter = 200;
    Visits visits(kOuter * kPerOuter);
    Nested nested{&visits, kPerOuter};
    JobFence fence;
    ScheduleJobForEach(fence, OuterJob, &nested, kOuter);
    SyncFence(fence);
    ExpectEachVisitedOnce(visits);
}

TEST_P(JobQueueTest, SyncFenceOnAnEmptyFenceReturnsAtOnce)
{
    JobFence fence;
    SyncFence(fence);
    EXPECT_EQ(fence.group, nullptr);
    EXPECT_FALSE(GetParam() == 0 && ExecutePendingJob());
}

TEST(JobQueue, ACompletedFenceStaysCompleteWhenItsGroupIsReused)
{
    ScopedJobQueue queue(0);
    Counter first;
    Counter second;
    JobFence fence;
    ScheduleJob(fence, Increment, &first);
    JobFence old = fence;
    SyncFence(fence);
    ASSERT_EQ(first.value.load(), 1);

    JobFence reused;
    ScheduleJob(reused, Increment, &second);
    // The recycled group came back with a later version.
    ASSERT_EQ(reused.group, old.group);
    EXPECT_EQ(reused.version, old.version + 2);

    SyncFence(old);
    EXPECT_EQ(second.value.load(), 0) << "waiting on the old fence ran the new group";
    SyncFence(reused);
    EXPECT_EQ(second.value.load(), 1);
}

TEST(JobQueue, SchedulingOnAFenceThatHoldsAGroupWaitsForItFirst)
{
    ScopedJobQueue queue(0);
    Counter first;
    Counter second;
    JobFence fence;
    ScheduleJob(fence, Increment, &first);
    EXPECT_EQ(first.value.load(), 0);
    ScheduleJob(fence, Increment, &second);
    EXPECT_EQ(first.value.load(), 1);
    EXPECT_EQ(second.value.load(), 0);
    SyncFence(fence);
    EXPECT_EQ(second.value.load(), 1);
}

TEST(JobQueue, ScheduleJobsOfNoJobsLeavesTheFenceAsItWas)
{
    ScopedJobQueue queue(0);
    Counter first;
    JobFence fence;
    ScheduleJob(fence, Increment, &first);
    JobFence before = fence;
    ScheduleJobs(fence, nullptr, 0);
    EXPECT_EQ(fence.group, before.group);
    EXPECT_EQ(fence.version, before.version);
    EXPECT_EQ(first.value.load(), 0);
    SyncFence(fence);
    EXPECT_EQ(first.value.load(), 1);
}

TEST(JobQueue, ExecutePendingJobRunsReadyJobsAndStartsDeferredGroups)
{
    ScopedJobQueue queue(0);
    EXPECT_FALSE(ExecutePendingJob());

    Counter counter;
    JobFence deferred;
    ScheduleJob(deferred, Increment, &counter);
    EXPECT_TRUE(ExecutePendingJob());
    EXPECT_EQ(counter.value.load(), 1);
    EXPECT_FALSE(ExecutePendingJob());
    SyncFence(deferred);

    std::vector<JobInfo> jobs(3, JobInfo{Increment, &counter});
    JobFence ready;
    ScheduleJobs(ready, jobs.data(), 3, kJobFlagStartNow);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ExecutePendingJob()) << i;
    EXPECT_FALSE(ExecutePendingJob());
    EXPECT_EQ(counter.value.load(), 4);
    SyncFence(ready);
}

TEST(JobQueue, ClearFenceWithoutSyncForgetsTheFenceAndQueuedJobsDieWithTheQueue)
{
    Counter counter;
    {
        ScopedJobQueue queue(0);
        JobFence fence;
        ScheduleJob(fence, Increment, &counter);
        std::vector<JobInfo> jobs(5, JobInfo{Increment, &counter});
        JobFence ready;
        ScheduleJobs(ready, jobs.data(), 5, kJobFlagStartNow);
        ClearFenceWithoutSync(fence);
        ClearFenceWithoutSync(ready);
        EXPECT_EQ(fence.group, nullptr);
        EXPECT_EQ(ready.group, nullptr);
    }
    EXPECT_EQ(counter.value.load(), 0);
}

TEST(JobQueue, WorkersRunGroupsThatNobodyWaitsFor)
{
    ScopedJobQueue queue(2);
    Counter counter;
    const int kJobs = 300;
    for (int i = 0; i < kJobs; ++i)
    {
        JobFence fence;
        ScheduleJob(fence, Increment, &counter, i % 3 == 0 ? kJobFlagStartNow : 0);
        ClearFenceWithoutSync(fence);
    }
    WaitUntil(counter.value, kJobs);
    EXPECT_EQ(counter.value.load(), kJobs);
}

TEST(JobQueue, SchedulingWakesSleepingWorkersForJobsNobodyWaitsFor)
{
    struct Case
    {
        const char* name;
        std::function<void(Counter&)> schedule;
        int jobs;
    };
    const std::vector<Case> cases = {
        {"deferred group",
         [](Counter& counter)
         {
             JobFence fence;
             ScheduleJob(fence, Increment, &counter);
             ClearFenceWithoutSync(fence);
         },
         1},
        {"started group",
         [](Counter& counter)
         {
             JobFence fence;
             ScheduleJob(fence, Increment, &counter, kJobFlagStartNow);
             ClearFenceWithoutSync(fence);
         },
         1},
        {"kicked batch",
         [](Counter& counter)
         {
             JobFence fences[2];
             JobBatch batch(0, JobBatch::kBatchSizeUnlimited);
             for (JobFence& fence : fences)
                 batch.ScheduleJobDepends(fence, Increment, &counter, JobFence());
             batch.Kick();
             for (JobFence& fence : fences)
                 ClearFenceWithoutSync(fence);
         },
         2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int kWorkers = 2;
        ScopedJobQueue queue(kWorkers);
        ASSERT_TRUE(Eventually([] { return CountSleepingWorkers() == kWorkers; }));
        Counter counter;
        c.schedule(counter);
        EXPECT_TRUE(Eventually([&] { return counter.value.load() == c.jobs; }));
    }
}

TEST(JobQueue, DefaultQueueHasOneWorkerPerProcessorButOneEachNamedOrvexWorker)
{
    ASSERT_EQ(GetJobQueue(), nullptr);
    CreateJobQueue();
    int expected = std::min(GetProcessorCount() - 1, 128);
    EXPECT_EQ(GetJobQueueThreadCount(), expected);

    // Workers name themselves when they start, so look until all have (or give up).
    int named = 0;
    for (int attempt = 0; attempt < 20000 && named != expected; ++attempt)
    {
        sched_yield();
        named = CountThreadsNamed("OrvexWorker");
    }
    EXPECT_EQ(named, expected);

    DestroyJobQueue();
    EXPECT_EQ(GetJobQueue(), nullptr);
    EXPECT_EQ(GetJobQueueThreadCount(), 0);
}

TEST(JobQueue, ShutdownWhenIdleRunsWhatIsQueuedFirst)
{
    Counter counter;
    const int kJobs = 200;
    {
        ScopedJobQueue queue(2);
        for (int i = 0; i < kJobs; ++i)
        {
            JobFence fence;
            ScheduleJob(fence, Increment, &counter, i % 2 ? kJobFlagStartNow : 0);
            ClearFenceWithoutSync(fence);
        }
        GetJobQueue()->Shutdown(JobQueue::kStopWhenIdle);
        EXPECT_EQ(counter.value.load(), kJobs);
    }
    EXPECT_EQ(counter.value.load(), kJobs);
}

TEST(JobQueue, WorkerCountIsCappedAt128)
{
    ScopedJobQueue queue(200);
    EXPECT_EQ(GetJobQueueThreadCount(), 128);
}

TEST(JobQueue, WorkersKeepRunningJobsAfterAPriorityChange)
{
    ScopedJobQueue queue(3);
    GetJobQueue()->SetWorkerPriority(kBelowNormalPriority);
    // Work still runs after the change.
    Visits visits(100);
    JobFence fence;
    ScheduleJobForEach(fence, VisitOne, &visits, 100);
    SyncFence(fence);
    ExpectEachVisitedOnce(visits);
}

namespace
{
struct StressData
{
    std::atomic<long> sum{0};
};

void AddIndex(void* userData, unsigned index)
{
    static_cast<StressData*>(userData)->sum.fetch_add(index + 1);
}
} // namespace

TEST_P(JobQueueTest, ManyThreadsScheduleAndWaitAtOnce)
{
    const int kThreads = 4;
    const int kRounds = 300;
    std::vector<std::thread> threads;
    std::vector<long> results(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([t, &results] {
            long expected = 0;
            long early = 0;
            StressData data;
            for (int round = 0; round < kRounds; ++round)
            {
                int count = 1 + (round * 7 + t) % 23;
                JobFence first;
                JobFence second;
                ScheduleJobForEach(first, AddIndex, &data, count, nullptr, round % 2 ? kJobFlagStartNow : 0);
                ScheduleJobForEachDepends(second, AddIndex, &data, count, first, nullptr, round % 3 ? 0 : kJobFlagStartNow);
                expected += 2L * count * (count + 1) / 2;
                if (round % 5 == 0)
                    SyncFence(first);
                SyncFence(second);
                SyncFence(first);
                // Both fences are complete: every job of this thread has run.
                early += data.sum.load() != expected;
            }
            results[t] = early * 1000000 + (data.sum.load() - expected);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(results[t], 0) << t;
}

TEST_P(JobQueueTest, GroupsRecycledWhileOtherThreadsStillWaitKeepTheirOwnJobs)
{
    // Single-job groups go straight to the ready stack and come back from the free list at once,
    // so a waiter keeps meeting jobs of its group's next use on the stack.
    const int kThreads = 6;
    const int kRounds = 20000;
    std::vector<std::thread> threads;
    std::vector<long> wrong(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([t, &wrong] {
            Counter counter;
            for (int round = 0; round < kRounds; ++round)
            {
                JobFence fence;
                ScheduleJob(fence, Increment, &counter, kJobFlagStartNow);
                SyncFence(fence);
                wrong[t] += counter.value.load() != round + 1;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(wrong[t], 0) << t;
}
