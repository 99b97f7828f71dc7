#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Allocator/ThreadsafeLinearAllocator.h"
#include "tests/Runtime/Core/Allocator/AllocatorTestSupport.h"

namespace
{
constexpr size_t kMB = 1048576;
constexpr size_t kKB = 1024;

bool InBlockOf(const StackAllocator& stack, const void* pointer, const void* first)
{
    const char* address = static_cast<const char*>(pointer);
    const char* block = static_cast<const char*>(first) - 16;
    return address >= block && address < block + stack.GetBlockSize();
}
}

TEST(StackAllocator, FreesInAnyOrderAndPopsFreedEntries)
{
    // Each case allocates blocks "A".."E" in order, then frees them in the given order; after each
    // free the stack must be empty exactly when nothing is live.
    const std::vector<std::string> orders = {"EDCBA", "ABCDE", "BADCE", "ACEBD", "DBECA", "A", "BA"};
    for (const std::string& order : orders)
    {
        SCOPED_TRACE(order);
        StackAllocator stack(64 * kKB, "test");
        size_t count = std::max<size_t>(order.size(), 1);
        std::vector<void*> blocks;
        for (size_t i = 0; i < count; ++i)
        {
            blocks.push_back(stack.Allocate(100 + 10 * i, 16));
            ASSERT_NE(blocks.back(), nullptr);
            FillPattern(blocks.back(), 100 + 10 * i, static_cast<uint8_t>(i));
        }
        std::vector<bool> live(count, true);
        for (char name : order)
        {
            size_t index = static_cast<size_t>(name - 'A');
            EXPECT_TRUE(stack.Owns(blocks[index]));
            EXPECT_TRUE(stack.DeallocateIfOwned(blocks[index]));
            live[index] = false;
            bool anyLive = false;
            size_t used = 0;
            for (size_t i = 0; i < count; ++i)
            {
                if (live[i])
                {
                    anyLive = true;
                    used += 100 + 10 * i;
                    EXPECT_TRUE(HasPattern(blocks[i], 100 + 10 * i, static_cast<uint8_t>(i)));
                }
            }
            EXPECT_EQ(stack.IsEmpty(), !anyLive);
            EXPECT_EQ(stack.UsedBytes(), used);
        }
        EXPECT_EQ(stack.AllocationCount(), 0u);
        // Everything popped: the next allocation starts at the bottom again.
        EXPECT_EQ(stack.Allocate(100, 16), blocks[0]);
    }
}

