#include <gtest/gtest.h>
#include <atomic>
#include <cstring>
#include <random>
#include <thread>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/ThreadsafeLinearAllocator.h"
#include "tests/Runtime/Core/Allocator/AllocatorTestSupport.h"

namespace
{
uint32_t HeaderWord(const void* user, int word)
{
    uint32_t value;
    std::memcpy(&value, static_cast<const char*>(user) - 12 + 4 * word, sizeof(value));
    return value;
}
}

TEST(ThreadsafeLinearAllocator, StartsWithOneBlock)
{
    ThreadsafeLinearAllocator allocator(4096, 8, "test");
    EXPECT_EQ(allocator.BlockCount(), 1);
    EXPECT_EQ(allocator.CurrentBlockIndex(), 0);
    EXPECT_EQ(allocator.ReservedBytes(), 4096u);
    EXPECT_EQ(allocator.UsedBytes(), 0u);
}

TEST(ThreadsafeLinearAllocator, LargeRequestsGoStraightToTempOverflow)
{
    const uint32_t blockSize = 4096;
    struct Case
    {
        size_t size;
        size_t alignment;
        bool overflow;
    };
    // A request of at least block size - 11 - alignment bytes overflows.
    const std::vector<Case> cases = {
        {blockSize - 11 - 16 - 1, 16, false}, {blockSize - 11 - 16, 16, true},
        {blockSize - 11 - 64 - 1, 64, false}, {blockSize - 11 - 64, 64, true},
        {blockSize * 4, 16, true},            {1, 16, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.size << " at " << test.alignment);
        ThreadsafeLinearAllocator allocator(blockSize, 8, "test");
        void* pointer = allocator.Allocate(test.size, test.alignment);
        ASSERT_NE(pointer, nullptr);
        EXPECT_TRUE(IsAligned(pointer, test.alignment));
        EXPECT_EQ(allocator.OverflowAllocationCount(), test.overflow ? 1 : 0);
        EXPECT_EQ(HeaderWord(pointer, 1) & 1u, test.overflow ? 1u : 0u);
        EXPECT_TRUE(allocator.Owns(pointer));
        EXPECT_EQ(allocator.SizeOf(pointer), test.size);
        FillPattern(pointer, test.size, 2);
        EXPECT_TRUE(allocator.DeallocateIfOwned(pointer));
        EXPECT_EQ(allocator.OverflowAllocationCount(), 0);
        EXPECT_FALSE(allocator.Owns(pointer));
    }
}

TEST(ThreadsafeLinearAllocator, HeaderWords)
{
    ThreadsafeLinearAllocator allocator(4096, 8, "test");
    void* first = allocator.Allocate(100, 16);
    void* second = allocator.Allocate(7, 64);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(HeaderWord(first, 0), 100u);
    EXPECT_EQ(HeaderWord(first, 2), 0xCACEF00Du);
    EXPECT_EQ(HeaderWord(second, 0), 7u);
    // Offset from the raw area's start, block index 0.
    uint32_t location = HeaderWord(second, 1);
    EXPECT_EQ(location & 0x1FFu, 0u);
    EXPECT_GE(location >> 9, 12u);
    EXPECT_LT(location >> 9, 12u + 64u);
    allocator.Deallocate(first);
    EXPECT_EQ(HeaderWord(first, 2), 0xCDCDCDCDu);
    EXPECT_EQ(HeaderWord(second, 2), 0xCACEF00Du);
    allocator.Deallocate(second);
    EXPECT_EQ(HeaderWord(second, 2), 0xCDCDCDCDu);
}

TEST(ThreadsafeLinearAllocator, ExhaustedBlocksOverflowUntilOneIsFreedThenItIsReused)
{
    const uint32_t blockSize = 1024;
    const int maxBlocks = 64;
    ThreadsafeLinearAllocator allocator(blockSize, maxBlocks, "test");
    // One allocation fills one block.
    const size_t size = blockSize - 16 - 11 - 1;
    std::vector<void*> blocks;
    for (int i = 0; i < maxBlocks; ++i)
    {
        blocks.push_back(allocator.Allocate(size, 16));
        ASSERT_NE(blocks.back(), nullptr);
        EXPECT_EQ((HeaderWord(blocks.back(), 1) >> 1) & 0xFFu, static_cast<uint32_t>(i));
    }
    EXPECT_EQ(allocator.BlockCount(), maxBlocks);
    EXPECT_EQ(allocator.OverflowAllocationCount(), 0);
    EXPECT_EQ(allocator.ReservedBytes(), size_t(maxBlocks) * blockSize);

    void* overflow1 = allocator.Allocate(16, 16);
    void* overflow2 = allocator.Allocate(16, 16);
    ASSERT_TRUE(overflow1 && overflow2);
    EXPECT_EQ(allocator.CurrentBlockIndex(), -1);
    EXPECT_EQ(allocator.OverflowAllocationCount(), 2);
    EXPECT_EQ(allocator.BlockCount(), maxBlocks);

    allocator.Deallocate(blocks[5]);
    EXPECT_EQ(allocator.CurrentBlockIndex(), 5);
    void* reused = allocator.Allocate(size, 16);
    EXPECT_EQ(reused, blocks[5]);
    EXPECT_EQ(HeaderWord(reused, 2), 0xCACEF00Du);
    blocks[5] = reused;

    allocator.Deallocate(overflow1);
    allocator.Deallocate(overflow2);
    EXPECT_EQ(allocator.OverflowAllocationCount(), 0);
    for (void* block : blocks)
        allocator.Deallocate(block);
    EXPECT_EQ(allocator.UsedBytes(), 0u);
}

