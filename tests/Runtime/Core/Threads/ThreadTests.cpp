#include <gtest/gtest.h>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include "Platform/Posix/TickClock.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"

namespace
{
std::string CurrentThreadName()
{
    char name[64] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    return name;
}

struct NameProbe
{
    std::string seenName;
    bool seenRunning = false;
    bool seenMainThread = true;
};

void* ReadOwnName(void* userData)
{
    NameProbe* probe = static_cast<NameProbe*>(userData);
    probe->seenName = CurrentThreadName();
    probe->seenMainThread = Thread::CurrentThreadIsMainThread();
    return nullptr;
}

// Blocks until released, so the test knows the thread is running meanwhile.
struct Gate
{
    Semaphore entered;
    Semaphore release;
    Thread* self = nullptr;
    std::atomic<bool> sawQuit{false};
};

void* WaitAtGate(void* userData)
{
    Gate* gate = static_cast<Gate*>(userData);
    gate->entered.Signal();
    gate->release.WaitForSignal();
    gate->sawQuit = gate->self->IsQuitSignaled();
    return nullptr;
}

void* PollQuit(void* userData)
{
    Thread* self = static_cast<Thread*>(userData);
    while (!self->IsQuitSignaled())
        Thread::Sleep(0.0001);
    return nullptr;
}

void* JoinSelf(void* userData)
{
    static_cast<Thread*>(userData)->WaitForExit(false);
    return nullptr;
}
} // namespace

TEST(Thread, NewThreadIsIdleWithNormalPriorityAndNoName)
{
    Thread thread;
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.IsQuitSignaled());
    EXPECT_EQ(thread.GetPriority(), kNormalPriority);
    EXPECT_EQ(thread.GetName(), nullptr);
}

TEST(Thread, NamedWorkerRunsUnderItsNameCutTo15Bytes)
{
    struct Case
    {
        const char* name;
        const char* applied;
    };
    const std::vector<Case> cases = {
        {"Worker", "Worker"},
        {"ExactlyFifteen!", "ExactlyFifteen!"},
        {"TwentyBytesOfName!!!", "TwentyBytesOfNa"},
        {"AsyncReadManager", "AsyncReadManage"},
    };
    for (const Case& c : cases)
    {
        Thread thread;
        thread.SetName(c.name);
        NameProbe probe;
        thread.Run(ReadOwnName, &probe);
        thread.WaitForExit();
        EXPECT_EQ(probe.seenName, c.applied) << c.name;
        EXPECT_FALSE(probe.seenMainThread);
        EXPECT_FALSE(thread.IsRunning());
        // The caller's text is not touched.
        EXPECT_STREQ(thread.GetName(), c.name);
    }
}

TEST(Thread, UnnamedWorkerKeepsTheInheritedName)
{
    Thread thread;
    NameProbe probe;
    thread.Run(ReadOwnName, &probe);
    thread.WaitForExit();
    EXPECT_EQ(probe.seenName, CurrentThreadName());
}

TEST(Thread, RunningFlagIsClearedByTheThreadItself)
{
    Gate gate;
    Thread thread;
    gate.self = &thread;
    thread.Run(WaitAtGate, &gate);
    gate.entered.WaitForSignal();
    EXPECT_TRUE(thread.IsRunning());
    gate.release.Signal();
    uint64_t start = TickClockNow();
    while (thread.IsRunning() && TickClockNow() - start < 10000000000ull)
        Thread::Sleep(0.0005);
    EXPECT_FALSE(thread.IsRunning());
    thread.WaitForExit();
}

TEST(Thread, WaitForExitSignalsQuitOnlyWhenAsked)
{
    // The entry ends only when released, so the thread is running when WaitForExit starts.
    for (bool signalQuit : {false, true})
    {
        Gate gate;
        Thread thread;
        gate.self = &thread;
        thread.Run(WaitAtGate, &gate);
        gate.entered.WaitForSignal();
        ASSERT_TRUE(thread.IsRunning());
        std::thread releaser(
            [&]
            {
                Thread::Sleep(0.02);
                gate.release.Signal();
            });
        thread.WaitForExit(signalQuit);
        releaser.join();
        EXPECT_EQ(thread.IsQuitSignaled(), signalQuit);
        EXPECT_EQ(gate.sawQuit.load(), signalQuit);
        EXPECT_FALSE(thread.IsRunning());
    }
}

