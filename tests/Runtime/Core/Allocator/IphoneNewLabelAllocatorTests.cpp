#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "Runtime/Core/Allocator/IphoneNewLabelAllocator.h"
#include "tests/Runtime/Core/Allocator/AllocatorTestSupport.h"

TEST(IphoneNewLabelAllocator, AllocatesAtEveryAlignmentAndOwnsByItsRecords)
{
    IphoneNewLabelAllocator allocator;
    EXPECT_STREQ(allocator.GetName(), "IOS new_delete");
    for (size_t alignment : {1u, 4u, 8u, 16u, 32u, 64u, 4096u})
    {
        SCOPED_TRACE(alignment);
        char* pointer = static_cast<char*>(allocator.Allocate(100, alignment));
        ASSERT_NE(pointer, nullptr);
        EXPECT_TRUE(IsAligned(pointer, std::max<size_t>(alignment, 4)));
        EXPECT_TRUE(allocator.Owns(pointer));
        EXPECT_FALSE(allocator.Owns(pointer + 16));
        EXPECT_FALSE(allocator.Owns(pointer + 4));
        EXPECT_GE(allocator.SizeOf(pointer), 100u);
        EXPECT_TRUE(allocator.DeallocateIfOwned(pointer));
        EXPECT_FALSE(allocator.Owns(pointer));
        EXPECT_FALSE(allocator.DeallocateIfOwned(pointer));
    }
}

TEST(IphoneNewLabelAllocator, NeverClaimsAForeignHeapBlock)
{
    IphoneNewLabelAllocator allocator;
    void* foreign = std::malloc(64);
    ASSERT_NE(foreign, nullptr);
    EXPECT_FALSE(allocator.Owns(foreign));
    EXPECT_EQ(allocator.SizeOf(foreign), 0u);
    EXPECT_FALSE(allocator.DeallocateIfOwned(foreign));
    allocator.Deallocate(foreign);
    EXPECT_EQ(allocator.Reallocate(foreign, 128, 16), nullptr);
    // Still the caller's block.
    std::free(foreign);
}

TEST(IphoneNewLabelAllocator, ReallocateKeepsContents)
{
    struct Case
    {
        size_t alignment, oldSize, newSize;
    };
    const std::vector<Case> cases = {{4, 32, 4000}, {4, 4000, 32}, {16, 32, 4000}, {64, 4000, 100}, {1, 10, 10}};
    IphoneNewLabelAllocator allocator;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.alignment << " " << test.oldSize << " -> " << test.newSize);
        void* pointer = allocator.Allocate(test.oldSize, test.alignment);
        ASSERT_NE(pointer, nullptr);
        FillPattern(pointer, test.oldSize, 5);
        void* moved = allocator.Reallocate(pointer, test.newSize, test.alignment);
        ASSERT_NE(moved, nullptr);
        EXPECT_TRUE(IsAligned(moved, std::max<size_t>(test.alignment, 4)));
        EXPECT_TRUE(HasPattern(moved, std::min(test.oldSize, test.newSize), 5));
        EXPECT_TRUE(allocator.Owns(moved));
        if (moved != pointer)
        {
            EXPECT_FALSE(allocator.Owns(pointer));
        }
        allocator.Deallocate(moved);
        EXPECT_FALSE(allocator.Owns(moved));
    }
    void* pointer = allocator.Allocate(16, 16);
    EXPECT_EQ(allocator.Reallocate(pointer, 0, 16), nullptr);
    EXPECT_FALSE(allocator.Owns(pointer));
    void* fresh = allocator.Reallocate(nullptr, 48, 16);
    EXPECT_TRUE(allocator.Owns(fresh));
    allocator.Deallocate(fresh);
}

TEST(IphoneNewLabelAllocator, FailedReallocateKeepsTheOldBlock)
{
    IphoneNewLabelAllocator allocator;
    for (size_t alignment : {4u, 16u})
    {
        void* pointer = allocator.Allocate(64, alignment);
        ASSERT_NE(pointer, nullptr);
        FillPattern(pointer, 64, 1);
        EXPECT_EQ(allocator.Reallocate(pointer, size_t(1) << 46, alignment), nullptr);
        EXPECT_TRUE(allocator.Owns(pointer));
        EXPECT_TRUE(HasPattern(pointer, 64, 1));
        allocator.Deallocate(pointer);
    }
}
