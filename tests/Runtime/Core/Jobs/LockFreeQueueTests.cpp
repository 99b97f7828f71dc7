#include <gtest/gtest.h>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>
#include "Runtime/Core/Jobs/JobGroup.h"
#include "Runtime/Core/Jobs/LockFreeQueue.h"
#include "Runtime/Core/Jobs/LockFreeStack.h"

namespace
{
// The queue carries group pointers without looking at them; tags stand in for groups here.
JobGroup* Tag(uintptr_t value)
{
    return reinterpret_cast<JobGroup*>(value);
}

uintptr_t TagOf(JobGroupHolder* holder)
{
    return reinterpret_cast<uintptr_t>(holder->group.load());
}
} // namespace

TEST(LockFreeQueue, DequeuesInOrderWithThePayloadMovedIntoTheOldDummy)
{
    std::vector<JobGroupHolder> holders(5);
    LockFreeQueue queue(&holders[0]);
    EXPECT_EQ(queue.GetDummy(), &holders[0]);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.Dequeue(), nullptr);

    holders[1].group.store(Tag(10));
    holders[2].group.store(Tag(20));
    holders[3].group.store(Tag(30));
    holders[4].group.store(Tag(40));
    queue.Enqueue(&holders[1]);
    holders[2].next.store(&holders[3]);
    queue.EnqueueChain(&holders[2], &holders[3]);
    queue.Enqueue(&holders[4]);
    EXPECT_FALSE(queue.IsEmpty());

    const std::vector<std::pair<int, uintptr_t>> expected = {{0, 10}, {1, 20}, {2, 30}, {3, 40}};
    for (const auto& e : expected)
    {
        JobGroupHolder* node = queue.Dequeue();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node, &holders[e.first]);
        EXPECT_EQ(TagOf(node), e.second);
    }
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.GetDummy(), &holders[4]);

    // A returned node can be enqueued again.
    holders[0].group.store(Tag(50));
    queue.Enqueue(&holders[0]);
    JobGroupHolder* node = queue.Dequeue();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(TagOf(node), 50u);
}

TEST(LockFreeQueue, ConcurrentProducersAndConsumersDeliverEveryPayloadOnce)
{
    const int kProducers = 4;
    const int kConsumers = 4;
    const int kPerProducer = 30000;
    const int kNodesPerProducer = 16;
    std::vector<JobGroupHolder> dummy(1);
    LockFreeQueue queue(&dummy[0]);
    std::vector<JobGroupHolder> pool(kProducers * kNodesPerProducer);

    // Dequeued nodes go back to a shared return stack, from which producers take nodes again.
    LockFreeStack returned;
    for (JobGroupHolder& holder : pool)
        returned.Push(&holder);

    std::atomic<int> produced{0};
    std::vector<std::atomic<int>> seen(kProducers * kPerProducer);
    for (auto& count : seen)
        count.store(0);
    std::atomic<int> consumed{0};

    std::vector<std::thread> threads;
    for (int p = 0; p < kProducers; ++p)
        threads.emplace_back([&, p] {
            for (int i = 0; i < kPerProducer; ++i)
            {
                LockFreeNode* node;
                while ((node = returned.Pop()) == nullptr)
                    std::this_thread::yield();
                JobGroupHolder* holder = static_cast<JobGroupHolder*>(node);
                holder->group.store(Tag(uintptr_t(p * kPerProducer + i + 1)));
                queue.Enqueue(holder);
                produced.fetch_add(1);
            }
        });
    for (int c = 0; c < kConsumers; ++c)
        threads.emplace_back([&] {
            while (consumed.load() < kProducers * kPerProducer)
            {
                JobGroupHolder* holder = queue.Dequeue();
                if (holder == nullptr)
                {
                    std::this_thread::yield();
                    continue;
                }
                uintptr_t tag = TagOf(holder);
                seen[tag - 1].fetch_add(1);
                consumed.fetch_add(1);
                returned.Push(holder);
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(queue.Dequeue(), nullptr);
    int wrong = 0;
    for (auto& count : seen)
        wrong += count.load() != 1;
    EXPECT_EQ(wrong, 0);
}
