#include <gtest/gtest.h>
#include "tests/TestSupport/ConsoleCapture.h"
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>
#include "Runtime/Core/Containers/HandleAllocator.h"

namespace
{
uint32_t IndexOf(uint32_t handle) { return handle & 0xFFFFFFu; }
uint32_t VersionOf(uint32_t handle) { return handle >> 24; }

}

TEST(HandleAllocator, FreshHandlesHaveVersionOneAndNeverIndexZero)
{
    HandleAllocator handles(kMemDefault);
    for (uint32_t i = 1; i <= 5; ++i)
    {
        uint32_t h = handles.Allocate();
        EXPECT_EQ(IndexOf(h), i);
        EXPECT_EQ(VersionOf(h), 1u);
        EXPECT_TRUE(handles.IsValid(h));
    }
    EXPECT_EQ(handles.AllocateIndex(), 6u);
    EXPECT_FALSE(handles.IsValid(0));
    EXPECT_FALSE(handles.IsValid(0x00FFFFFFu));
    EXPECT_FALSE(handles.IsValid(7 | 1u << 24));  // past the table
    EXPECT_FALSE(handles.IsValid(0xFFFFFFFFu));
}

TEST(HandleAllocator, FreedHandleIsInvalidAndItsIndexComesBackOneVersionHigher)
{
    HandleAllocator handles(kMemDefault);
    uint32_t a = handles.Allocate();
    uint32_t b = handles.Allocate();
    handles.Free(a);
    EXPECT_FALSE(handles.IsValid(a));
    EXPECT_TRUE(handles.IsValid(b));
    uint32_t c = handles.Allocate();
    EXPECT_EQ(IndexOf(c), IndexOf(a));
    EXPECT_EQ(VersionOf(c), VersionOf(a) + 1);
    EXPECT_FALSE(handles.IsValid(a));
    EXPECT_TRUE(handles.IsValid(c));
}

TEST(HandleAllocator, FreeListIsLastInFirstOut)
{
    HandleAllocator handles(kMemDefault);
    std::vector<uint32_t> h;
    for (int i = 0; i < 4; ++i)
        h.push_back(handles.Allocate());
    handles.Free(h[1]);
    handles.Free(h[3]);
    EXPECT_EQ(IndexOf(handles.Allocate()), IndexOf(h[3]));
    EXPECT_EQ(IndexOf(handles.Allocate()), IndexOf(h[1]));
    EXPECT_EQ(IndexOf(handles.Allocate()), 5u);
}

TEST(HandleAllocator, BareIndexFreesTheSlot)
{
    HandleAllocator handles(kMemDefault);
    uint32_t index = handles.AllocateIndex();
    uint32_t handle = handles.Allocate();
    handles.Free(index);
    uint32_t again = handles.Allocate();
    EXPECT_EQ(IndexOf(again), index);
    EXPECT_EQ(VersionOf(again), 2u);
    EXPECT_TRUE(handles.IsValid(handle));
}

TEST(HandleAllocator, StaleOrForeignFreesAreRefused)
{
    HandleAllocator handles(kMemDefault);
    uint32_t a = handles.Allocate();
    handles.Free(a);
    uint32_t b = handles.Allocate();  // same index, next version
    ASSERT_EQ(IndexOf(b), IndexOf(a));

    struct Case
    {
        const char* name;
        uint32_t value;
    };
    std::vector<Case> cases = {
        {"stale handle", a},
        {"index zero", 0},
        {"index past the table", 50},
        {"free slot by index", 0},  // filled in below
    };
    uint32_t spare = handles.Allocate();
    handles.Free(spare);
    cases[3].value = IndexOf(spare);
    for (const Case& c : cases)
    {
        std::string log = CaptureLog([&] { handles.Free(c.value); });
        EXPECT_NE(log.find("HandleAllocator"), std::string::npos) << c.name;
        EXPECT_TRUE(handles.IsValid(b)) << c.name;
    }
    // The free list was left alone: the spare slot comes back once, then a new slot.
    EXPECT_EQ(IndexOf(handles.Allocate()), IndexOf(spare));
    EXPECT_EQ(IndexOf(handles.Allocate()), IndexOf(spare) + 1);
}

TEST(HandleAllocator, FreeAllReleasesEveryHandleInUse)
{
    HandleAllocator handles(kMemDefault);
    std::vector<uint32_t> h;
    for (int i = 0; i < 5; ++i)
        h.push_back(handles.Allocate());
    handles.Free(h[2]);
    handles.FreeAll();
    for (uint32_t x : h)
        EXPECT_FALSE(handles.IsValid(x));
    // Pushed in ascending order, so the highest index comes back first.
    std::vector<uint32_t> indices;
    for (int i = 0; i < 6; ++i)
        indices.push_back(IndexOf(handles.Allocate()));
    EXPECT_EQ(indices, (std::vector<uint32_t>{5, 4, 2, 1, 3, 6}));
}

TEST(HandleAllocator, VersionsNeverWrapBackToAnOldHandle)
{
    HandleAllocator handles(kMemDefault);
    uint32_t first = handles.Allocate();
    const uint32_t index = IndexOf(first);
    std::set<uint32_t> handedOut = {first};
    uint32_t current = first;
    for (int reuse = 0; reuse < 300; ++reuse)
    {
        handles.Free(current);
        current = handles.Allocate();
        EXPECT_TRUE(handedOut.insert(current).second) << "handle handed out twice after " << reuse + 1 << " reuses";
        for (uint32_t old : handedOut)
        {
            if (old != current)
            {
                ASSERT_FALSE(handles.IsValid(old)) << "after " << reuse + 1 << " reuses";
            }
        }
    }
    // Versions 1..255 of the slot were used once each; then it was retired.
    uint32_t onIndex = 0;
    for (uint32_t h : handedOut)
        onIndex += IndexOf(h) == index;
    EXPECT_EQ(onIndex, 255u);
    EXPECT_FALSE(handles.IsValid(first));
    EXPECT_FALSE(handles.IsValid(index | 255u << 24));
    EXPECT_FALSE(handles.IsValid(index));
}

TEST(HandleAllocator, FreeAllRetiresSlotsAtTheLastVersion)
{
    HandleAllocator handles(kMemDefault);
    uint32_t h = handles.Allocate();
    for (int i = 0; i < 254; ++i)
    {
        handles.Free(h);
        h = handles.Allocate();
    }
    ASSERT_EQ(VersionOf(h), 255u);
    uint32_t other = handles.Allocate();
    handles.FreeAll();
    EXPECT_FALSE(handles.IsValid(h));
    EXPECT_EQ(IndexOf(handles.Allocate()), IndexOf(other));
    EXPECT_EQ(IndexOf(handles.Allocate()), IndexOf(other) + 1);
}

TEST(HandleAllocator, ExhaustedIndexSpaceAnswersZero)
{
    HandleAllocator handles(kMemDefault);
    uint32_t last = 0;
    for (uint32_t i = 1; i <= 0xFFFFFEu; ++i)
        last = handles.AllocateIndex();
    ASSERT_EQ(last, 0xFFFFFEu);
    uint32_t result = 1;
    std::string log = CaptureLog([&] { result = handles.Allocate(); });
    EXPECT_EQ(result, 0u);
    EXPECT_NE(log.find("HandleAllocator"), std::string::npos);
    handles.Free(0xFFFFFEu);
    EXPECT_EQ(handles.AllocateIndex(), 0xFFFFFEu);
}
