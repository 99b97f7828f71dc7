#include <gtest/gtest.h>
#include "Platform/Host/HostMainQueue.h"
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
double gNow = 0.0;
double ScriptedNow()
{
    return gNow;
}

class HostMainQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearHostMainQueue();
        gNow = 100.0;
        SetHostTimerClock(&ScriptedNow);
    }
    void TearDown() override
    {
        ClearHostMainQueue();
        SetHostTimerClock(nullptr);
    }
};
} // namespace

TEST_F(HostMainQueueTest, ClosuresRunAtTheDrainInPostingOrder)
{
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        PostToHostMainQueue([&order, i] { order.push_back(i); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(GetHostMainQueuePendingCount(), 5u);
    EXPECT_EQ(DrainHostMainQueue(), 5u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(GetHostMainQueuePendingCount(), 0u);
    EXPECT_EQ(DrainHostMainQueue(), 0u);
}

TEST_F(HostMainQueueTest, WhatAClosurePostsWaitsForTheNextDrain)
{
    std::vector<std::string> order;
    PostToHostMainQueue([&order] {
        order.push_back("outer");
        PostToHostMainQueue([&order] { order.push_back("inner"); });
    });
    EXPECT_EQ(DrainHostMainQueue(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"outer"}));
    EXPECT_EQ(DrainHostMainQueue(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(HostMainQueueTest, ClosuresPostedFromOtherThreadsAllRunOnTheDrainingThread)
{
    std::atomic<int> ran{0};
    const std::thread::id drainer = std::this_thread::get_id();
    std::atomic<bool> elsewhere{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                PostToHostMainQueue([&] {
                    if (std::this_thread::get_id() != drainer)
                        elsewhere = true;
                    ++ran;
                });
        });
    for (std::thread& poster : posters)
        poster.join();
    EXPECT_EQ(DrainHostMainQueue(), 1000u);
    EXPECT_EQ(ran.load(), 1000);
    EXPECT_FALSE(elsewhere.load());
}

TEST_F(HostMainQueueTest, ATimerRunsAtTheFirstDrainAtOrAfterItsTime)
{
    int fired = 0;
    const uint64_t timer = ScheduleHostTimer(2.0, [&fired] { ++fired; });
    EXPECT_GT(timer, 0u);
    EXPECT_EQ(GetHostTimerCount(), 1u);
    gNow = 101.5;
    DrainHostMainQueue();
    EXPECT_EQ(fired, 0);
    gNow = 102.0;
    DrainHostMainQueue();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(GetHostTimerCount(), 0u);
    gNow = 110.0;
    DrainHostMainQueue();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(CancelHostTimer(timer));
}

TEST_F(HostMainQueueTest, ACancelledTimerNeverRuns)
{
    int fired = 0;
    const uint64_t kept = ScheduleHostTimer(1.0, [&fired] { fired += 1; });
    const uint64_t cancelled = ScheduleHostTimer(1.0, [&fired] { fired += 10; });
    EXPECT_NE(kept, cancelled);
    EXPECT_TRUE(CancelHostTimer(cancelled));
    EXPECT_FALSE(CancelHostTimer(cancelled));
    gNow = 105.0;
    DrainHostMainQueue();
    EXPECT_EQ(fired, 1);
}

TEST_F(HostMainQueueTest, DueTimersRunBeforeTheClosuresOfTheSameDrain)
{
    std::vector<std::string> order;
    PostToHostMainQueue([&order] { order.push_back("posted"); });
    ScheduleHostTimer(0.0, [&order] { order.push_back("timer"); });
    EXPECT_EQ(DrainHostMainQueue(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "posted"}));
}

TEST_F(HostMainQueueTest, ClearingDropsClosuresAndTimers)
{
    int ran = 0;
    PostToHostMainQueue([&ran] { ++ran; });
    ScheduleHostTimer(0.0, [&ran] { ++ran; });
    ClearHostMainQueue();
    EXPECT_EQ(GetHostMainQueuePendingCount(), 0u);
    EXPECT_EQ(GetHostTimerCount(), 0u);
    EXPECT_EQ(DrainHostMainQueue(), 0u);
    EXPECT_EQ(ran, 0);
}

TEST_F(HostMainQueueTest, TheTimerClockIsReplaceableAndRestorable)
{
    EXPECT_EQ(GetHostTimerClockNow(), 100.0);
    SetHostTimerClock(nullptr);
    const double first = GetHostTimerClockNow();
    const double second = GetHostTimerClockNow();
    EXPECT_GE(second, first);
    EXPECT_NE(first, 100.0);
}

TEST_F(HostMainQueueTest, ATimerThatATimerSchedulesWaitsForTheNextDrain)
{
    int fired = 0;
    std::function<void()> again;
    again = [&] {
        ++fired;
        ScheduleHostTimer(0.0, again);
    };
    ScheduleHostTimer(0.0, again);
    EXPECT_EQ(DrainHostMainQueue(), 1u);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(DrainHostMainQueue(), 1u);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(GetHostTimerCount(), 1u);
}
