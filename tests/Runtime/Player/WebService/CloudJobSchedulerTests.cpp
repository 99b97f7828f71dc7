#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <vector>
#include "Runtime/Player/WebService/CloudJobScheduler.h"

using OrvexEngine::CloudWebService::CloudJobScheduler;
using OrvexEngine::CloudWebService::kFileSystemJobQueue;
using OrvexEngine::CloudWebService::kWebRequestJobQueue;

namespace
{
// Counted by a thread-local object of each worker when that thread ends: a joined worker has
// counted itself before the join returns.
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

struct Work
{
    CloudJobScheduler* scheduler = nullptr;
    std::atomic<int> fileJobs{0};
    std::atomic<int> webJobs{0};
    std::atomic<bool> followUpQueued{false};
};

void WebJob(void* userData)
{
    tExitMarker.armed = true;
    static_cast<Work*>(userData)->webJobs++;
}

// A file job hands its result on to the web queue, as the usage-data sender does.
void FileJob(void* userData)
{
    tExitMarker.armed = true;
    Work* work = static_cast<Work*>(userData);
    work->fileJobs++;
    work->followUpQueued = work->scheduler->ScheduleJob(kWebRequestJobQueue, WebJob, work);
}
} // namespace

TEST(CloudJobScheduler, BothWorkersEndWithTheirOwnerAndQueuedWorkRuns)
{
    struct Case
    {
        const char* name;
        bool shutDownFirst;
    };
    const std::vector<Case> cases = {{"shut down, then destroyed", true}, {"destroyed while started", false}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        gWorkerExits = 0;
        Work work;
        auto scheduler = std::make_unique<CloudJobScheduler>();
        work.scheduler = scheduler.get();
        ASSERT_TRUE(scheduler->Initialize());
        ASSERT_TRUE(scheduler->ScheduleJob(kFileSystemJobQueue, FileJob, &work));
        ASSERT_TRUE(scheduler->ScheduleJob(kWebRequestJobQueue, WebJob, &work));
        if (test.shutDownFirst)
        {
            EXPECT_TRUE(scheduler->Shutdown());
            EXPECT_EQ(gWorkerExits.load(), 2);
            EXPECT_FALSE(scheduler->ScheduleJob(kFileSystemJobQueue, FileJob, &work));
            EXPECT_FALSE(scheduler->Shutdown());
        }
        scheduler.reset();
        // Both workers were joined before the owner was gone: none is left to touch the work.
        EXPECT_EQ(gWorkerExits.load(), 2);
        EXPECT_EQ(work.fileJobs.load(), 1);
        EXPECT_TRUE(work.followUpQueued.load());
        EXPECT_EQ(work.webJobs.load(), 2);
    }
}

TEST(CloudJobScheduler, ASchedulerCanBeStartedAgainAfterShutdown)
{
    gWorkerExits = 0;
    CloudJobScheduler scheduler;
    Work work;
    work.scheduler = &scheduler;
    for (int round = 1; round <= 2; ++round)
    {
        ASSERT_TRUE(scheduler.Initialize());
        ASSERT_TRUE(scheduler.ScheduleJob(kFileSystemJobQueue, FileJob, &work));
        ASSERT_TRUE(scheduler.Shutdown());
        EXPECT_EQ(gWorkerExits.load(), 2 * round);
    }
    EXPECT_EQ(work.fileJobs.load(), 2);
    EXPECT_EQ(work.webJobs.load(), 2);
}
