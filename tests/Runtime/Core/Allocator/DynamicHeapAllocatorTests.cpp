#include <gtest/gtest.h>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>
#include "Runtime/Core/Allocator/DynamicHeapAllocatorImpl.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "tests/Runtime/Core/Allocator/AllocatorTestSupport.h"

namespace
{
typedef DynamicHeapAllocator<LowLevelAllocator> Heap;
typedef DynamicHeapAllocator<ControlledLowLevelAllocator> ControlledHeap;
constexpr uint32_t kPool = 65536;

class DynamicHeapTest : public testing::Test
{
protected:
    void SetUp() override { ControlledLowLevelAllocator::Reset(); }
    void TearDown() override { ControlledLowLevelAllocator::Reset(); }
};
}

TEST_F(DynamicHeapTest, ReleasesAPoolWithItsLastAllocation)
{
    Heap heap(kPool, 0, true, "test");
    EXPECT_EQ(heap.PoolCount(), 0);
    void* a = heap.Allocate(100, 16);
    void* b = heap.Allocate(200, 16);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(heap.PoolCount(), 1);
    EXPECT_EQ(heap.ReservedBytes(), kPool);
    EXPECT_EQ(heap.AllocationCount(), 2u);
    EXPECT_EQ(heap.UsedBytes(), heap.SizeOf(a) + heap.SizeOf(b));
    heap.Deallocate(a);
    EXPECT_EQ(heap.PoolCount(), 1);
    heap.Deallocate(b);
    EXPECT_EQ(heap.PoolCount(), 0);
    EXPECT_EQ(heap.ReservedBytes(), 0u);
    EXPECT_EQ(heap.UsedBytes(), 0u);
    EXPECT_EQ(heap.AllocationCount(), 0u);
}

TEST_F(DynamicHeapTest, QuarterAndHalfPoolThresholds)
{
    Heap heap(kPool, 0, true, "test");
    std::vector<void*> blocks;
    // Seven 8 KB blocks fill the first pool; the eighth opens a second one.
    for (int i = 0; i < 7; ++i)
        blocks.push_back(heap.Allocate(8192, 16));
    EXPECT_EQ(heap.PoolCount(), 1);
    blocks.push_back(heap.Allocate(8192, 16));
    EXPECT_EQ(heap.PoolCount(), 2);
    for (int i = 0; i < 6; ++i)
        blocks.push_back(heap.Allocate(8192, 16));
    EXPECT_EQ(heap.PoolCount(), 2);
    for (void* block : blocks)
        ASSERT_NE(block, nullptr);
    // A hole of three blocks in the first pool; the second (front) pool is full.
    heap.Deallocate(blocks[0]);
    heap.Deallocate(blocks[1]);
    heap.Deallocate(blocks[2]);
    const size_t twoPools = 2 * size_t(kPool);
    ASSERT_EQ(heap.ReservedBytes(), twoPools);

    struct Case
    {
        size_t size;
        bool large;
    };
    const std::vector<Case> cases = {
        {kPool / 4, true},         // a quarter: no scan, no new pool
        {20000, true},             // between a quarter and a half
        {kPool / 2, true},         // half
        {40000, true},             // above half
        {kPool, true},             // the pool size itself
        {kPool / 4 - 1, false},    // below a quarter: found in the other pool's hole
        {12000, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.size);
        void* pointer = heap.Allocate(test.size, 16);
        ASSERT_NE(pointer, nullptr);
        if (test.large)
        {
            EXPECT_EQ(heap.ReservedBytes(), twoPools + test.size);
            EXPECT_EQ(heap.SizeOf(pointer), test.size);
        }
        else
        {
            EXPECT_EQ(heap.ReservedBytes(), twoPools);
            EXPECT_GE(heap.SizeOf(pointer), test.size);
        }
        EXPECT_EQ(heap.PoolCount(), 2);
        heap.Deallocate(pointer);
        EXPECT_EQ(heap.ReservedBytes(), twoPools);
    }

    // Below a quarter with no pool able to serve it: a new pool.
    void* filler = heap.Allocate(16000, 16);
    ASSERT_NE(filler, nullptr);
    EXPECT_EQ(heap.PoolCount(), 2);
    void* opened = heap.Allocate(16000, 16);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(heap.PoolCount(), 3);
    EXPECT_EQ(heap.ReservedBytes(), 3 * size_t(kPool));
    EXPECT_TRUE(heap.Validate());

    heap.Deallocate(filler);
    heap.Deallocate(opened);
    for (size_t i = 3; i < blocks.size(); ++i)
        heap.Deallocate(blocks[i]);
    EXPECT_EQ(heap.PoolCount(), 0);
    EXPECT_EQ(heap.ReservedBytes(), 0u);
}

TEST_F(DynamicHeapTest, ANewPoolHalvesWhenTheHeapRefuses)
{
    ControlledHeap heap(kPool, 0, true, "test");
    ControlledLowLevelAllocator::failAbove = 40000;
    void* pointer = heap.Allocate(1000, 16);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(heap.PoolCount(), 1);
    EXPECT_EQ(heap.ReservedBytes(), kPool / 2);
    heap.Deallocate(pointer);
}

