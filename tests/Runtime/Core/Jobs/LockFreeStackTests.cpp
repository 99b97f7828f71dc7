#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>
#include "Runtime/Core/Jobs/LockFreeStack.h"

namespace
{
struct Item : LockFreeNode
{
    int value = 0;
};

int PopValue(LockFreeStack& stack)
{
    LockFreeNode* node = stack.Pop();
    return node != nullptr ? static_cast<Item*>(node)->value : -1;
}
} // namespace

TEST(LockFreeStack, PopsInReverseOrderOfPushesAndChainsKeepTheirOrder)
{
    std::vector<Item> items(6);
    for (int i = 0; i < 6; ++i)
        items[i].value = i;
    LockFreeStack stack;
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.Pop(), nullptr);
    stack.Push(&items[0]);
    stack.Push(&items[1]);
    // A chain 2 -> 3 -> 4 goes on top as it is: 2 first.
    items[2].next.store(&items[3]);
    items[3].next.store(&items[4]);
    stack.PushChain(&items[2], &items[4]);
    stack.Push(&items[5]);
    EXPECT_FALSE(stack.IsEmpty());
    const std::vector<int> expected = {5, 2, 3, 4, 1, 0, -1};
    for (int value : expected)
        EXPECT_EQ(PopValue(stack), value);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(LockFreeStack, ConcurrentPushesAndPopsNeitherLoseNorDuplicateNodes)
{
    const int kThreads = 8;
    const int kNodesPerThread = 64;
    const int kRounds = 20000;
    std::vector<Item> items(kThreads * kNodesPerThread);
    LockFreeStack stack;
    for (size_t i = 0; i < items.size(); ++i)
    {
        items[i].value = static_cast<int>(i);
        stack.Push(&items[i]);
    }
    // Every thread pops a few nodes and pushes them back, so the same nodes keep returning to the
    // top: the pattern a stale compare-and-swap would corrupt without the counter.
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&stack, t] {
            LockFreeNode* held[3];
            for (int round = 0; round < kRounds; ++round)
            {
                int take = 1 + (round + t) % 3;
                int got = 0;
                for (int i = 0; i < take; ++i)
                    if ((held[got] = stack.Pop()) != nullptr)
                        ++got;
                if (got > 1 && round % 2 == 0)
                {
                    for (int i = 0; i + 1 < got; ++i)
                        held[i]->next.store(held[i + 1]);
                    stack.PushChain(held[0], held[got - 1]);
                }
                else
                {
                    for (int i = 0; i < got; ++i)
                        stack.Push(held[i]);
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    std::vector<int> seen(items.size(), 0);
    int popped = 0;
    while (LockFreeNode* node = stack.Pop())
    {
        ++seen[static_cast<Item*>(node)->value];
        ASSERT_LE(++popped, int(items.size()));
    }
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], 1) << i;
}