TEST(Thread, EntryEndsOnSignalQuitAndRunClearsTheFlag)
{
    Thread thread;
    thread.Run(PollQuit, &thread);
    EXPECT_TRUE(thread.IsRunning());
    thread.SignalQuit();
    EXPECT_TRUE(thread.IsQuitSignaled());
    thread.WaitForExit(false);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(thread.IsQuitSignaled());

    // A second run starts with the quit flag clear.
    Gate gate;
    gate.self = &thread;
    thread.Run(WaitAtGate, &gate);
    gate.entered.WaitForSignal();
    EXPECT_FALSE(thread.IsQuitSignaled());
    gate.release.Signal();
    thread.WaitForExit(false);
    EXPECT_FALSE(gate.sawQuit.load());
}

TEST(Thread, WaitForExitOnANeverRunThreadDoesNothing)
{
    Thread thread;
    ::testing::internal::CaptureStdout();
    thread.WaitForExit(true);
    thread.WaitForExit(false);
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "");
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.IsQuitSignaled());
}

TEST(Thread, JoiningItselfIsLoggedAndLeavesTheThreadJoinable)
{
    Thread thread;
    thread.SetName("SelfJoiner");
    ::testing::internal::CaptureStdout();
    thread.Run(JoinSelf, &thread);
    thread.WaitForExit(false);
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("***Thread 'SelfJoiner' tried to join itself!***"), std::string::npos) << output;
    // The owner's join still works.
    EXPECT_EQ(output.find("Error joining threads"), std::string::npos) << output;
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, StackSizeIsApplied)
{
    struct Case
    {
        unsigned requested;
        size_t atLeast;
    };
    const std::vector<Case> cases = {
        {256 * 1024, 256 * 1024},
        {2 * 1024 * 1024, 2 * 1024 * 1024},
        // Below the system's floor: still runs, with the smallest stack allowed.
        {1, static_cast<size_t>(PTHREAD_STACK_MIN)},
    };
    for (const Case& c : cases)
    {
        size_t seen = 0;
        Thread thread;
        thread.Run(
            [](void* userData) -> void*
            {
                pthread_attr_t attributes;
                pthread_getattr_np(pthread_self(), &attributes);
                pthread_attr_getstacksize(&attributes, static_cast<size_t*>(userData));
                pthread_attr_destroy(&attributes);
                return nullptr;
            },
            &seen, c.requested, 3);
        thread.WaitForExit();
        EXPECT_GE(seen, c.atLeast) << c.requested;
        EXPECT_EQ(thread.GetProcessorMask(), 3);
    }
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace
{
// In a child process: an address-space limit makes the stack allocation fail.
void RunUnderAddressSpaceLimit()
{
    dup2(2, 1);
    long pages = 0;
    if (FILE* statm = fopen("/proc/self/statm", "r"))
    {
        if (fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        fclose(statm);
    }
    rlimit limit;
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (64ul << 20);
    setrlimit(RLIMIT_AS, &limit);
    Thread thread;
    thread.SetName("Doomed");
    thread.Run([](void*) -> void* { return nullptr; }, nullptr, 1024u * 1024u * 1024u);
    bool idle = !thread.IsRunning();
    thread.WaitForExit();
    fprintf(stderr, "idle %d\n", idle ? 1 : 0);
    exit(idle ? 0 : 1);
}
} // namespace
#endif

TEST(Thread, FailedCreationIsLoggedAndLeavesTheThreadIdle)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "needs an address-space limit, which the sanitizers' shadow memory cannot live with";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunUnderAddressSpaceLimit(), ::testing::ExitedWithCode(0),
                "Failed to create thread 'Doomed': 11(.|\n)*idle 1");
#endif
}

