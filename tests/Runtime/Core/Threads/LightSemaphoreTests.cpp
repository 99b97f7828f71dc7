#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>
#include "Runtime/Core/Threads/LightSemaphore.h"
#include "Runtime/Core/Threads/Thread.h"

namespace
{
void WaitForCount(const LightSemaphore& semaphore, int32_t count)
{
    while (semaphore.GetCount() != count)
        Thread::Sleep(0.0001);
}
} // namespace

TEST(LightSemaphore, PendingWakeUpsStopAtTheLimit)
{
    struct Case
    {
        int32_t limit;
        int signals;
        int32_t count;
    };
    const std::vector<Case> cases = {
        {2, 1, 1}, {2, 2, 2}, {2, 3, 2}, {2, 10, 2}, {1, 5, 1}, {0, 3, 0}, {8, 0, 0},
    };
    for (const Case& c : cases)
    {
        LightSemaphore semaphore(c.limit);
        EXPECT_EQ(semaphore.GetLimit(), c.limit);
        for (int i = 0; i < c.signals; ++i)
            semaphore.Signal();
        EXPECT_EQ(semaphore.GetCount(), c.count) << c.limit << " " << c.signals;
    }
}

TEST(LightSemaphore, SignalAtTheLimitLeavesTheCountUnchanged)
{
    LightSemaphore semaphore(3);
    for (int i = 0; i < 3; ++i)
        semaphore.Signal();
    ASSERT_EQ(semaphore.GetCount(), 3);
    semaphore.Signal();
    EXPECT_EQ(semaphore.GetCount(), 3);
    // Exactly the limit's wake-ups were kept: three waits pass without blocking.
    for (int i = 0; i < 3; ++i)
        semaphore.Wait();
    EXPECT_EQ(semaphore.GetCount(), 0);
}

TEST(LightSemaphore, WaitBlocksUntilSignalled)
{
    LightSemaphore semaphore(4);
    std::atomic<int> woken{0};
    const int kWaiters = 3;
    std::vector<std::thread> waiters;
    for (int i = 0; i < kWaiters; ++i)
        waiters.emplace_back(
            [&]
            {
                semaphore.Wait();
                ++woken;
            });
    // Each blocked thread is one below zero.
    WaitForCount(semaphore, -kWaiters);
    EXPECT_EQ(woken.load(), 0);

    semaphore.Signal();
    while (woken.load() != 1)
        Thread::Sleep(0.0001);
    EXPECT_EQ(semaphore.GetCount(), -2);

    semaphore.Signal();
    semaphore.Signal();
    for (std::thread& waiter : waiters)
        waiter.join();
    EXPECT_EQ(woken.load(), kWaiters);
    EXPECT_EQ(semaphore.GetCount(), 0);
}

TEST(LightSemaphore, ProducerAndConsumerLoseNoWakeUp)
{
    LightSemaphore semaphore(INT32_MAX);
    const int kRounds = 20000;
    std::atomic<int> consumed{0};
    std::thread consumer(
        [&]
        {
            for (int i = 0; i < kRounds; ++i)
            {
                semaphore.Wait();
                ++consumed;
            }
        });
    for (int i = 0; i < kRounds; ++i)
        semaphore.Signal();
    consumer.join();
    EXPECT_EQ(consumed.load(), kRounds);
    EXPECT_EQ(semaphore.GetCount(), 0);
}
