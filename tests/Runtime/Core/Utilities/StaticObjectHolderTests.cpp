#include <gtest/gtest.h>
#include "Runtime/Core/Utilities/StaticObjectHolder.h"
#include <cstdint>
#include <cstring>

namespace
{
int gLiveObjects = 0;

struct alignas(8) Counted
{
    Counted() { ++gLiveObjects; }
    ~Counted() { --gLiveObjects; }
    int value = 42;
};

// Holders registered with the process-wide registry must live for the whole run.
constinit StaticObjectHolder<Counted> gEager(kMemUtility, 16);
constinit StaticObjectHolder<Counted> gLazy(kMemUtility, 64);
constinit StaticObjectHolder<Counted> gNamed(kMemUtility, 16);

TEST(StaticObjectHolder, EagerInitCreatesAtOnceAndDestroyFreesIt)
{
    const int before = gLiveObjects;
    StaticObjectHolder<Counted>::Init(&gEager, "Eager", "Tests", false, 0);
    ASSERT_NE(nullptr, gEager.Get());
    EXPECT_EQ(42, gEager.Get()->value);
    EXPECT_EQ(before + 1, gLiveObjects);

    StaticObjectHolder<Counted>::Destroy(&gEager);
    EXPECT_EQ(nullptr, gEager.Get());
    EXPECT_EQ(before, gLiveObjects);
    // A second destroy (the registry's cleanup at shutdown) finds nothing to free.
    StaticObjectHolder<Counted>::Destroy(&gEager);
    EXPECT_EQ(before, gLiveObjects);
}

TEST(StaticObjectHolder, LazyInitLeavesCreationToTheInitPassUnderItsAlignment)
{
    StaticObjectHolder<Counted>::Init(&gLazy, "Lazy", "Tests", true, 0);
    EXPECT_EQ(nullptr, gLazy.Get());
    ExecuteStaticInitializations();
    ASSERT_NE(nullptr, gLazy.Get());
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(gLazy.Get()) % 64);

    // Create-if-missing keeps the existing object.
    Counted* existing = gLazy.Get();
    StaticObjectHolder<Counted>::CreateIfMissing(&gLazy);
    EXPECT_EQ(existing, gLazy.Get());
    StaticObjectHolder<Counted>::Destroy(&gLazy);
}

TEST(StaticObjectHolder, NamesAreCutTo31Characters)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"LogMessages", "LogMessages"},
        {"", ""},
        {nullptr, ""},
        {"0123456789012345678901234567890", "0123456789012345678901234567890"},
        {"0123456789012345678901234567890123456789", "0123456789012345678901234567890"},
    };
    for (const Case& c : cases)
    {
        // Init registers the holder for the run's cleanup, so it must be a long-lived one.
        StaticObjectHolder<Counted>::Init(&gNamed, c.name, c.name, true, 0);
        EXPECT_STREQ(c.expected, gNamed.GetName());
        EXPECT_STREQ(c.expected, gNamed.GetArea());
        EXPECT_EQ(kMemUtility, gNamed.GetLabel());
        EXPECT_EQ(16, gNamed.GetAlignment());
    }
}
} // namespace
