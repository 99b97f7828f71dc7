#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include "Platform/Posix/Atomic.h"

TEST(Atomic, Add32AnswersTheNewValue)
{
    std::atomic<int32_t> value{5};
    EXPECT_EQ(AtomicAdd32Barrier(3, &value), 8);
    EXPECT_EQ(AtomicAdd32Barrier(-10, &value), -2);
    EXPECT_EQ(value.load(), -2);
}

TEST(Atomic, CompareAndSwap32And64SwapOnlyOnMatch)
{
    struct Case
    {
        int64_t start;
        int64_t expected;
        int64_t desired;
        bool swapped;
        int64_t after;
    };
    const std::vector<Case> cases = {
        {7, 7, 9, true, 9},
        {7, 8, 9, false, 7},
        {-1, -1, 0, true, 0},
        {0, 1, 1, false, 0},
    };
    for (const Case& c : cases)
    {
        std::atomic<int32_t> word32{static_cast<int32_t>(c.start)};
        EXPECT_EQ(AtomicCompareAndSwap32Barrier(static_cast<int32_t>(c.expected),
                                                static_cast<int32_t>(c.desired), &word32),
                  c.swapped)
            << c.start << " " << c.expected;
        EXPECT_EQ(word32.load(), c.after);

        std::atomic<int64_t> word64{c.start << 40};
        EXPECT_EQ(AtomicCompareAndSwap64Barrier(c.expected << 40, c.desired << 40, &word64), c.swapped);
        EXPECT_EQ(word64.load(), c.after << 40);
    }
}

TEST(Atomic, CompareAndSwap128ComparesAndWritesBothHalves)
{
    AtomicWord128 word{1, 2};
    // A match of one half only is no match.
    EXPECT_FALSE(AtomicCompareAndSwap128Barrier(AtomicWord128{1, 3}, AtomicWord128{5, 6}, &word));
    EXPECT_FALSE(AtomicCompareAndSwap128Barrier(AtomicWord128{0, 2}, AtomicWord128{5, 6}, &word));
    EXPECT_EQ(word.low, 1u);
    EXPECT_EQ(word.high, 2u);
    EXPECT_TRUE(AtomicCompareAndSwap128Barrier(AtomicWord128{1, 2}, AtomicWord128{5, 6}, &word));
    AtomicWord128 loaded = AtomicLoad128(&word);
    EXPECT_EQ(loaded.low, 5u);
    EXPECT_EQ(loaded.high, 6u);
}

TEST(Atomic, ConcurrentAddsAreNotLost)
{
    std::atomic<int32_t> counter{0};
    const int kThreads = 4;
    const int kAdds = 50000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kAdds; ++i)
                    AtomicAdd32Barrier(1, &counter);
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter.load(), kThreads * kAdds);
}

TEST(Atomic, ConcurrentDoubleWordUpdatesKeepTheHalvesTogether)
{
    // Each update moves both halves by one; a torn update would split them.
    AtomicWord128 word{0, 1000};
    const int kThreads = 4;
    const int kUpdates = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kUpdates; ++i)
                {
                    for (;;)
                    {
                        AtomicWord128 seen = AtomicLoad128(&word);
                        if (AtomicCompareAndSwap128Barrier(seen, AtomicWord128{seen.low + 1, seen.high + 1},
                                                           &word))
                            break;
                    }
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    AtomicWord128 result = AtomicLoad128(&word);
    EXPECT_EQ(result.low, static_cast<uint64_t>(kThreads * kUpdates));
    EXPECT_EQ(result.high, static_cast<uint64_t>(kThreads * kUpdates + 1000));
}
