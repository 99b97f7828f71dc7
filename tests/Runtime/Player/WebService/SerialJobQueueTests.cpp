#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Player/WebService/SerialJobQueue.h"

namespace
{
// Set by a thread-local object of the worker when that thread ends: a joined worker has set it.
std::atomic<int> gWorkerExits{0};

struct ExitMarker
{
    bool armed = false;
    ~ExitMarker()
    {
        if (armed)
            gWorkerExits++;
    }
};
thread_local ExitMarker tExitMarker;

struct JobLog
{
    std::vector<int> order;
    Semaphore started;
    Semaphore release;
};

struct Job
{
    JobLog* log;
    int number;
    bool blocks;
};

void RunJob(void* userData)
{
    Job* job = static_cast<Job*>(userData);
    tExitMarker.armed = true;
    if (job->blocks)
    {
        job->log->started.Signal();
        job->log->release.WaitForSignal();
    }
    job->log->order.push_back(job->number);
}
} // namespace

TEST(SerialJobQueue, ShutdownJoinsTheWorkerInEveryMode)
{
    struct Case
    {
        SerialJobQueue::ShutdownMode mode;
        bool runsWhatIsQueued;
    };
    const std::vector<Case> cases = {{SerialJobQueue::kStopWhenEmpty, true}, {SerialJobQueue::kStopNow, false}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mode);
        gWorkerExits = 0;
        JobLog log;
        std::vector<Job> jobs = {{&log, 1, true}, {&log, 2, false}, {&log, 3, false}};
        Job late{&log, 9, false};
        SerialJobQueue queue("SerialTest");
        for (Job& job : jobs)
            ASSERT_TRUE(queue.ScheduleJob(RunJob, &job));
        log.started.WaitForSignal();
        // The worker is held inside the first job while the queue shuts down; it leaves afterwards.
        std::thread stopper([&] { queue.Shutdown(test.mode); });
        int lateJobs = 0;
        while (queue.ScheduleJob(RunJob, &late))
            ++lateJobs;
        log.release.Signal();
        stopper.join();

        std::vector<int> expected = {1};
        if (test.runsWhatIsQueued)
        {
            expected = {1, 2, 3};
            expected.insert(expected.end(), lateJobs, 9);
        }
        EXPECT_EQ(log.order, expected);
        EXPECT_EQ(gWorkerExits.load(), 1);
        EXPECT_FALSE(queue.ScheduleJob(RunJob, &jobs[0]));
        // A second shutdown finds nothing left to join.
        queue.Shutdown(SerialJobQueue::kStopNow);
    }
}

TEST(SerialJobQueue, DestroyingARunningQueueJoinsItsWorker)
{
    gWorkerExits = 0;
    JobLog log;
    Job job{&log, 7, true};
    {
        SerialJobQueue queue("SerialTest");
        ASSERT_TRUE(queue.ScheduleJob(RunJob, &job));
        log.started.WaitForSignal();
        log.release.Signal();
    }
    EXPECT_EQ(gWorkerExits.load(), 1);
    EXPECT_EQ(log.order, std::vector<int>{7});
}
