// The default allocator's small blocks: chunks of its own, exact ownership, statistics kept per
// thread, blocks freed on other threads.
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/OrvexDefaultAllocatorImpl.h"
#include "tests/Runtime/Core/Allocator/AllocatorTestSupport.h"

namespace
{
typedef OrvexDefaultAllocator<LowLevelAllocator> DefaultAllocator;
typedef OrvexDefaultAllocator<ControlledLowLevelAllocator> ControlledDefaultAllocator;

class SmallBlockTest : public testing::Test
{
protected:
    void SetUp() override { ControlledLowLevelAllocator::Reset(); }
    void TearDown() override { ControlledLowLevelAllocator::Reset(); }
};

bool InsideABlockOfTheHeap(const void* pointer)
{
    for (const auto& entry : ControlledLowLevelAllocator::Blocks())
    {
        const char* start = static_cast<const char*>(entry.first);
        if (pointer >= start && pointer < start + entry.second.size)
            return true;
    }
    return false;
}
} // namespace

TEST_F(SmallBlockTest, OwnsLiveBlocksExactlyAndFreesEachOnce)
{
    DefaultAllocator allocator("small");
    DefaultAllocator other("other");
    for (size_t size : {0u, 1u, 15u, 16u, 17u, 100u, 255u, 256u})
    {
        SCOPED_TRACE(size);
        char* block = static_cast<char*>(allocator.Allocate(size, 16));
        char* neighbour = static_cast<char*>(other.Allocate(size, 16));
        ASSERT_TRUE(block && neighbour);
        EXPECT_TRUE(IsAligned(block, 16));
        EXPECT_TRUE(allocator.Owns(block));
        EXPECT_EQ(allocator.SizeOf(block), size);
        for (size_t offset : {1u, 8u, 16u, 32u, 240u})
        {
            if (offset < size)
            {
                EXPECT_FALSE(allocator.Owns(block + offset)) << offset;
            }
        }
        EXPECT_FALSE(allocator.Owns(neighbour));
        EXPECT_FALSE(allocator.DeallocateIfOwned(neighbour));
        EXPECT_TRUE(other.Owns(neighbour));
        FillPattern(block, size, 4);

        EXPECT_TRUE(allocator.DeallocateIfOwned(block));
        EXPECT_FALSE(allocator.Owns(block));
        EXPECT_EQ(allocator.SizeOf(block), 0u);
        EXPECT_FALSE(allocator.DeallocateIfOwned(block));
        EXPECT_TRUE(other.DeallocateIfOwned(neighbour));
    }
    EXPECT_EQ(allocator.AllocationCount(), 0u);
    EXPECT_EQ(allocator.UsedBytes(), 0u);
}

TEST_F(SmallBlockTest, ReallocationStaysInItsSlotWhileItFits)
{
    enum Place
    {
        kMoves,
        kStays,
        kEither, // a C-heap block, as the C heap decides
    };
    struct Case
    {
        size_t oldSize, newSize;
        Place place;
    };
    // A small block keeps its slot while the new size is of the same size class.
    const std::vector<Case> cases = {
        {40, 48, kStays}, {48, 33, kStays}, {40, 49, kMoves}, {200, 16, kMoves},
        {256, 241, kStays}, {100, 1000, kMoves}, {1000, 100, kEither},
    };
    DefaultAllocator allocator("small");
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.oldSize << " -> " << test.newSize);
        void* block = allocator.Allocate(test.oldSize, 16);
        ASSERT_NE(block, nullptr);
        FillPattern(block, test.oldSize, 6);
        void* moved = allocator.Reallocate(block, test.newSize, 16);
        ASSERT_NE(moved, nullptr);
        if (test.place != kEither)
        {
            EXPECT_EQ(moved == block, test.place == kStays);
        }
        EXPECT_TRUE(HasPattern(moved, std::min(test.oldSize, test.newSize), 6));
        EXPECT_EQ(allocator.SizeOf(moved), test.newSize);
        EXPECT_EQ(allocator.UsedBytes(), test.newSize);
        EXPECT_EQ(allocator.AllocationCount(), 1u);
        if (moved != block)
        {
            EXPECT_FALSE(allocator.Owns(block));
        }
        allocator.Deallocate(moved);
    }
    EXPECT_EQ(allocator.UsedBytes(), 0u);
}

