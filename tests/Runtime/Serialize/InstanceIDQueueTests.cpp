#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>
#include "Runtime/Serialize/InstanceIDQueue.h"

namespace
{
std::vector<InstanceID> Drain(InstanceIDQueue& queue)
{
    std::vector<InstanceID> popped;
    InstanceID id = 0;
    while (queue.Pop(id))
        popped.push_back(id);
    return popped;
}

std::vector<InstanceID> Sequence(int count)
{
    std::vector<InstanceID> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(2 * (i + 1));
    return ids;
}
} // namespace

TEST(InstanceIDQueue, AnEmptyQueueHasNothingToPop)
{
    InstanceIDQueue queue;
    InstanceID id = 17;
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.GetSize(), 0u);
    EXPECT_EQ(queue.GetCapacity(), 0u);
    EXPECT_FALSE(queue.Pop(id));
    EXPECT_EQ(id, 17);
}

TEST(InstanceIDQueue, IDsComeOutInTheOrderTheyWentIn)
{
    InstanceIDQueue queue;
    for (InstanceID id : {10, -4, 2, 2, 0x7FFFFFFE})
        EXPECT_TRUE(queue.Push(id));
    EXPECT_FALSE(queue.IsEmpty());
    EXPECT_EQ(queue.GetSize(), 20u);
    EXPECT_EQ(queue.GetCapacity(), 4096u);
    EXPECT_EQ(Drain(queue), (std::vector<InstanceID>{10, -4, 2, 2, 0x7FFFFFFE}));
    EXPECT_TRUE(queue.IsEmpty());
}

// Rings of 4096 bytes hold 1024 IDs; a full last ring gets a successor as large as the
// capacity so far.
TEST(InstanceIDQueue, CapacityDoublesEachTimeTheLastRingFills)
{
    struct Case
    {
        int pushes;
        size_t capacity;
    };
    const Case cases[] = {
        {1, 4096}, {1023, 4096}, {1024, 8192}, {2047, 8192}, {2048, 16384}, {4096, 32768}, {8192, 65536},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pushes);
        InstanceIDQueue queue;
        const std::vector<InstanceID> ids = Sequence(c.pushes);
        for (InstanceID id : ids)
            ASSERT_TRUE(queue.Push(id));
        EXPECT_EQ(queue.GetCapacity(), c.capacity);
        EXPECT_EQ(queue.GetSize(), ids.size() * sizeof(InstanceID));
        EXPECT_EQ(Drain(queue), ids);
        EXPECT_TRUE(queue.IsEmpty());
        // Drained rings before the last are gone; the queue keeps working.
        ASSERT_TRUE(queue.Push(99));
        EXPECT_EQ(Drain(queue), std::vector<InstanceID>{99});
    }
}

TEST(InstanceIDQueue, AConsumerThatKeepsUpReusesTheFirstRing)
{
    InstanceIDQueue queue;
    for (int i = 0; i < 10000; ++i)
    {
        ASSERT_TRUE(queue.Push(i));
        ASSERT_TRUE(queue.Push(-i));
        InstanceID a = 0, b = 0;
        ASSERT_TRUE(queue.Pop(a));
        ASSERT_TRUE(queue.Pop(b));
        ASSERT_EQ(a, i);
        ASSERT_EQ(b, -i);
    }
    EXPECT_EQ(queue.GetCapacity(), 4096u);
}

TEST(InstanceIDQueue, PoppingAcrossARingBoundaryWhileThePartlyReadRingGrows)
{
    InstanceIDQueue queue;
    std::vector<InstanceID> expected;
    int next = 1;
    // Half a ring read, then enough pushed to wrap it and fill it.
    for (; next <= 600; ++next)
        queue.Push(next);
    for (int i = 1; i <= 500; ++i)
    {
        InstanceID id = 0;
        ASSERT_TRUE(queue.Pop(id));
        ASSERT_EQ(id, i);
    }
    for (int i = 501; i < 600 + 1; ++i)
        expected.push_back(i);
    for (; next <= 3000; ++next)
    {
        queue.Push(next);
        expected.push_back(next);
    }
    EXPECT_GT(queue.GetCapacity(), 4096u);
    EXPECT_EQ(Drain(queue), expected);
}

TEST(InstanceIDQueue, FreeAllEmptiesTheQueueAndItStartsAgain)
{
    InstanceIDQueue queue;
    for (InstanceID id : Sequence(5000))
        queue.Push(id);
    queue.FreeAll();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.GetCapacity(), 0u);
    InstanceID id = 0;
    EXPECT_FALSE(queue.Pop(id));
    queue.Push(8);
    EXPECT_EQ(queue.GetCapacity(), 4096u);
    EXPECT_EQ(Drain(queue), std::vector<InstanceID>{8});
    queue.FreeAll();
    queue.FreeAll();
}

// The producer runs ahead first so that the queue grows over several rings, then both sides
// run together; every ID arrives once, in order.
TEST(InstanceIDQueue, OneProducerAndOneConsumerOnTwoThreads)
{
    constexpr int kCount = 300000;
    constexpr int kHeadStart = 20000;
    InstanceIDQueue queue;
    std::atomic<bool> headStartDone{false};
    std::thread producer([&] {
        for (int i = 1; i <= kCount; ++i)
        {
            while (!queue.Push(i))
                std::this_thread::yield();
            if (i == kHeadStart)
                headStartDone.store(true);
        }
    });
    while (!headStartDone.load())
        std::this_thread::yield();
    const size_t capacityAtStart = queue.GetCapacity();

    int expected = 1;
    bool inOrder = true;
    while (expected <= kCount)
    {
        InstanceID id = 0;
        if (!queue.Pop(id))
        {
            std::this_thread::yield();
            continue;
        }
        inOrder = inOrder && id == expected;
        ++expected;
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    // 20000 IDs fill five rings (16384 IDs) and start a sixth.
    EXPECT_GE(capacityAtStart, 131072u);
    EXPECT_TRUE(queue.IsEmpty());
    InstanceID id = 0;
    EXPECT_FALSE(queue.Pop(id));
}