TEST_F(DynamicHeapTest, LargeAllocationFailureIsPrintedAndAnswersNull)
{
    ControlledHeap heap(kPool, 0, true, "test");
    ControlledLowLevelAllocator::failAbove = 100000;
    ConsoleCapture capture;
    EXPECT_EQ(heap.Allocate(200000, 16), nullptr);
    std::string output = capture.Stop();
    EXPECT_NE(output.find("DynamicHeapAllocator out of memory - Could not get memory for large allocation"),
              std::string::npos);
    EXPECT_EQ(heap.ReservedBytes(), 0u);
    EXPECT_EQ(heap.AllocationCount(), 0u);
    // Sizes the header cannot hold are refused the same way.
    ConsoleCapture second;
    EXPECT_EQ(heap.Allocate(size_t(1) << 60, 16), nullptr);
    EXPECT_NE(second.Stop().find("Could not get memory for large allocation"), std::string::npos);
}

TEST_F(DynamicHeapTest, OwnsExactlyItsLiveAllocations)
{
    Heap heap(kPool, 0, true, "test");
    char* small = static_cast<char*>(heap.Allocate(256, 16));
    char* large = static_cast<char*>(heap.Allocate(100000, 16));
    ASSERT_TRUE(small && large);
    for (char* pointer : {small, large})
    {
        EXPECT_TRUE(heap.Owns(pointer));
        EXPECT_FALSE(heap.Owns(pointer + 16));
        EXPECT_FALSE(heap.Owns(pointer + 4));
    }
    void* foreign = std::malloc(64);
    EXPECT_FALSE(heap.Owns(foreign));
    EXPECT_FALSE(heap.DeallocateIfOwned(foreign));
    std::free(foreign);

    // Interior and repeated frees leave the pools untouched.
    EXPECT_FALSE(heap.DeallocateIfOwned(small + 32));
    EXPECT_TRUE(heap.DeallocateIfOwned(small));
    EXPECT_FALSE(heap.DeallocateIfOwned(small));
    EXPECT_TRUE(heap.DeallocateIfOwned(large));
    EXPECT_FALSE(heap.DeallocateIfOwned(large));
    EXPECT_TRUE(heap.DeallocateIfOwned(nullptr));
    EXPECT_EQ(heap.AllocationCount(), 0u);
    EXPECT_TRUE(heap.Validate());
}

TEST_F(DynamicHeapTest, Reallocate)
{
    Heap heap(kPool, 0, true, "test");
    char* a = static_cast<char*>(heap.Allocate(100, 16));
    ASSERT_NE(a, nullptr);
    FillPattern(a, 100, 4);
    // The only block grows in place into the free pool behind it.
    EXPECT_EQ(heap.Reallocate(a, 2000, 16), a);
    EXPECT_GE(heap.SizeOf(a), 2000u);
    EXPECT_TRUE(HasPattern(a, 100, 4));
    char* b = static_cast<char*>(heap.Allocate(100, 16));
    ASSERT_NE(b, nullptr);
    FillPattern(a, 2000, 5);
    // Blocked by b: moves within the pool.
    char* moved = static_cast<char*>(heap.Reallocate(a, 8000, 16));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, a);
    EXPECT_TRUE(HasPattern(moved, 2000, 5));
    EXPECT_FALSE(heap.Owns(a));
    // Into a large allocation and back into a pool.
    char* large = static_cast<char*>(heap.Reallocate(moved, 100000, 16));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(heap.SizeOf(large), 100000u);
    EXPECT_TRUE(HasPattern(large, 2000, 5));
    char* back = static_cast<char*>(heap.Reallocate(large, 300, 16));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(HasPattern(back, 300, 5));
    EXPECT_FALSE(heap.Owns(large));

    // A failed reallocation keeps the block.
    {
        ConsoleCapture capture;
        EXPECT_EQ(heap.Reallocate(back, size_t(1) << 60, 16), nullptr);
    }
    EXPECT_TRUE(heap.Owns(back));
    EXPECT_TRUE(HasPattern(back, 300, 5));

    EXPECT_EQ(heap.Reallocate(back, 0, 16), nullptr);
    EXPECT_FALSE(heap.Owns(back));
    void* fresh = heap.Reallocate(nullptr, 64, 16);
    EXPECT_TRUE(heap.Owns(fresh));
    heap.Deallocate(fresh);
    heap.Deallocate(b);
    EXPECT_EQ(heap.PoolCount(), 0);
    EXPECT_TRUE(heap.Validate());
}

TEST_F(DynamicHeapTest, ServesManyThreadsWithLocking)
{
    Heap heap(kPool, 0, true, "test");
    std::vector<std::thread> threads;
    std::atomic<bool> failed{false};
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&heap, &failed, t] {
            std::mt19937 random(t);
            std::vector<std::pair<void*, size_t>> live;
            for (int i = 0; i < 3000; ++i)
            {
                if (live.size() < 50 && random() % 3 != 0)
                {
                    size_t size = 1 + random() % (random() % 16 == 0 ? 30000 : 500);
                    void* pointer = heap.Allocate(size, 16);
                    if (pointer == nullptr)
                    {
                        failed = true;
                        return;
                    }
                    FillPattern(pointer, size, static_cast<uint8_t>(t));
                    live.emplace_back(pointer, size);
                }
                else if (!live.empty())
                {
                    size_t index = random() % live.size();
                    if (!HasPattern(live[index].first, live[index].second, static_cast<uint8_t>(t)))
                        failed = true;
                    heap.Deallocate(live[index].first);
                    live[index] = live.back();
                    live.pop_back();
                }
            }
            for (auto& entry : live)
                heap.Deallocate(entry.first);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(failed);
    EXPECT_TRUE(heap.Validate());
    EXPECT_EQ(heap.AllocationCount(), 0u);
    EXPECT_EQ(heap.PoolCount(), 0);
}
