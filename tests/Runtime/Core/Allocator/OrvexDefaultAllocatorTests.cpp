#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/OrvexDefaultAllocatorImpl.h"
#include "tests/Runtime/Core/Allocator/AllocatorTestSupport.h"

namespace
{
typedef OrvexDefaultAllocator<ControlledLowLevelAllocator> ControlledDefaultAllocator;

uint32_t ReadWord(const void* at)
{
    uint32_t word;
    std::memcpy(&word, at, sizeof(word));
    return word;
}

struct PaddingCase
{
    size_t blockStartOffset; // from a 64-byte boundary
    size_t alignment;
    size_t expectedPadding;
};

class DefaultAllocatorTest : public testing::Test
{
protected:
    void SetUp() override { ControlledLowLevelAllocator::Reset(); }
    void TearDown() override { ControlledLowLevelAllocator::Reset(); }
};
}

TEST_F(DefaultAllocatorTest, HeaderAndPaddingLayout)
{
    const std::vector<PaddingCase> cases = {
        {12, 16, 0},  // block start already 4 below a multiple of 16: no padding
        {0, 16, 12},  {4, 16, 8}, {8, 16, 4}, {28, 16, 0}, {0, 32, 28}, {28, 32, 0},
        {12, 32, 16}, {0, 64, 60}, {60, 64, 0},
    };
    for (const PaddingCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "start offset " << test.blockStartOffset << " alignment "
                                        << test.alignment);
        ControlledLowLevelAllocator::startOffset = test.blockStartOffset;
        ControlledDefaultAllocator allocator("test");
        // Above the small-block sizes: one system block with its header.
        const size_t size = 1000;
        char* user = static_cast<char*>(allocator.Allocate(size, test.alignment));
        ASSERT_NE(user, nullptr);
        EXPECT_TRUE(IsAligned(user, test.alignment));

        // The system block is size + alignment + 3 bytes.
        ASSERT_EQ(ControlledLowLevelAllocator::Blocks().size(), 1u);
        char* blockStart = user - 4 - test.expectedPadding;
        auto block = ControlledLowLevelAllocator::Blocks().find(blockStart);
        ASSERT_NE(block, ControlledLowLevelAllocator::Blocks().end());
        EXPECT_EQ(block->second.size, size + test.alignment + 3);

        uint32_t header = ReadWord(user - 4);
        EXPECT_EQ(header >> 1, size);
        EXPECT_EQ(header & 1u, test.expectedPadding != 0 ? 1u : 0u);
        if (test.expectedPadding != 0)
        {
            EXPECT_EQ(ReadWord(user - 8), test.expectedPadding);
            for (size_t i = 0; i + 4 < test.expectedPadding; ++i)
                EXPECT_EQ(static_cast<uint8_t>(blockStart[i]), 0xAA) << i;
        }
        EXPECT_EQ(allocator.SizeOf(user), size);
        allocator.Deallocate(user);
        EXPECT_EQ(ControlledLowLevelAllocator::Blocks().count(blockStart), 0u);
    }
}

TEST_F(DefaultAllocatorTest, OwnsOnlyLiveUserPointers)
{
    OrvexDefaultAllocator<LowLevelAllocator> allocator("test");
    char* user = static_cast<char*>(allocator.Allocate(256, 16));
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(allocator.Owns(user));
    for (size_t offset : {1u, 4u, 8u, 16u, 32u, 128u, 255u})
        EXPECT_FALSE(allocator.Owns(user + offset)) << offset;
    EXPECT_FALSE(allocator.Owns(user - 16));
    EXPECT_FALSE(allocator.Owns(nullptr));

    int onTheStack = 0;
    EXPECT_FALSE(allocator.Owns(&onTheStack));

    EXPECT_TRUE(allocator.DeallocateIfOwned(user));
    EXPECT_FALSE(allocator.Owns(user));
    // Freed twice: not found, nothing happens.
    EXPECT_FALSE(allocator.DeallocateIfOwned(user));
}

TEST_F(DefaultAllocatorTest, KeepsStatistics)
{
    OrvexDefaultAllocator<LowLevelAllocator> allocator("test");
    void* a = allocator.Allocate(100, 16);
    void* b = allocator.Allocate(300, 16);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(allocator.AllocationCount(), 2u);
    EXPECT_EQ(allocator.UsedBytes(), 400u);
    EXPECT_EQ(allocator.ReservedBytes(), 400u + 2 * 19);
    EXPECT_GE(allocator.OverheadBytes(), 2u * 19 + 68);
    allocator.Deallocate(b);
    EXPECT_EQ(allocator.UsedBytes(), 100u);
    EXPECT_EQ(allocator.PeakUsedBytes(), 400u);
    allocator.Deallocate(a);
    EXPECT_EQ(allocator.AllocationCount(), 0u);
    EXPECT_EQ(allocator.UsedBytes(), 0u);
    EXPECT_EQ(allocator.ReservedBytes(), 0u);
}