TEST(StackAllocator, FreeingAOnlyMarksItFreeingBPopsBoth)
{
    StackAllocator stack(64 * kKB, "test");
    void* a = stack.Allocate(64, 16);
    void* b = stack.Allocate(64, 16);
    stack.Deallocate(a);
    EXPECT_FALSE(stack.IsEmpty());
    EXPECT_FALSE(stack.Owns(a));
    EXPECT_TRUE(stack.Owns(b));
    stack.Deallocate(b);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(StackAllocator, RepeatedAndStrayFreesChangeNothing)
{
    StackAllocator stack(64 * kKB, "test");
    char* a = static_cast<char*>(stack.Allocate(64, 16));
    char* b = static_cast<char*>(stack.Allocate(64, 16));
    EXPECT_TRUE(stack.DeallocateIfOwned(b));
    // b is popped: freeing it again, or a pointer into a, is refused.
    EXPECT_FALSE(stack.DeallocateIfOwned(b));
    EXPECT_FALSE(stack.DeallocateIfOwned(a + 16));
    EXPECT_FALSE(stack.Owns(b));
    char* c = static_cast<char*>(stack.Allocate(64, 16));
    EXPECT_EQ(c, b);
    FillPattern(c, 64, 7);
    EXPECT_TRUE(stack.DeallocateIfOwned(a));
    EXPECT_FALSE(stack.DeallocateIfOwned(a));
    EXPECT_TRUE(HasPattern(c, 64, 7));
    EXPECT_EQ(stack.UsedBytes(), 64u);
    EXPECT_TRUE(stack.DeallocateIfOwned(c));
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(StackAllocator, AlignmentAndHeader)
{
    StackAllocator stack(64 * kKB, "test");
    for (size_t alignment : {1u, 4u, 8u, 16u, 32u, 64u, 256u})
    {
        void* pointer = stack.Allocate(13, alignment);
        ASSERT_NE(pointer, nullptr);
        EXPECT_TRUE(IsAligned(pointer, alignment)) << alignment;
        EXPECT_EQ(stack.SizeOf(pointer), 13u);
    }
    EXPECT_EQ(stack.OverheadBytes(), 7 * StackAllocator::kHeaderSize);
}

TEST(StackAllocator, OverflowGoesToTheLinearAllocatorAndTheBlockGrowsAtFrameEnd)
{
    struct Case
    {
        size_t blockSize;
        size_t fill;     // fits in the block
        size_t overflow; // does not fit any more
        size_t grownSize;
    };
    const std::vector<Case> cases = {
        {kMB, 900 * kKB, 300 * kKB, 2 * kMB},   // 1 MB + 300 KB peak -> 2 MB
        {3 * kMB, 3 * kMB - 16, 1, 4 * kMB},     // 3 MB + 1 byte -> 4 MB
        {64 * kKB, 60 * kKB, 10 * kKB, 128 * kKB},
        {64 * kKB, 0, 2 * kMB, 3 * kMB},          // a single request larger than the block
    };
    BaseAllocator* linear = GetMemoryManager().AllocatorForLabel(kMemTempJobAlloc);
    ASSERT_NE(linear, nullptr);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.blockSize);
        StackAllocator stack(test.blockSize, "test");
        EXPECT_EQ(stack.ReservedBytes(), test.blockSize);
        void* fill = test.fill ? stack.Allocate(test.fill, 16) : nullptr;
        if (test.fill)
        {
            ASSERT_NE(fill, nullptr);
        }
        void* overflow = stack.Allocate(test.overflow, 16);
        ASSERT_NE(overflow, nullptr);
        EXPECT_TRUE(linear->Owns(overflow));
        EXPECT_TRUE(stack.Owns(overflow));
        EXPECT_EQ(stack.SizeOf(overflow), test.overflow);
        EXPECT_EQ(stack.OverflowBytesInUse(), test.overflow);
        FillPattern(overflow, test.overflow, 1);

        // Not while anything is live.
        stack.EndFrame(false);
        EXPECT_EQ(stack.GetBlockSize(), test.blockSize);
        EXPECT_TRUE(HasPattern(overflow, test.overflow, 1));
        stack.Deallocate(overflow);
        EXPECT_FALSE(linear->Owns(overflow));
        EXPECT_EQ(stack.OverflowBytesInUse(), 0u);
        EXPECT_EQ(stack.PeakOverflowBytes(), test.overflow);
        if (fill)
        {
            stack.EndFrame(false);
            EXPECT_EQ(stack.GetBlockSize(), test.blockSize);
            stack.Deallocate(fill);
        }
        stack.EndFrame(false);
        EXPECT_EQ(stack.GetBlockSize(), test.grownSize);
        EXPECT_EQ(stack.ReservedBytes(), test.grownSize);
        EXPECT_EQ(stack.PeakOverflowBytes(), 0u);
        // Now the same load fits.
        void* again = stack.Allocate(test.fill + test.overflow, 16);
        ASSERT_NE(again, nullptr);
        EXPECT_FALSE(linear->Owns(again));
        EXPECT_EQ(stack.OverflowBytesInUse(), 0u);
        stack.Deallocate(again);
        // Without new overflow the block stays.
        stack.EndFrame(true);
        EXPECT_EQ(stack.GetBlockSize(), test.grownSize);
    }
}

TEST(StackAllocator, ReallocateInPlaceWhileItFits)
{
    StackAllocator stack(64 * kKB, "test");
    char* a = static_cast<char*>(stack.Allocate(100, 16));
    char* b = static_cast<char*>(stack.Allocate(100, 16));
    FillPattern(b, 100, 3);
    // The last allocation grows in place up to the end of the block.
    EXPECT_EQ(stack.Reallocate(b, 1000, 16), b);
    EXPECT_EQ(stack.Reallocate(b, 30000, 16), b);
    EXPECT_EQ(stack.SizeOf(b), 30000u);
    EXPECT_TRUE(HasPattern(b, 100, 3));
    EXPECT_EQ(stack.UsedBytes(), 30100u);
    // A non-last allocation shrinks in place but moves to grow.
    FillPattern(a, 100, 4);
    EXPECT_EQ(stack.Reallocate(a, 50, 16), a);
    char* grown = static_cast<char*>(stack.Reallocate(a, 200, 16));
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, a);
    EXPECT_TRUE(HasPattern(grown, 50, 4));
    EXPECT_FALSE(stack.Owns(a));
    // Past the end of the block the last allocation moves out to the overflow allocator.
    FillPattern(grown, 200, 6);
    char* outside = static_cast<char*>(stack.Reallocate(grown, 100 * kKB, 16));
    ASSERT_NE(outside, nullptr);
    EXPECT_FALSE(InBlockOf(stack, outside, a));
    EXPECT_TRUE(HasPattern(outside, 200, 6));
    EXPECT_EQ(stack.OverflowBytesInUse(), 100 * kKB);
    // Reallocated again outside the block, the overflow count follows.
    char* outsideAgain = static_cast<char*>(stack.Reallocate(outside, 120 * kKB, 16));
    ASSERT_NE(outsideAgain, nullptr);
    EXPECT_TRUE(HasPattern(outsideAgain, 200, 6));
    EXPECT_EQ(stack.OverflowBytesInUse(), 120 * kKB);
    stack.Deallocate(outsideAgain);
    stack.Deallocate(b);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.OverflowBytesInUse(), 0u);
    // A freed pointer is not reallocated.
    EXPECT_EQ(stack.Reallocate(b, 10, 16), nullptr);
}