TEST(ThreadsafeLinearAllocator, ABlockIsReusedOnlyWhenAllOfItsAllocationsAreFreed)
{
    ThreadsafeLinearAllocator allocator(1024, 2, "test");
    void* a = allocator.Allocate(400, 16);
    void* b = allocator.Allocate(400, 16);
    void* c = allocator.Allocate(400, 16); // second block
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(allocator.BlockCount(), 2);
    EXPECT_EQ(allocator.CurrentBlockIndex(), 1);
    allocator.Deallocate(a);
    void* d = allocator.Allocate(400, 16); // fills block 1
    void* e = allocator.Allocate(400, 16); // block 0 still has b: overflow
    EXPECT_EQ(allocator.OverflowAllocationCount(), 1);
    EXPECT_EQ(allocator.CurrentBlockIndex(), -1);
    allocator.Deallocate(b);
    EXPECT_EQ(allocator.CurrentBlockIndex(), 0);
    void* f = allocator.Allocate(400, 16);
    EXPECT_EQ(f, a);
    for (void* pointer : {c, d, e, f})
        allocator.Deallocate(pointer);
    EXPECT_EQ(allocator.OverflowAllocationCount(), 0);
}

TEST(ThreadsafeLinearAllocator, RepeatedAndStrayFreesAreRefused)
{
    ThreadsafeLinearAllocator allocator(4096, 8, "test");
    char* a = static_cast<char*>(allocator.Allocate(64, 16));
    char* b = static_cast<char*>(allocator.Allocate(64, 16));
    void* big = allocator.Allocate(8192, 16);
    ASSERT_TRUE(a && b && big);
    EXPECT_TRUE(allocator.DeallocateIfOwned(a));
    EXPECT_FALSE(allocator.DeallocateIfOwned(a));
    EXPECT_FALSE(allocator.DeallocateIfOwned(b + 16));
    EXPECT_FALSE(allocator.DeallocateIfOwned(b + 3));
    EXPECT_TRUE(allocator.DeallocateIfOwned(big));
    EXPECT_FALSE(allocator.DeallocateIfOwned(big));
    int local = 0;
    EXPECT_FALSE(allocator.DeallocateIfOwned(&local));
    // b is still counted: its block is not handed out again.
    EXPECT_GT(allocator.UsedBytes(), 0u);
    EXPECT_TRUE(allocator.DeallocateIfOwned(b));
    EXPECT_EQ(allocator.UsedBytes(), 0u);
}

TEST(ThreadsafeLinearAllocator, Reallocate)
{
    ThreadsafeLinearAllocator allocator(4096, 8, "test");
    void* a = allocator.Allocate(200, 16);
    FillPattern(a, 200, 9);
    // Not larger and aligned: unchanged, the header keeps the old size.
    EXPECT_EQ(allocator.Reallocate(a, 100, 16), a);
    EXPECT_EQ(allocator.SizeOf(a), 200u);
    void* b = allocator.Reallocate(a, 300, 16);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_TRUE(HasPattern(b, 200, 9));
    EXPECT_FALSE(allocator.Owns(a));
    void* c = allocator.Reallocate(b, 10000, 16);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(HasPattern(c, 200, 9));
    EXPECT_EQ(allocator.OverflowAllocationCount(), 1);
    {
        ConsoleCapture capture;
        EXPECT_EQ(allocator.Reallocate(c, size_t(1) << 60, 16), nullptr);
    }
    EXPECT_TRUE(allocator.Owns(c));
    EXPECT_TRUE(HasPattern(c, 200, 9));
    allocator.Deallocate(c);
    EXPECT_EQ(allocator.OverflowAllocationCount(), 0);
}

TEST(ThreadsafeLinearAllocator, ManyThreadsAtOnce)
{
    ThreadsafeLinearAllocator allocator(16384, 8, "test");
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back([&, t] {
            std::mt19937 random(t);
            struct Live
            {
                void* pointer;
                size_t size;
                uint8_t seed;
            };
            std::vector<Live> live;
            for (int i = 0; i < 20000; ++i)
            {
                if (live.size() < 32 && random() % 2 == 0)
                {
                    size_t size = 1 + random() % (random() % 64 == 0 ? 20000 : 300);
                    void* pointer = allocator.Allocate(size, 16);
                    if (pointer == nullptr || !IsAligned(pointer, 16))
                    {
                        failed = true;
                        return;
                    }
                    uint8_t seed = static_cast<uint8_t>(t * 31 + i);
                    FillPattern(pointer, size, seed);
                    live.push_back({pointer, size, seed});
                }
                else if (!live.empty())
                {
                    size_t index = random() % live.size();
                    Live entry = live[index];
                    // Another thread writing into this allocation would break the pattern.
                    if (!HasPattern(entry.pointer, entry.size, entry.seed) ||
                        allocator.SizeOf(entry.pointer) != entry.size || !allocator.DeallocateIfOwned(entry.pointer))
                        failed = true;
                    live[index] = live.back();
                    live.pop_back();
                }
            }
            for (const Live& entry : live)
                allocator.Deallocate(entry.pointer);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(failed);
    EXPECT_EQ(allocator.OverflowAllocationCount(), 0);
    EXPECT_EQ(allocator.UsedBytes(), 0u);
    EXPECT_LE(allocator.BlockCount(), 8);
}
