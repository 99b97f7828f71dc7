#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include "Runtime/Core/Threads/Mutex.h"

namespace
{
bool TryLockElsewhere(Mutex& mutex)
{
    bool locked = false;
    std::thread other(
        [&]
        {
            locked = mutex.TryLock();
            if (locked)
                mutex.Unlock();
        });
    other.join();
    return locked;
}
} // namespace

TEST(Mutex, SameThreadLocksAgainAndNeedsEachUnlock)
{
    Mutex mutex;
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock());
    mutex.Lock();
    EXPECT_FALSE(TryLockElsewhere(mutex));
    mutex.Unlock();
    mutex.Unlock();
    EXPECT_FALSE(TryLockElsewhere(mutex));
    mutex.Unlock();
    EXPECT_TRUE(TryLockElsewhere(mutex));
}

TEST(Mutex, AutoLockHoldsForItsScope)
{
    Mutex mutex;
    {
        Mutex::AutoLock lock(mutex);
        EXPECT_FALSE(TryLockElsewhere(mutex));
    }
    EXPECT_TRUE(TryLockElsewhere(mutex));
}

TEST(Mutex, ExcludesOtherThreads)
{
    Mutex mutex;
    long counter = 0;
    const int kThreads = 4;
    const int kIncrements = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kIncrements; ++i)
                {
                    Mutex::AutoLock lock(mutex);
                    long seen = counter;
                    counter = seen + 1;
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, static_cast<long>(kThreads) * kIncrements);
}
