#include <gtest/gtest.h>
#include <cstdint>
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/InPlaceAllocator.h"
#include "Runtime/Animation/Controller/StrovanAllocator.h"

namespace AllocatorTestsFile
{
using namespace strovan::memory;

namespace
{
int CountBlocks(const ChainedAllocator& allocator)
{
    int count = 0;
    for (const ChainedAllocator::Block* b = allocator.GetHead(); b != nullptr; b = b->next)
        ++count;
    return count;
}
} // namespace

TEST(InPlaceAllocator, FillsItsBlockThenAnswersNull)
{
    alignas(16) unsigned char block[64];
    InPlaceAllocator allocator(block, sizeof(block));
    EXPECT_EQ(allocator.Allocate(64, 16), block);
    EXPECT_EQ(allocator.Allocate(1, 1), nullptr);
    EXPECT_EQ(allocator.Allocate(0, 16), block + 64);
}

TEST(InPlaceAllocator, AlignsAndRefusesWhatDoesNotFit)
{
    alignas(16) unsigned char block[64];
    InPlaceAllocator allocator(block, sizeof(block));
    EXPECT_EQ(allocator.Allocate(1, 1), block);
    EXPECT_EQ(allocator.Allocate(16, 16), block + 16);
    EXPECT_EQ(allocator.Allocate(40, 4), nullptr);
    EXPECT_EQ(allocator.Allocate(32, 4), block + 32);
    // Sizes near the top of the range never wrap past the block.
    EXPECT_EQ(allocator.Allocate(UINT32_MAX, 1), nullptr);
}

TEST(ChainedAllocator, LargeRequestGetsADedicatedBlock)
{
    ChainedAllocator allocator(4096);
    void* big = allocator.Allocate(5000, 16);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(big) % 16, 0u);
    ASSERT_EQ(CountBlocks(allocator), 2);
    EXPECT_EQ(allocator.GetHead()->capacity, 4096u);
    EXPECT_EQ(allocator.GetTail()->capacity, 5015u);
    // The dedicated block has 15 bytes left: a 16-byte request starts another ordinary block.
    void* small = allocator.Allocate(16, 16);
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(CountBlocks(allocator), 3);
    EXPECT_EQ(allocator.GetTail()->capacity, 4096u);
}

TEST(ChainedAllocator, AllocationsStayInsideTheirBlockAndResetFreesAll)
{
    ChainedAllocator allocator(256);
    allocator.Reset();
    EXPECT_EQ(CountBlocks(allocator), 0);
    for (int i = 0; i < 100; ++i)
    {
        unsigned char* p = static_cast<unsigned char*>(allocator.Allocate(24, 8));
        ASSERT_NE(p, nullptr);
        const ChainedAllocator::Block* tail = allocator.GetTail();
        EXPECT_GE(reinterpret_cast<uintptr_t>(p), tail->dataStart);
        EXPECT_LE(reinterpret_cast<uintptr_t>(p) + 24, tail->dataStart + tail->capacity);
        for (int b = 0; b < 24; ++b)
            p[b] = 0xAB;
    }
    EXPECT_GT(CountBlocks(allocator), 1);
    allocator.Reset();
    EXPECT_EQ(allocator.GetHead(), nullptr);
    EXPECT_EQ(allocator.GetTail(), nullptr);
}

// Sizes that would wrap a 32-bit capacity are refused, not truncated.
TEST(ChainedAllocator, RefusesSizesThatWouldWrap)
{
    ChainedAllocator allocator(4096);
    EXPECT_EQ(allocator.Allocate(UINT32_MAX, 16), nullptr);
    EXPECT_FALSE(allocator.Reserve(UINT32_MAX));
    ASSERT_TRUE(allocator.Reserve(1000));
    const ChainedAllocator::Block* reserved = allocator.GetTail();
    void* first = allocator.Allocate(600, 16);
    void* second = allocator.Allocate(400, 16);
    EXPECT_EQ(allocator.GetTail(), reserved);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
}

TEST(StrovanAllocator, AllocatesAlignedUnderItsLabel)
{
    StrovanAllocator allocator(kMemAnimation);
    void* p = allocator.Allocate(100, 64);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
    allocator.Deallocate(p);
    allocator.Deallocate(nullptr);
}
} // namespace AllocatorTestsFile
