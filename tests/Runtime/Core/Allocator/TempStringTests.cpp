#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/STLAllocator.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Allocator/TempString.h"

TEST(TempString, TakesItsStorageFromTheThreadStack)
{
    StackAllocator* stack = GetMemoryManager().GetThreadStackAllocator();
    ASSERT_NE(stack, nullptr);
    ASSERT_TRUE(stack->IsEmpty());
    {
        TempString text("a text long enough to leave the small-string buffer behind");
        EXPECT_TRUE(stack->Owns(text.data()));
        for (int i = 0; i < 100; ++i)
            text += " and more";
        EXPECT_TRUE(stack->Owns(text.data()));
        EXPECT_EQ(text.substr(0, 6), "a text");
        EXPECT_EQ(text.size(), 58u + 100 * 9);
        TempString copy = text;
        EXPECT_EQ(copy, text);
        EXPECT_TRUE(stack->Owns(copy.data()));
    }
    EXPECT_TRUE(stack->IsEmpty());
}

TEST(TempString, OnAThreadWithoutAStackItUsesDefault)
{
    std::thread([] {
        TempString text(200, 'x');
        BaseAllocator* owner = GetMemoryManager().FindOwningAllocator(text.data());
        ASSERT_NE(owner, nullptr);
        EXPECT_STREQ(owner->GetName(), "ALLOC_DEFAULT");
    }).join();
}

TEST(STLAllocator, ContainersUnderALabel)
{
    std::vector<int, STLAllocator<int, kMemTexture>> values;
    for (int i = 0; i < 1000; ++i)
        values.push_back(i);
    BaseAllocator* owner = GetMemoryManager().FindOwningAllocator(values.data());
    ASSERT_NE(owner, nullptr);
    EXPECT_STREQ(owner->GetName(), "ALLOC_GFX");
    EXPECT_EQ(values[999], 999);
    struct alignas(64) Wide
    {
        char bytes[64];
    };
    std::vector<Wide, STLAllocator<Wide, kMemDefault>> wide(3);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide.data()) % 64, 0u);
}
