#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include "Runtime/Core/Threads/Semaphore.h"

TEST(Semaphore, SignalsBeforeAWaitAreKept)
{
    Semaphore semaphore;
    semaphore.Signal();
    semaphore.Signal();
    semaphore.WaitForSignal();
    semaphore.WaitForSignal();
}

TEST(Semaphore, WakesAWaiterOnAnotherThread)
{
    Semaphore toWorker;
    Semaphore toMain;
    const int kRounds = 2000;
    std::atomic<int> turns{0};
    std::thread worker(
        [&]
        {
            for (int i = 0; i < kRounds; ++i)
            {
                toWorker.WaitForSignal();
                // Main waits for this reply, so the counts cannot run ahead of each other.
                EXPECT_EQ(turns.fetch_add(1), 2 * i + 1);
                toMain.Signal();
            }
        });
    for (int i = 0; i < kRounds; ++i)
    {
        EXPECT_EQ(turns.fetch_add(1), 2 * i);
        toWorker.Signal();
        toMain.WaitForSignal();
    }
    worker.join();
    EXPECT_EQ(turns.load(), 2 * kRounds);
}

TEST(Semaphore, HeapObjectReleasesItsSemaphore)
{
    // Run under the address sanitizer, a leaked platform semaphore shows here.
    for (int i = 0; i < 100; ++i)
    {
        Semaphore* semaphore = new Semaphore;
        semaphore->Signal();
        delete semaphore;
    }
}
