#include <gtest/gtest.h>
#include <pthread.h>
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <vector>
#include "Runtime/GI/Enlighten/HLRTThreadGroup.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
// Hands out a fixed number of tasks and notes which thread (name and index) ran each.
class CountingWorker : public Enlighten::IThreadWorker
{
public:
    explicit CountingWorker(int tasks) : m_Left(tasks) {}
    bool ExecuteTask(int32_t threadIndex) override
    {
        if (m_Left.fetch_sub(1) <= 0)
            return false;
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        std::lock_guard<std::mutex> lock(m_Lock);
        names.insert(name);
        indices.insert(threadIndex);
        threads.insert(pthread_self());
        ++ran;
        return true;
    }
    std::set<std::string> names;
    std::set<int32_t> indices;
    std::set<pthread_t> threads;
    int ran = 0;

private:
    std::atomic<int> m_Left;
    std::mutex m_Lock;
};

class StopAtOnce : public Enlighten::ITaskStopCheck
{
public:
    bool ShouldStop() override { return true; }
};

std::vector<Enlighten::ThreadWork> Items(Enlighten::IThreadWorker* worker, Enlighten::ITaskStopCheck* stop, int count)
{
    std::vector<Enlighten::ThreadWork> items;
    for (int i = 0; i < count; ++i)
        items.push_back({worker, stop, i});
    return items;
}
} // namespace

TEST(HLRTThreadGroup, StartedWorkersRunEveryTaskOnEnlightenWorkerThreads)
{
    LogCapture log;
    HLRTThreadGroup* group = CreateHLRTThreadGroup(3);
    EXPECT_EQ(group->GetNumThreads(), 3);
    EXPECT_EQ(group->RunningThreads(), 0) << "no threads before Start";
    group->Start();
    // The workers announce themselves as they start, so the text is read under the log's lock.
    const std::string console = log.Console();
    EXPECT_NE(console.find("Setting up 3 worker threads for Enlighten.\n"), std::string::npos) << console;
    CountingWorker worker(200);
    std::vector<Enlighten::ThreadWork> items = Items(&worker, nullptr, 3);
    group->Execute(items.data());
    EXPECT_EQ(worker.ran, 200);
    EXPECT_EQ(worker.names, std::set<std::string>{"EnlightenWorker"});
    EXPECT_FALSE(worker.threads.count(pthread_self()));

    // A second round and a restart reuse the group.
    CountingWorker again(5);
    group->Execute(items.data());
    group->Start();
    EXPECT_EQ(group->RunningThreads(), 3);
    items = Items(&again, nullptr, 3);
    group->Execute(items.data());
    EXPECT_EQ(again.ran, 5);
    group->Stop();
    EXPECT_EQ(group->RunningThreads(), 0);
    group->Release();
}

TEST(HLRTThreadGroup, StopCheckEndsEachItemAfterOneTask)
{
    HLRTThreadGroup* group = CreateHLRTThreadGroup(2);
    group->Start();
    CountingWorker worker(100);
    StopAtOnce stop;
    std::vector<Enlighten::ThreadWork> items = Items(&worker, &stop, 2);
    group->Execute(items.data());
    EXPECT_EQ(worker.ran, 2);
    EXPECT_EQ(worker.indices, (std::set<int32_t>{0, 1}));
    group->Release();
}

TEST(HLRTThreadGroup, GroupReleasedWithoutStartingHasNothingToJoin)
{
    HLRTThreadGroup* group = CreateHLRTThreadGroup(4);
    group->Stop();
    group->Release();
}
