#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"

namespace
{
std::vector<std::string> gCalls;
CallbackArray<GlobalCallback>* gRunning = nullptr;

void First() { gCalls.push_back("first"); }
void Second() { gCalls.push_back("second"); }
void Third() { gCalls.push_back("third"); }
// Registers Third while the list runs, and takes Second out.
void Rearranging()
{
    gCalls.push_back("rearranging");
    gRunning->Unregister(Second);
    gRunning->Register(Third);
}

class GlobalCallbacksTest : public ::testing::Test
{
protected:
    void SetUp() override { gCalls.clear(); }
    CallbackArray<GlobalCallback> list;
};
} // namespace

TEST_F(GlobalCallbacksTest, RunsTheSetSlotsInSlotOrder)
{
    EXPECT_TRUE(list.Register(Second));
    EXPECT_TRUE(list.Register(First));
    list.Unregister(Second);
    // The freed slot is the first empty one again.
    EXPECT_TRUE(list.Register(Third));
    list.Invoke();
    EXPECT_EQ((std::vector<std::string>{"third", "first"}), gCalls);
}

TEST_F(GlobalCallbacksTest, AFullListTakesNothingMore)
{
    for (int i = 0; i < CallbackArray<GlobalCallback>::kSlotCount; ++i)
        ASSERT_TRUE(list.Register(First));
    EXPECT_FALSE(list.Register(Second));
    list.Invoke();
    EXPECT_EQ(size_t(CallbackArray<GlobalCallback>::kSlotCount), gCalls.size());
    // Unregistering clears every slot holding the function.
    list.Unregister(First);
    gCalls.clear();
    list.Invoke();
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(GlobalCallbacksTest, ChangesMadeWhileRunningCountForTheRestOfTheRun)
{
    list.Register(Rearranging);
    list.Register(Second);
    gRunning = &list;
    list.Invoke();
    gRunning = nullptr;
    // Second was cleared before its turn; Third took the slot Second had.
    EXPECT_EQ((std::vector<std::string>{"rearranging", "third"}), gCalls);
}

namespace
{
int gRegistrations = 0;
int gInitializeCalls = 0;
void* gInitializeArgument = reinterpret_cast<void*>(1);
ModuleCallbackTable* gRegisteredTable = nullptr;

void ModuleInitialize(void* argument)
{
    ++gInitializeCalls;
    gInitializeArgument = argument;
}
void TableRegistration(ModuleCallbackTable& table)
{
    gRegisteredTable = &table;
}
void RegisterTestModule(ModuleCallbackTable& table)
{
    ++gRegistrations;
    table.initialize.Register(ModuleInitialize);
    table.registration.Register(TableRegistration);
}
} // namespace

TEST(ModuleCallbackTable, ModulesRegisterOnceAndTheTableIsKept)
{
    gRegistrations = 0;
    gInitializeCalls = 0;
    ModuleCallbackTable table;
    AddModuleRegistration(RegisterTestModule);
    InitializeModules(table);
    InitializeModules(table);
    // Every later table of this process must not meet the test module.
    RemoveModuleRegistration(RegisterTestModule);
    EXPECT_EQ(1, gRegistrations);
    EXPECT_TRUE(table.initialized);
    EXPECT_EQ(&table, gRegisteredTable);
    table.initialize.Invoke(nullptr);
    EXPECT_EQ(1, gInitializeCalls);
    EXPECT_EQ(nullptr, gInitializeArgument);
    EXPECT_EQ(&GetModuleCallbackTable(), &GetModuleCallbackTable());

    ModuleCallbackTable later;
    InitializeModules(later);
    EXPECT_EQ(1, gRegistrations);
}