TEST_F(DefaultAllocatorTest, ReallocateKeepsContentsAcrossPaddingChanges)
{
    struct Case
    {
        size_t oldOffset, newOffset, alignment, oldSize, newSize;
    };
    const std::vector<Case> cases = {
        {12, 0, 16, 640, 2000}, {0, 12, 16, 2000, 640}, {4, 8, 16, 500, 500}, {0, 60, 64, 300, 100},
        {60, 0, 64, 100, 300}, {0, 0, 16, 400, 4000},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.oldOffset << " -> " << test.newOffset);
        ControlledDefaultAllocator allocator("test");
        ControlledLowLevelAllocator::startOffset = test.oldOffset;
        void* user = allocator.Allocate(test.oldSize, test.alignment);
        ASSERT_NE(user, nullptr);
        FillPattern(user, test.oldSize, 3);
        ControlledLowLevelAllocator::startOffset = test.newOffset;
        void* moved = allocator.Reallocate(user, test.newSize, test.alignment);
        ASSERT_NE(moved, nullptr);
        EXPECT_TRUE(IsAligned(moved, test.alignment));
        EXPECT_TRUE(HasPattern(moved, std::min(test.oldSize, test.newSize), 3));
        EXPECT_EQ(allocator.SizeOf(moved), test.newSize);
        EXPECT_TRUE(allocator.Owns(moved));
        if (moved != user)
        {
            EXPECT_FALSE(allocator.Owns(user));
        }
        EXPECT_EQ(allocator.UsedBytes(), test.newSize);
        allocator.Deallocate(moved);
        EXPECT_TRUE(ControlledLowLevelAllocator::Blocks().empty());
    }
}

TEST_F(DefaultAllocatorTest, FailedReallocateKeepsTheOldBlock)
{
    ControlledDefaultAllocator allocator("test");
    void* user = allocator.Allocate(1280, 16);
    ASSERT_NE(user, nullptr);
    FillPattern(user, 1280, 9);
    ControlledLowLevelAllocator::failRealloc = true;
    EXPECT_EQ(allocator.Reallocate(user, 4096, 16), nullptr);
    EXPECT_TRUE(allocator.Owns(user));
    EXPECT_EQ(allocator.SizeOf(user), 1280u);
    EXPECT_TRUE(HasPattern(user, 1280, 9));
    EXPECT_EQ(allocator.UsedBytes(), 1280u);
    ControlledLowLevelAllocator::failRealloc = false;
    EXPECT_TRUE(allocator.DeallocateIfOwned(user));
}

TEST_F(DefaultAllocatorTest, RefusesWhatTheHeaderCannotHoldAndWhatTheHeapCannotGive)
{
    OrvexDefaultAllocator<LowLevelAllocator> allocator("test");
    EXPECT_EQ(allocator.Allocate(size_t(1) << 31, 16), nullptr);
    EXPECT_EQ(allocator.Allocate(size_t(1) << 60, 16), nullptr);
    EXPECT_EQ(allocator.Allocate(SIZE_MAX - 8, 16), nullptr);
    ControlledDefaultAllocator controlled("test");
    ControlledLowLevelAllocator::failMalloc = true;
    EXPECT_EQ(controlled.Allocate(64, 16), nullptr);
    EXPECT_EQ(controlled.AllocationCount(), 0u);
    void* user = allocator.Allocate(64, 16);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(allocator.Reallocate(user, size_t(1) << 40, 16), nullptr);
    EXPECT_TRUE(allocator.Owns(user));
    allocator.Deallocate(user);
}

TEST_F(DefaultAllocatorTest, RoundsSmallAlignmentsToTheGranule)
{
    OrvexDefaultAllocator<LowLevelAllocator> allocator("test");
    for (size_t alignment : {1u, 2u, 4u, 8u})
    {
        void* user = allocator.Allocate(24, alignment);
        ASSERT_NE(user, nullptr);
        EXPECT_TRUE(IsAligned(user, 16));
        EXPECT_TRUE(allocator.Owns(user));
        allocator.Deallocate(user);
    }
}
