#include <gtest/gtest.h>
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> gCalls;

struct Tag
{
    const char* name;
    StaticInitCleanupRegistry* registry = nullptr;
    Tag* nested = nullptr; // registered from inside this tag's init
    int nestedOrder = 0;
};

void RecordInit(void* userData)
{
    Tag* tag = static_cast<Tag*>(userData);
    gCalls.push_back(std::string("init ") + tag->name);
    if (tag->nested != nullptr)
        tag->registry->Register(&RecordInit, nullptr, tag->nestedOrder, tag->nested);
}

void RecordCleanup(void* userData)
{
    gCalls.push_back(std::string("cleanup ") + static_cast<Tag*>(userData)->name);
}

class StaticInitCleanupRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gCalls.clear();
        registry = std::make_unique<StaticInitCleanupRegistry>();
    }
    std::unique_ptr<StaticInitCleanupRegistry> registry;
};

struct OrderCase
{
    std::vector<int> orders;
    std::vector<std::string> expectedInits; // names are the registration index
};

TEST_F(StaticInitCleanupRegistryTest, InitsRunInAscendingOrderEqualOrdersKeepRegistrationOrder)
{
    const std::vector<OrderCase> cases = {
        {{5, 1, 3}, {"init 1", "init 2", "init 0"}},
        {{0, 0, 0}, {"init 0", "init 1", "init 2"}},
        {{2, -7, 2, 1}, {"init 1", "init 3", "init 0", "init 2"}},
        {{}, {}},
    };
    for (const OrderCase& c : cases)
    {
        SetUp();
        std::vector<std::string> names;
        std::vector<Tag> tags(c.orders.size());
        for (size_t i = 0; i < c.orders.size(); ++i)
            names.push_back(std::to_string(i));
        for (size_t i = 0; i < c.orders.size(); ++i)
        {
            tags[i].name = names[i].c_str();
            EXPECT_EQ(static_cast<int>(i) + 1,
                      registry->Register(&RecordInit, &RecordCleanup, c.orders[i], &tags[i]));
        }
        registry->ExecuteInitializations();
        EXPECT_EQ(c.expectedInits, gCalls);

        // Cleanups walk the sorted table backwards: the reverse of the inits.
        gCalls.clear();
        registry->ExecuteCleanups();
        std::vector<std::string> expectedCleanups;
        for (auto it = c.expectedInits.rbegin(); it != c.expectedInits.rend(); ++it)
            expectedCleanups.push_back("cleanup " + it->substr(5));
        EXPECT_EQ(expectedCleanups, gCalls);
    }
}

TEST_F(StaticInitCleanupRegistryTest, InitRegisteredDuringThePassRunsInThatPassAfterTheSortedOnes)
{
    Tag late{"late"};
    Tag lateLate{"lateLate"};
    Tag first{"first"};
    Tag second{"second", registry.get(), &late, -100};
    late.registry = registry.get();
    late.nested = &lateLate;
    late.nestedOrder = -200;
    Tag third{"third"};
    registry->Register(&RecordInit, &RecordCleanup, 3, &third);
    registry->Register(&RecordInit, &RecordCleanup, 2, &second);
    registry->Register(&RecordInit, &RecordCleanup, 1, &first);

    registry->ExecuteInitializations();
    // Lower orders than everything, yet run last: the sort is over when they arrive.
    EXPECT_EQ(
        (std::vector<std::string>{"init first", "init second", "init third", "init late", "init lateLate"}),
        gCalls);
    EXPECT_EQ(5, registry->GetCount());
}

TEST_F(StaticInitCleanupRegistryTest, ASecondPassRunsOnlyNewEntriesAndKeepsCleanupTheReverseOfCreation)
{
    Tag a{"a"}, b{"b"}, c{"c"}, d{"d"};
    registry->Register(&RecordInit, &RecordCleanup, 5, &a);
    registry->Register(&RecordInit, &RecordCleanup, 1, &b);
    registry->ExecuteInitializations();
    registry->Register(&RecordInit, &RecordCleanup, 9, &c);
    registry->Register(&RecordInit, &RecordCleanup, -9, &d);
    registry->ExecuteInitializations();
    EXPECT_EQ((std::vector<std::string>{"init b", "init a", "init d", "init c"}), gCalls);

    gCalls.clear();
    registry->ExecuteCleanups();
    EXPECT_EQ((std::vector<std::string>{"cleanup c", "cleanup d", "cleanup a", "cleanup b"}), gCalls);
}

TEST_F(StaticInitCleanupRegistryTest, MissingInitOrCleanupIsSkipped)
{
    Tag initOnly{"initOnly"}, cleanupOnly{"cleanupOnly"}, neither{"neither"};
    registry->Register(&RecordInit, nullptr, 0, &initOnly);
    registry->Register(nullptr, &RecordCleanup, 1, &cleanupOnly);
    registry->Register(nullptr, nullptr, 2, &neither);
    registry->ExecuteInitializations();
    registry->ExecuteCleanups();
    EXPECT_EQ((std::vector<std::string>{"init initOnly", "cleanup cleanupOnly"}), gCalls);
}

int StderrConsole(int, const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
    return 0;
}

TEST_F(StaticInitCleanupRegistryTest, The351stRegistrationStopsTheProgram)
{
    for (int i = 0; i < StaticInitCleanupRegistry::kMaxEntries; ++i)
        EXPECT_EQ(i + 1, registry->Register(nullptr, nullptr, i, nullptr));
    EXPECT_EQ(350, registry->GetCount());
    EXPECT_DEATH(
        {
            SetConsoleOverride(&StderrConsole);
            registry->Register(nullptr, nullptr, 0, nullptr);
        },
        "Too many static init/cleanup registrations: the table holds 350 entries");
}

// The process-wide registry: the test entry starts the runtime, which runs it.
int gGlobalInitCalls = 0;
void CountGlobalInit(void*)
{
    ++gGlobalInitCalls;
}
StaticInitCleanupRegistration gGlobalRegistration(&CountGlobalInit, nullptr, 12345);

TEST(StaticInitCleanup, RegistrationsOfStaticObjectsRunOnceAtRuntimeStart)
{
    EXPECT_EQ(1, gGlobalInitCalls);
    ExecuteStaticInitializations();
    EXPECT_EQ(1, gGlobalInitCalls);
}
} // namespace