TEST(Thread, SchedulingPriorityArithmetic)
{
    struct Case
    {
        int priority;
        int creation;
        int minimum;
        int maximum;
        int applied;
    };
    const std::vector<Case> cases = {
        {1, 31, 15, 47, 23}, // halfway between minimum and creation
        {1, 30, 15, 47, 22}, // rounded toward the minimum
        {1, 16, 15, 47, 15},  {1, 15, 15, 47, 15},
        {1, 10, 15, 47, 13}, // creation below the minimum: still toward it
        {1, 0, 0, 0, 0},     // SCHED_OTHER
        {0, 31, 15, 47, 15},  {2, 31, 15, 47, 31},
        {4, 31, 15, 47, 47},  {3, 31, 15, 47, 15}, // any other value: the minimum
        {-1, 31, 15, 47, 15}, {100, 31, 15, 47, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Thread::SchedulingPriorityFor(c.priority, c.creation, c.minimum, c.maximum), c.applied)
            << c.priority << " " << c.creation << " " << c.minimum << " " << c.maximum;
}

namespace
{
struct PriorityProbe
{
    Semaphore ask;
    Semaphore answered;
    std::atomic<bool> done{false};
    int policy = -1;
    int priority = -1;
};

void* ReportOwnPriority(void* userData)
{
    PriorityProbe* probe = static_cast<PriorityProbe*>(userData);
    for (;;)
    {
        probe->ask.WaitForSignal();
        if (probe->done)
            return nullptr;
        sched_param parameters;
        pthread_getschedparam(pthread_self(), &probe->policy, &parameters);
        probe->priority = parameters.sched_priority;
        probe->answered.Signal();
    }
}

int AskPriority(PriorityProbe& probe)
{
    probe.ask.Signal();
    probe.answered.WaitForSignal();
    return probe.priority;
}
} // namespace

TEST(Thread, PrioritiesApplyToARunningThreadUnderTheDefaultPolicy)
{
    Thread thread;
    thread.SetPriority(kLowPriority);
    PriorityProbe probe;
    ::testing::internal::CaptureStdout();
    thread.Run(ReportOwnPriority, &probe);
    EXPECT_EQ(AskPriority(probe), 0);
    int policy = probe.policy;
    for (int value : {1, 4, 2, 3, 0})
    {
        thread.SetPriority(value);
        EXPECT_EQ(thread.GetPriority(), value);
        EXPECT_EQ(AskPriority(probe), 0);
        EXPECT_EQ(probe.policy, policy);
    }
    probe.done = true;
    probe.ask.Signal();
    thread.WaitForExit();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST(Thread, PrioritiesFollowTheTableUnderARealTimePolicy)
{
    // A creator running under SCHED_RR at 31 hands policy and priority on to the new thread.
    int result = 0;
    std::vector<std::pair<int, int>> seen;
    std::thread creator(
        [&]
        {
            sched_param parameters = {};
            parameters.sched_priority = 31;
            result = pthread_setschedparam(pthread_self(), SCHED_RR, &parameters);
            if (result != 0)
                return;
            Thread thread;
            PriorityProbe probe;
            thread.Run(ReportOwnPriority, &probe);
            seen.push_back({2, AskPriority(probe)});
            for (int value : {1, 0, 4, 2, 7})
            {
                thread.SetPriority(value);
                seen.push_back({value, AskPriority(probe)});
            }
            probe.done = true;
            probe.ask.Signal();
            thread.WaitForExit();
        });
    creator.join();
    if (result != 0)
        GTEST_SKIP() << "this process may not use SCHED_RR: " << strerror(result);
    const int minimum = sched_get_priority_min(SCHED_RR);
    const int maximum = sched_get_priority_max(SCHED_RR);
    const std::vector<std::pair<int, int>> expected = {
        {2, 31}, {1, minimum + (31 - minimum) / 2}, {0, minimum}, {4, maximum}, {2, 31}, {7, minimum},
    };
    EXPECT_EQ(seen, expected);
}

TEST(Thread, SleepDurationSplitsWholeSecondsAndMicroseconds)
{
    struct Case
    {
        double seconds;
        time_t wholeSeconds;
        long nanoseconds;
    };
    const std::vector<Case> cases = {
        {0.0015, 0, 1500000}, {2.5, 2, 500000000}, {3.0, 3, 0},          {0.999999, 0, 999999000},
        {0.0000001, 0, 0}, // below a microsecond
        {0.0, 0, 0},          {-1.0, 0, 0},        {std::nan(""), 0, 0}, {1e300, INT_MAX, 0},
    };
    for (const Case& c : cases)
    {
        timespec duration = Thread::SleepDuration(c.seconds);
        EXPECT_EQ(duration.tv_sec, c.wholeSeconds) << c.seconds;
        EXPECT_EQ(duration.tv_nsec, c.nanoseconds) << c.seconds;
    }
}

TEST(Thread, SleepWaitsAtLeastItsDurationAndNegativeReturns)
{
    uint64_t start = TickClockNow();
    Thread::Sleep(0.0015);
    EXPECT_GE(TickClockNow() - start, 1500000u);
    // These would block for a long while if they reached nanosleep with garbage.
    Thread::Sleep(-1.0);
    Thread::Sleep(std::nan(""));
    Thread::Sleep(-1e300);
}

TEST(Thread, MainThreadIsTheRuntimeStarter)
{
    EXPECT_TRUE(Thread::CurrentThreadIsMainThread());
    EXPECT_TRUE(pthread_equal(Thread::GetMainThreadID(), pthread_self()));
    EXPECT_TRUE(pthread_equal(Thread::GetCurrentThreadID(), pthread_self()));
    bool workerIsMain = true;
    std::thread worker([&] { workerIsMain = Thread::CurrentThreadIsMainThread(); });
    worker.join();
    EXPECT_FALSE(workerIsMain);
}

namespace
{
struct OwnerProbe
{
    Thread* thread = nullptr;
    Semaphore done;
    std::atomic<bool> ended{false};
    std::atomic<int> runs{0};
};

void* PollQuitThenEnd(void* userData)
{
    OwnerProbe* probe = static_cast<OwnerProbe*>(userData);
    probe->runs++;
    while (!probe->thread->IsQuitSignaled())
        Thread::Sleep(0.0001);
    probe->ended = true;
    return nullptr;
}

void* DestroyOwnObject(void* userData)
{
    OwnerProbe* probe = static_cast<OwnerProbe*>(userData);
    delete probe->thread;
    probe->done.Signal();
    return nullptr;
}
} // namespace

TEST(Thread, DestroyingItsObjectSignalsQuitAndJoinsTheThread)
{
    OwnerProbe probe;
    probe.thread = new Thread();
    probe.thread->Run(PollQuitThenEnd, &probe);
    EXPECT_TRUE(probe.thread->IsRunning());
    delete probe.thread;
    // The destructor returned only after the entry had left.
    EXPECT_TRUE(probe.ended.load());
    EXPECT_EQ(probe.runs.load(), 1);
}

TEST(Thread, AThreadThatDestroysItsOwnObjectDetachesItself)
{
    ::testing::internal::CaptureStdout();
    OwnerProbe probe;
    probe.thread = new Thread();
    probe.thread->SetName("SelfDestroyer");
    probe.thread->Run(DestroyOwnObject, &probe);
    probe.done.WaitForSignal();
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(output.find("tried to join itself"), std::string::npos) << output;
}

TEST(Thread, RunJoinsAnEndedRunAndRefusesARunningOne)
{
    OwnerProbe probe;
    Thread thread;
    probe.thread = &thread;
    thread.SetName("Rerun");
    thread.Run(PollQuitThenEnd, &probe);

    ::testing::internal::CaptureStdout();
    thread.Run(PollQuitThenEnd, &probe);
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Thread 'Rerun' is still running and cannot be run again"), std::string::npos) << output;
    EXPECT_TRUE(thread.IsRunning());

    // The first run ends by itself; the next Run reaps it and starts afresh.
    thread.SignalQuit();
    while (thread.IsRunning())
        Thread::Sleep(0.0001);
    probe.ended = false;
    thread.Run(PollQuitThenEnd, &probe);
    EXPECT_TRUE(thread.IsRunning());
    thread.WaitForExit(true);
    EXPECT_TRUE(probe.ended.load());
    EXPECT_EQ(probe.runs.load(), 2);
}
