#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include "Runtime/Core/BaseClasses/StaticPool.h"
#include "Runtime/Core/Containers/MemoryPool.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

namespace
{
// Pools registered with the process-wide registry must live for the whole run.
constinit StaticPool gNowPool(kMemPoolAlloc, 24, 4096);
constinit StaticPool gStartupPool(kMemPoolAlloc, 16, 8192);
constinit StaticPool gNamedPool(kMemPoolAlloc, 8, 4096);
} // namespace

TEST(StaticPool, ModeZeroCreatesThePoolAtOnce)
{
    StaticPool::Init(&gNowPool, "Area", "Now", StaticPool::kCreateNow, 0);
    ASSERT_NE(nullptr, gNowPool.Get());
    EXPECT_EQ(24, gNowPool.Get()->GetBlockSize());
    EXPECT_EQ(4096, gNowPool.Get()->GetBubbleSize());
    void* block = gNowPool.Get()->Allocate();
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % 8);
    gNowPool.Get()->Deallocate(block);

    StaticPool::Destroy(&gNowPool);
    EXPECT_EQ(nullptr, gNowPool.Get());
    // The registry's cleanup at shutdown finds nothing left to free.
    StaticPool::Destroy(&gNowPool);
    EXPECT_EQ(nullptr, gNowPool.Get());
}

TEST(StaticPool, ModeOneLeavesCreationToTheStartUpPass)
{
    StaticPool::Init(&gStartupPool, "Area", "Startup", StaticPool::kCreateOnStartup, 0);
    EXPECT_EQ(nullptr, gStartupPool.Get());
    ExecuteStaticInitializations();
    ASSERT_NE(nullptr, gStartupPool.Get());
    EXPECT_EQ(8192, gStartupPool.Get()->GetBubbleSize());
    MemoryPool* existing = gStartupPool.Get();
    StaticPool::CreateIfMissing(&gStartupPool);
    EXPECT_EQ(existing, gStartupPool.Get());
    StaticPool::Destroy(&gStartupPool);
    EXPECT_EQ(nullptr, gStartupPool.Get());
}

TEST(StaticPool, RecordKeepsNamesLabelAlignmentAndMode)
{
    struct Case
    {
        const char* area;
        const char* name;
        const char* expectedArea;
        const char* expectedName;
    };
    const Case cases[] = {
        {"BaseObject", "EventManager", "BaseObject", "EventManager"},
        {nullptr, nullptr, "", ""},
        {"0123456789012345678901234567890123", "abcdefghijklmnopqrstuvwxyzABCDEFG",
         "0123456789012345678901234567890", "abcdefghijklmnopqrstuvwxyzABCDE"},
    };
    for (const Case& c : cases)
    {
        StaticPool::Init(&gNamedPool, c.area, c.name, StaticPool::kCreateNow, 0);
        EXPECT_STREQ(c.expectedArea, gNamedPool.GetAreaName());
        EXPECT_STREQ(c.expectedName, gNamedPool.GetObjectName());
        StaticPool::Destroy(&gNamedPool);
    }
    EXPECT_EQ(kMemPoolAlloc, gNamedPool.GetLabel());
    EXPECT_EQ(16, gNamedPool.GetAlignment());
    EXPECT_EQ(StaticPool::kCreateNow, gNamedPool.GetMode());
}
