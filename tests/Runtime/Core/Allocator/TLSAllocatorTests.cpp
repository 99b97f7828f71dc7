#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Allocator/TLSAllocator.h"
#include "tests/Runtime/Core/Allocator/AllocatorTestSupport.h"

TEST(TLSAllocator, ASecondInstanceLogsItsErrorAndStillWorks)
{
    ConsoleCapture capture;
    TLSAllocator<StackAllocator> second("second");
    std::string output = capture.Stop();
    EXPECT_EQ(CountOccurrences(output, "Only one instance of the TLS allocator is allowed because of TLS implementation"),
              1);

    // The main thread's stack serves the second instance too.
    StackAllocator* stack = GetMemoryManager().GetThreadStackAllocator();
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(second.GetCurrentAllocator(), stack);
    void* pointer = second.Allocate(64, 16);
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(second.Owns(pointer));
    EXPECT_TRUE(stack->Owns(pointer));
    EXPECT_EQ(second.SizeOf(pointer), 64u);
    EXPECT_TRUE(second.DeallocateIfOwned(pointer));
    EXPECT_FALSE(stack->Owns(pointer));
}

TEST(TLSAllocator, AThreadWithoutAStackIsServedNothing)
{
    BaseAllocator* temp = GetMemoryManager().GetThreadTempAllocator();
    ASSERT_NE(temp, nullptr);
    EXPECT_STREQ(temp->GetName(), "ALLOC_TEMP_THREAD");
    void* mainPointer = temp->Allocate(32, 16);
    ASSERT_NE(mainPointer, nullptr);
    std::thread([temp, mainPointer] {
        EXPECT_FALSE(temp->IsActive());
        EXPECT_EQ(temp->Allocate(32, 16), nullptr);
        EXPECT_EQ(temp->Reallocate(nullptr, 32, 16), nullptr);
        EXPECT_FALSE(temp->Owns(mainPointer));
        EXPECT_FALSE(temp->DeallocateIfOwned(mainPointer));
        temp->Deallocate(mainPointer);
    }).join();
    EXPECT_TRUE(temp->Owns(mainPointer));
    temp->Deallocate(mainPointer);
    EXPECT_FALSE(temp->Owns(mainPointer));
}

TEST(TLSAllocator, StatisticsAddUpTheAttachedStacks)
{
    MemoryManager& manager = GetMemoryManager();
    BaseAllocator* temp = manager.GetThreadTempAllocator();
    size_t mainReserved = manager.GetThreadStackAllocator()->ReservedBytes();
    EXPECT_EQ(temp->ReservedBytes(), mainReserved);

    void* mainPointer = temp->Allocate(1000, 16);
    std::atomic<int> step{0};
    std::thread worker([&] {
        manager.AttachThread(0);
        void* pointer = AllocateWithLabel(500, kMemTempAlloc, 16, __FILE__, __LINE__);
        step = 1;
        while (step != 2)
            std::this_thread::yield();
        FreeWithLabel(pointer, kMemTempAlloc);
        manager.DetachThread();
    });
    while (step != 1)
        std::this_thread::yield();
    EXPECT_EQ(temp->ReservedBytes(), mainReserved + 65536);
    EXPECT_EQ(temp->UsedBytes(), 1500u);
    EXPECT_EQ(temp->OverheadBytes(), 2 * StackAllocator::kHeaderSize);
    step = 2;
    worker.join();
    EXPECT_EQ(temp->ReservedBytes(), mainReserved);
    EXPECT_EQ(temp->UsedBytes(), 1000u);
    temp->Deallocate(mainPointer);
}

// Only the stacks the table counts are opened to the inline entry points, since shutdown closes
// only those; closing them sends their TempAlloc out of line.
TEST(TLSAllocator, OnlyCountedStacksServeInlineUntilClosed)
{
    ConsoleCapture capture;
    TLSAllocator<StackAllocator> second("second");
    capture.Stop();
    std::thread([&second] {
        std::vector<StackAllocator*> stacks;
        for (int i = 0; i <= TLSAllocator<StackAllocator>::kMaxThreads; ++i)
        {
            StackAllocator* stack = ORVEX_NEW(StackAllocator, kMemManager)(4096, "test");
            second.AttachThread(stack);
            stacks.push_back(stack);
        }
        // The last one found the table full.
        for (size_t i = 0; i < stacks.size(); ++i)
        {
            bool counted = i < static_cast<size_t>(TLSAllocator<StackAllocator>::kMaxThreads);
            tThreadStackTop = stacks[i];
            void* pointer = AllocateOnThreadStack(64);
            EXPECT_EQ(pointer != nullptr, counted) << i;
            if (pointer == nullptr)
                pointer = second.Allocate(64, 16);
            ASSERT_NE(pointer, nullptr);
            EXPECT_TRUE(stacks[i]->Owns(pointer));
            EXPECT_EQ(FreeOnThreadStack(pointer), counted);
            if (!counted)
            {
                EXPECT_TRUE(second.DeallocateIfOwned(pointer));
            }
            EXPECT_TRUE(stacks[i]->IsEmpty());
        }
        second.CloseInlinePaths();
        for (StackAllocator* stack : stacks)
        {
            tThreadStackTop = stack;
            EXPECT_EQ(AllocateOnThreadStack(64), nullptr);
            // Still the thread's stack out of line.
            void* pointer = second.Allocate(64, 16);
            EXPECT_TRUE(stack->Owns(pointer));
            EXPECT_FALSE(FreeOnThreadStack(pointer));
            EXPECT_TRUE(second.DeallocateIfOwned(pointer));
        }
        for (StackAllocator* stack : stacks)
        {
            tThreadStackTop = stack;
            second.DetachThread();
        }
        EXPECT_EQ(TLSAllocator<StackAllocator>::GetCurrentAllocator(), nullptr);
    }).join();
    EXPECT_EQ(second.UsedBytes(), 0u);
    EXPECT_EQ(second.ReservedBytes(), 0u);
}
