#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Allocator/StackTop.h"
#include "tests/Runtime/Core/Allocator/AllocatorTestSupport.h"

namespace
{
constexpr size_t kKB = 1024;

struct Step
{
    // -1: allocate `size` bytes; otherwise free the allocation made at that step (size 0) or
    // reallocate it to `size` bytes (through the stack's own code).
    int freeStep;
    size_t size;
    // Whether the inline path takes it, or leaves it to the stack's out-of-line code.
    bool inlineServes;
};
Step Alloc(size_t size, bool inlineServes = true) { return {-1, size, inlineServes}; }
Step Free(int step, bool inlineServes = true) { return {step, 0, inlineServes}; }
Step Resize(int step, size_t size) { return {step, size, false}; }

struct Case
{
    const char* name;
    size_t blockSize;
    std::vector<Step> steps;
};

size_t Offset(const StackAllocator& stack, const void* pointer)
{
    return reinterpret_cast<uintptr_t>(pointer) - stack.m_BlockStart;
}
bool InBlock(const StackAllocator& stack, const void* pointer) { return Offset(stack, pointer) < stack.GetBlockSize(); }

// Everything an observer can read of a stack, positions relative to its block.
std::string Describe(const StackAllocator& stack)
{
    return "used " + std::to_string(stack.UsedBytes()) + " count " + std::to_string(stack.AllocationCount()) +
           " overhead " + std::to_string(stack.OverheadBytes()) + " peak " + std::to_string(stack.PeakUsedBytes()) +
           " overflow " + std::to_string(stack.OverflowBytesInUse()) + " peak overflow " +
           std::to_string(stack.PeakOverflowBytes()) + " top " + std::to_string(stack.m_Top - stack.m_BlockStart) +
           (stack.IsEmpty() ? " empty" : "");
}

// Runs `body` on a thread of its own whose stack slot holds `stack`.
template <class Body>
void OnThreadWithStack(StackAllocator& stack, Body body)
{
    std::thread([&] {
        StackTop* before = tThreadStackTop;
        tThreadStackTop = &stack;
        body();
        tThreadStackTop = before;
    }).join();
}
}