TEST(StackAllocator, ResizeOnlyWhileEmpty)
{
    StackAllocator stack(64 * kKB, "test");
    void* pointer = stack.Allocate(16, 16);
    EXPECT_FALSE(stack.ResizeBlock(256 * kKB));
    EXPECT_EQ(stack.GetBlockSize(), 64 * kKB);
    stack.Deallocate(pointer);
    EXPECT_TRUE(stack.ResizeBlock(256 * kKB));
    EXPECT_EQ(stack.GetBlockSize(), 256 * kKB);
    EXPECT_EQ(stack.ReservedBytes(), 256 * kKB);
    void* large = stack.Allocate(200 * kKB, 16);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(stack.OverflowBytesInUse(), 0u);
    stack.Deallocate(large);
}

// Used bytes, count, overhead and peak after every kind of change, the overflow's excluded.
TEST(StackAllocator, TheStatisticsFollowEveryStep)
{
    StackAllocator stack(64 * kKB, "test");
    struct Expected
    {
        size_t used;
        size_t count;
        size_t peak;
    };
    std::vector<void*> live(4, nullptr);
    auto check = [&](const char* step, Expected expected) {
        SCOPED_TRACE(step);
        EXPECT_EQ(stack.UsedBytes(), expected.used);
        EXPECT_EQ(stack.AllocationCount(), expected.count);
        EXPECT_EQ(stack.OverheadBytes(), expected.count * StackAllocator::kHeaderSize);
        EXPECT_EQ(stack.PeakUsedBytes(), expected.peak);
    };
    check("new", {0, 0, 0});
    live[0] = stack.Allocate(100, 16);
    live[1] = stack.Allocate(0, 16);
    live[2] = stack.Allocate(3000, 64);
    check("three allocations", {3100, 3, 3100});
    stack.Deallocate(live[0]);
    check("the first freed out of order", {3000, 2, 3100});
    ASSERT_EQ(stack.Reallocate(live[2], 5000, 64), live[2]);
    check("the last grown in place", {5000, 2, 5000});
    ASSERT_EQ(stack.Reallocate(live[2], 10, 64), live[2]);
    check("and shrunk", {10, 2, 5000});
    live[3] = stack.Allocate(100 * kKB, 16);
    ASSERT_GT(stack.OverflowBytesInUse(), 0u);
    check("an overflow", {10, 2, 5000});
    stack.Deallocate(live[3]);
    stack.Deallocate(live[2]);
    check("the overflow and the last freed", {0, 1, 5000});
    stack.Deallocate(live[1]);
    check("all freed", {0, 0, 5000});
    EXPECT_TRUE(stack.IsEmpty());
    for (int i = 0; i < 3; ++i)
        live[i] = stack.Allocate(2000, 16);
    check("a higher peak", {6000, 3, 6000});
    for (int i = 2; i >= 0; --i)
        stack.Deallocate(live[i]);
    check("freed in order", {0, 0, 6000});
}

// A request fits while its rounded size ends inside the block; one byte more overflows.
TEST(StackAllocator, ARequestFitsUpToTheBlocksEnd)
{
    struct Case
    {
        const char* name;
        size_t before; // allocated first (0: nothing)
        size_t request;
        size_t alignment;
        bool fits;
    };
    constexpr size_t kBlock = 64 * kKB;
    const std::vector<Case> cases = {
        {"the whole block after the header", 0, kBlock - 16, 16, true},
        {"one byte more", 0, kBlock - 15, 16, false},
        // 100 bytes end at 116; the next header ends at 144.
        {"the rest after a first request", 100, kBlock - 144, 16, true},
        {"one byte more than the rest", 100, kBlock - 143, 16, false},
        {"an alignment larger than the block", 0, 1, 2 * kBlock, false},
        {"a request larger than the block", 0, kBlock + 1, 16, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        StackAllocator stack(kBlock, "test");
        void* before = test.before != 0 ? stack.Allocate(test.before, 16) : nullptr;
        void* pointer = stack.Allocate(test.request, test.alignment);
        ASSERT_NE(pointer, nullptr);
        EXPECT_TRUE(IsAligned(pointer, test.alignment));
        EXPECT_EQ(stack.OverflowBytesInUse() == 0, test.fits);
        EXPECT_EQ(stack.UsedBytes(), test.before + (test.fits ? test.request : 0));
        stack.Deallocate(pointer);
        if (before != nullptr)
            stack.Deallocate(before);
        EXPECT_TRUE(stack.IsEmpty());
        EXPECT_EQ(stack.OverflowBytesInUse(), 0u);
    }
}