TEST_F(SmallBlockTest, StatisticsAddUpAcrossThreadsAndKeepThePeak)
{
    DefaultAllocator allocator("small");
    const int kThreads = 4;
    const int kBlocksPerThread = 3000;
    std::vector<std::vector<void*>> blocks(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kBlocksPerThread; ++i)
                {
                    size_t size = 1 + (i % 256);
                    void* block = allocator.Allocate(size, 16);
                    ASSERT_NE(block, nullptr);
                    FillPattern(block, size, static_cast<uint8_t>(t));
                    blocks[t].push_back(block);
                }
            });
    for (std::thread& worker : workers)
        worker.join();

    size_t expectedUsed = 0;
    for (int i = 0; i < kBlocksPerThread; ++i)
        expectedUsed += 1 + (i % 256);
    expectedUsed *= kThreads;
    EXPECT_EQ(allocator.AllocationCount(), static_cast<size_t>(kThreads * kBlocksPerThread));
    EXPECT_EQ(allocator.UsedBytes(), expectedUsed);
    EXPECT_EQ(allocator.ReservedBytes(), expectedUsed + kThreads * kBlocksPerThread * 19u);
    EXPECT_EQ(allocator.PeakUsedBytes(), expectedUsed);

    // Freed by another thread than the one that allocated them, with their contents intact.
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kBlocksPerThread; ++i)
        {
            ASSERT_TRUE(HasPattern(blocks[t][i], 1 + (i % 256), static_cast<uint8_t>(t)));
            ASSERT_TRUE(allocator.DeallocateIfOwned(blocks[t][i]));
        }
    EXPECT_EQ(allocator.AllocationCount(), 0u);
    EXPECT_EQ(allocator.UsedBytes(), 0u);
    EXPECT_EQ(allocator.PeakUsedBytes(), expectedUsed);

    // Blocks other threads gave back serve new requests without overlapping.
    std::vector<char*> again;
    for (int i = 0; i < 2 * kBlocksPerThread; ++i)
    {
        again.push_back(static_cast<char*>(allocator.Allocate(64, 16)));
        ASSERT_NE(again.back(), nullptr);
        FillPattern(again.back(), 64, static_cast<uint8_t>(i));
    }
    for (size_t i = 0; i < again.size(); ++i)
    {
        ASSERT_TRUE(HasPattern(again[i], 64, static_cast<uint8_t>(i)));
        allocator.Deallocate(again[i]);
    }
}

TEST_F(SmallBlockTest, PassingBlocksBetweenThreadsKeepsThemApart)
{
    DefaultAllocator allocator("small");
    const int kRounds = 20000;
    std::vector<void*> handedOver(kRounds, nullptr);
    std::atomic<int> produced{0};
    std::thread producer(
        [&]
        {
            for (int i = 0; i < kRounds; ++i)
            {
                void* block = allocator.Allocate(32, 16);
                FillPattern(block, 32, static_cast<uint8_t>(i));
                handedOver[i] = block;
                produced.store(i + 1, std::memory_order_release);
                void* own = allocator.Allocate(48, 16);
                allocator.Deallocate(own);
            }
        });
    int corrupted = 0;
    for (int i = 0; i < kRounds; ++i)
    {
        while (produced.load(std::memory_order_acquire) <= i)
            std::this_thread::yield();
        if (!HasPattern(handedOver[i], 32, static_cast<uint8_t>(i)))
            ++corrupted;
        if (!allocator.DeallocateIfOwned(handedOver[i]))
            ++corrupted;
    }
    producer.join();
    EXPECT_EQ(corrupted, 0);
    EXPECT_EQ(allocator.AllocationCount(), 0u);
}

TEST_F(SmallBlockTest, ADestroyedAllocatorLeavesNoBlocksBehindInTheThreadCaches)
{
    std::vector<void*> handedOut;
    {
        ControlledDefaultAllocator first("first");
        for (int i = 0; i < 50; ++i)
            handedOut.push_back(first.Allocate(80, 16));
        // Freed into this thread's free list of the allocator.
        for (void* block : handedOut)
            first.Deallocate(block);
        EXPECT_FALSE(ControlledLowLevelAllocator::Blocks().empty());
    }
    // Every chunk went back to the C heap.
    EXPECT_TRUE(ControlledLowLevelAllocator::Blocks().empty());

    // The next allocator takes the same share of the thread caches and finds it empty.
    ControlledDefaultAllocator second("second");
    for (int i = 0; i < 50; ++i)
    {
        void* block = second.Allocate(80, 16);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(InsideABlockOfTheHeap(block));
        EXPECT_TRUE(second.Owns(block));
        second.Deallocate(block);
    }
}

TEST_F(SmallBlockTest, AllocatorsBeyondTheThreadSharesStillServeAndCount)
{
    std::vector<std::unique_ptr<DefaultAllocator>> allocators;
    for (int i = 0; i < SmallBlockThreadCache::kMaxHeaps + 4; ++i)
        allocators.push_back(std::make_unique<DefaultAllocator>("many"));
    for (auto& allocator : allocators)
    {
        void* small = allocator->Allocate(24, 16);
        void* other = allocator->Allocate(200, 16);
        ASSERT_TRUE(small && other);
        EXPECT_TRUE(allocator->Owns(small));
        EXPECT_EQ(allocator->UsedBytes(), 224u);
        EXPECT_EQ(allocator->PeakUsedBytes(), 224u);
        allocator->Deallocate(small);
        EXPECT_EQ(allocator->AllocationCount(), 1u);
        EXPECT_FALSE(allocator->DeallocateIfOwned(small));
        allocator->Deallocate(other);
        EXPECT_EQ(allocator->UsedBytes(), 0u);
    }
}

TEST_F(SmallBlockTest, AChunkTheHeapCannotGiveIsAFailedRequest)
{
    ControlledDefaultAllocator allocator("small");
    ControlledLowLevelAllocator::failMalloc = true;
    EXPECT_EQ(allocator.Allocate(64, 16), nullptr);
    EXPECT_EQ(allocator.AllocationCount(), 0u);
    ControlledLowLevelAllocator::failMalloc = false;
    void* block = allocator.Allocate(64, 16);
    ASSERT_NE(block, nullptr);
    allocator.Deallocate(block);
}