// Each step runs through the inline path on one stack (falling back to the stack's own code where
// the inline path declines, as the entry points do) and through the stack's own code on another:
// pointers and every statistic must agree after every step.
TEST(StackTop, TheInlinePathKeepsEveryStatisticAndTheLayout)
{
    std::vector<Case> cases = {
        {"pairs that empty the stack", 64 * kKB, {Alloc(16), Free(0), Alloc(32), Free(2), Alloc(64), Free(4)}},
        // Out of line, which makes it one byte.
        {"a size of 0 is one byte", 64 * kKB, {Alloc(0, false), Alloc(0, false), Alloc(16), Free(2), Free(1), Free(0)}},
        {"freed out of order, then popped through the freed one",
         64 * kKB,
         {Alloc(100), Alloc(200), Alloc(300), Free(1, false), Free(2, false), Free(0)}},
        {"the bottom freed first", 64 * kKB, {Alloc(40), Alloc(50), Free(0, false), Free(1, false)}},
        {"a request past the block's end overflows",
         512,
         {Alloc(200), Alloc(200), Alloc(200, false), Free(2, false), Free(1), Free(0)}},
        {"an exact fit after the header", 64 * kKB, {Alloc(64 * kKB - 16), Free(0)}},
        {"one byte past it", 64 * kKB, {Alloc(64 * kKB - 15, false), Free(0, false)}},
        {"the overflow freed under a live block",
         1 * kKB,
         {Alloc(100), Alloc(4 * kKB, false), Alloc(50), Free(2), Free(1, false), Free(0)}},
        // An inline free takes the totals from the freed allocation's header: what happens below
        // it after it was made must reach that header.
        {"freed out of order under two live ones, the top one freed inline",
         64 * kKB,
         {Alloc(100), Alloc(200), Alloc(300), Alloc(400), Free(1, false), Free(3), Free(2, false), Free(0)}},
        {"the bottom freed out of order under three",
         64 * kKB,
         {Alloc(16), Alloc(32), Alloc(48), Alloc(64), Free(0, false), Free(3), Free(2), Free(1, false)}},
        {"one below shrunk in place, then the top freed inline",
         64 * kKB,
         {Alloc(100), Alloc(200), Alloc(300), Resize(1, 50), Free(2), Free(3), Free(0)}},
        {"the last grown and shrunk in place, then freed inline",
         64 * kKB,
         {Alloc(100), Alloc(200), Resize(1, 900), Resize(2, 10), Free(3), Free(0)}},
        {"freed out of order with an overflow between",
         1 * kKB,
         {Alloc(100), Alloc(200), Alloc(4 * kKB, false), Alloc(50), Alloc(60), Free(1, false), Free(4), Free(3, false),
          Free(2, false), Free(0)}},
    };
    // A batch, as the benchmark makes them.
    Case batch{"a batch freed in reverse", 64 * kKB, {}};
    for (int i = 0; i < 32; ++i)
        batch.steps.push_back(Alloc(16 + 16 * (i % 4)));
    for (int i = 31; i >= 0; --i)
        batch.steps.push_back(Free(i));
    cases.push_back(batch);

    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        StackAllocator fast(test.blockSize, "fast");
        StackAllocator reference(test.blockSize, "reference");
        fast.SetInlinePathOpen(true);
        std::vector<void*> fastPointers;
        std::vector<void*> referencePointers;
        OnThreadWithStack(fast, [&] {
            for (size_t i = 0; i < test.steps.size(); ++i)
            {
                const Step& step = test.steps[i];
                SCOPED_TRACE("step " + std::to_string(i));
                bool servedInline;
                if (step.freeStep < 0)
                {
                    void* pointer = AllocateOnThreadStack(step.size);
                    servedInline = pointer != nullptr;
                    if (pointer == nullptr)
                        pointer = fast.Allocate(step.size != 0 ? step.size : 1, 16);
                    void* expected = reference.Allocate(step.size != 0 ? step.size : 1, 16);
                    ASSERT_NE(pointer, nullptr);
                    ASSERT_NE(expected, nullptr);
                    EXPECT_TRUE(IsAligned(pointer, 16));
                    ASSERT_EQ(InBlock(fast, pointer), InBlock(reference, expected));
                    if (InBlock(fast, pointer))
                    {
                        EXPECT_EQ(Offset(fast, pointer), Offset(reference, expected));
                        EXPECT_LE(Offset(fast, pointer) + step.size, fast.GetBlockSize());
                    }
                    FillPattern(pointer, step.size, static_cast<uint8_t>(i));
                    fastPointers.push_back(pointer);
                    referencePointers.push_back(expected);
                }
                else if (step.size != 0)
                {
                    void* pointer = fast.Reallocate(fastPointers[static_cast<size_t>(step.freeStep)], step.size, 16);
                    void* expected =
                        reference.Reallocate(referencePointers[static_cast<size_t>(step.freeStep)], step.size, 16);
                    ASSERT_NE(pointer, nullptr);
                    ASSERT_NE(expected, nullptr);
                    EXPECT_EQ(Offset(fast, pointer), Offset(reference, expected));
                    servedInline = false;
                    FillPattern(pointer, step.size, static_cast<uint8_t>(i));
                    fastPointers.push_back(pointer);
                    referencePointers.push_back(expected);
                }
                else
                {
                    void* pointer = fastPointers[static_cast<size_t>(step.freeStep)];
                    EXPECT_TRUE(HasPattern(pointer, test.steps[static_cast<size_t>(step.freeStep)].size,
                                           static_cast<uint8_t>(step.freeStep)));
                    servedInline = FreeOnThreadStack(pointer);
                    if (!servedInline)
                    {
                        EXPECT_TRUE(fast.DeallocateIfOwned(pointer));
                    }
                    EXPECT_TRUE(reference.DeallocateIfOwned(referencePointers[static_cast<size_t>(step.freeStep)]));
                    fastPointers.push_back(nullptr);
                    referencePointers.push_back(nullptr);
                }
                EXPECT_EQ(servedInline, step.inlineServes);
                EXPECT_EQ(Describe(fast), Describe(reference));
            }
        });
        EXPECT_TRUE(fast.IsEmpty());
        EXPECT_EQ(fast.OverflowBytesInUse(), 0u);
    }
}

// Requests the inline path must leave alone, whatever room the block has.
TEST(StackTop, TheInlinePathDeclinesWhatItCannotServe)
{
    StackAllocator stack(64 * kKB, "test");
    stack.SetInlinePathOpen(true);
    OnThreadWithStack(stack, [&] {
        const std::string empty = Describe(stack);
        for (size_t size : {size_t(0), size_t(0x80000000u), size_t(-1), size_t(-16), 64 * kKB})
        {
            SCOPED_TRACE(size);
            EXPECT_EQ(AllocateOnThreadStack(size), nullptr);
            EXPECT_EQ(Describe(stack), empty);
        }
        // Null, and a pointer that is not the last allocation, are the out-of-line free's.
        void* first = AllocateOnThreadStack(10);
        void* second = AllocateOnThreadStack(10);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        const std::string two = Describe(stack);
        EXPECT_FALSE(FreeOnThreadStack(nullptr));
        EXPECT_FALSE(FreeOnThreadStack(first));
        EXPECT_FALSE(FreeOnThreadStack(static_cast<char*>(second) + 1));
        EXPECT_EQ(Describe(stack), two);

        // A closed stack is served only out of line, and keeps its state.
        stack.SetInlinePathOpen(false);
        EXPECT_EQ(AllocateOnThreadStack(10), nullptr);
        EXPECT_FALSE(FreeOnThreadStack(second));
        EXPECT_EQ(Describe(stack), two);
        stack.SetInlinePathOpen(true);
        EXPECT_TRUE(FreeOnThreadStack(second));
        EXPECT_TRUE(FreeOnThreadStack(first));
        EXPECT_TRUE(stack.IsEmpty());
    });
    // A thread without a stack has nothing inline.
    std::thread([] {
        EXPECT_EQ(AllocateOnThreadStack(10), nullptr);
        int local = 0;
        EXPECT_FALSE(FreeOnThreadStack(&local));
    }).join();
}

// The inline path follows the block when it is replaced, and stays closed on a closed stack.
TEST(StackTop, ANewBlockKeepsTheInlinePathOpenOrClosed)
{
    for (bool open : {true, false})
    {
        SCOPED_TRACE(open);
        StackAllocator stack(64 * kKB, "test");
        stack.SetInlinePathOpen(open);
        OnThreadWithStack(stack, [&] {
            void* big = stack.Allocate(100 * kKB, 16);
            ASSERT_NE(big, nullptr);
            stack.Deallocate(big);
            stack.EndFrame(false);
            ASSERT_GT(stack.GetBlockSize(), 100 * kKB);
            void* again = AllocateOnThreadStack(100 * kKB);
            EXPECT_EQ(again != nullptr, open);
            if (again != nullptr)
            {
                EXPECT_TRUE(InBlock(stack, again));
                EXPECT_TRUE(FreeOnThreadStack(again));
            }
            ASSERT_TRUE(stack.ResizeBlock(4 * kKB));
            EXPECT_EQ(AllocateOnThreadStack(8 * kKB), nullptr);
            void* small = AllocateOnThreadStack(1 * kKB);
            EXPECT_EQ(small != nullptr, open);
            if (small != nullptr)
            {
                EXPECT_TRUE(FreeOnThreadStack(small));
            }
            EXPECT_TRUE(stack.IsEmpty());
        });
    }
}

// Each allocation lands where the Part's rule puts it: after the end of the one below (the block
// start when there is none), its header, then the user pointer at its alignment. Inline requests
// and out-of-line ones of every alignment mix on one stack, with frees of the last ones between,
// so a top kept wrongly rounded (or not rounded where the inline path counts on it) shows up as
// a moved pointer.
TEST(StackTop, EveryAllocationStartsAtTheEndOfTheOneBelow)
{
    StackAllocator stack(64 * kKB, "test");
    stack.SetInlinePathOpen(true);
    OnThreadWithStack(stack, [&] {
        struct Live
        {
            char* pointer;
            size_t size;
        };
        std::vector<Live> live;
        const size_t sizes[] = {1, 7, 15, 16, 17, 31, 33, 100};
        const size_t alignments[] = {1, 2, 4, 8, 16, 16, 16, 32, 64};
        uint32_t seed = 12345;
        auto next = [&seed](uint32_t range) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % range;
        };
        size_t inlineServed = 0;
        for (int step = 0; step < 3000; ++step)
        {
            SCOPED_TRACE("step " + std::to_string(step));
            if (!live.empty() && (live.size() > 150 || next(3) == 0))
            {
                // Frees of the last allocation, inline and out of line by turns.
                void* last = live.back().pointer;
                live.pop_back();
                if (step % 2 == 0)
                {
                    ASSERT_TRUE(FreeOnThreadStack(last));
                }
                else
                {
                    stack.Deallocate(last);
                }
            }
            else
            {
                const size_t size = sizes[next(8)];
                const size_t alignment = alignments[next(9)];
                const uintptr_t end = live.empty() ? stack.m_BlockStart
                                                   : reinterpret_cast<uintptr_t>(live.back().pointer) + live.back().size;
                const uintptr_t expected =
                    StackTop::AlignUp(end + StackTop::AlignUp(StackTop::kHeaderSize, alignment), alignment);
                void* pointer = alignment == 16 ? AllocateOnThreadStack(size) : stack.Allocate(size, alignment);
                inlineServed += alignment == 16;
                ASSERT_NE(pointer, nullptr);
                EXPECT_EQ(reinterpret_cast<uintptr_t>(pointer), expected)
                    << "size " << size << " alignment " << alignment;
                live.push_back({static_cast<char*>(pointer), size});
            }
            size_t used = 0;
            for (const Live& entry : live)
                used += entry.size;
            ASSERT_EQ(stack.UsedBytes(), used);
            ASSERT_EQ(stack.AllocationCount(), live.size());
        }
        EXPECT_GT(inlineServed, 500u);
        while (!live.empty())
        {
            stack.Deallocate(live.back().pointer);
            live.pop_back();
        }
        EXPECT_TRUE(stack.IsEmpty());
        EXPECT_EQ(stack.UsedBytes(), 0u);
    });
}
