#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "FakePlayerScripting.h"
#include "FieldMapTransfer.h"
#include "SettingsTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Player/RuntimeInitializeOnLoadManager.h"

namespace RuntimeInitializeOnLoadManagerTestsFile
{
using namespace playertest;

namespace
{
typedef RuntimeInitializeOnLoadManager::ClassInfo ClassInfo;
typedef RuntimeInitializeOnLoadManager::ClassMethodInfo ClassMethodInfo;

class RuntimeInitializeOnLoadManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = ProduceManager<RuntimeInitializeOnLoadManager>();
        ASSERT_NE(nullptr, manager);
        // Assembly 0 the engine's, 1 the game's; namespace 0 "OrvexEngine", 1 "" (global).
        manager->GetAssemblyNames() = {"OrvexEngine.dll", "Game.dll"};
        manager->GetNamespaceNames() = {"OrvexEngine", ""};
        ClassInfo engineClass;
        engineClass.assemblyNameIndex = 0;
        engineClass.namespaceIndex = 0;
        engineClass.className = "Display";
        engineClass.isOrvexClass = true;
        ClassInfo gameClass;
        gameClass.assemblyNameIndex = 1;
        gameClass.namespaceIndex = 1;
        gameClass.className = "GameBoot";
        ClassInfo missingClass;
        missingClass.assemblyNameIndex = 1;
        missingClass.namespaceIndex = 1;
        missingClass.className = "Missing";
        manager->GetClassInfos() = {engineClass, gameClass, missingClass};
        manager->GetClassMethodInfos() = {
            {0, "InitDisplays", 0}, {1, "Early", -100}, {1, "Late", 100}, {2, "Never", 0},
        };
        scripting.AddClass("OrvexEngine", "Display");
        scripting.AddClass("", "GameBoot");
    }
    void TearDown() override { DestroySingleObject(manager); }

    FakePlayerScripting scripting;
    RuntimeInitializeOnLoadManager* manager = nullptr;
};

TEST_F(RuntimeInitializeOnLoadManagerTest, ListsRunInOrderEngineListFirst)
{
    struct Case
    {
        std::vector<int32_t> engineOrder;
        std::vector<int32_t> gameOrder;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {{}, {}, {}},
        {{0}, {1, 2}, {"OrvexEngine.Display::InitDisplays", ".GameBoot::Early", ".GameBoot::Late"}},
        // The game's list as stored, whatever the order numbers say.
        {{}, {2, 1}, {".GameBoot::Late", ".GameBoot::Early"}},
        // The engine's entry runs first even when the game's has the lower order number.
        {{0}, {1}, {"OrvexEngine.Display::InitDisplays", ".GameBoot::Early"}},
        // The same method twice runs twice; a class nobody defines is skipped.
        {{0}, {1, 3, 1}, {"OrvexEngine.Display::InitDisplays", ".GameBoot::Early", ".GameBoot::Early"}},
    };
    for (const Case& c : cases)
    {
        manager->GetOrvexMethodExecutionOrders() = c.engineOrder;
        manager->GetMethodExecutionOrders() = c.gameOrder;
        scripting.calls.clear();
        manager->ExecuteInitializeOnLoad();
        EXPECT_EQ(c.calls, scripting.calls);
    }
}

TEST_F(RuntimeInitializeOnLoadManagerTest, ClassesAreLookedUpByNamespaceAndNameWithTheAssemblyPassedAlong)
{
    manager->GetOrvexMethodExecutionOrders() = {0};
    manager->GetMethodExecutionOrders() = {3};
    manager->ExecuteInitializeOnLoad();
    const std::vector<std::string> expected = {"OrvexEngine.dll:OrvexEngine.Display",
                                               "Game.dll:.Missing"};
    EXPECT_EQ(expected, scripting.lookups);
}

TEST_F(RuntimeInitializeOnLoadManagerTest, IndexesOutsideTheTablesAreSkipped)
{
    ClassInfo broken;
    broken.namespaceIndex = 7;
    broken.className = "GameBoot";
    manager->GetClassInfos().push_back(broken);
    manager->GetClassMethodInfos().push_back({9, "BadClass", 0});
    manager->GetClassMethodInfos().push_back({3, "BadNamespace", 0});
    manager->GetMethodExecutionOrders() = {-1, 100, 4, 5, 1};
    manager->ExecuteInitializeOnLoad();
    const std::vector<std::string> expected = {".GameBoot::Early"};
    EXPECT_EQ(expected, scripting.calls);
}

TEST_F(RuntimeInitializeOnLoadManagerTest, NothingRunsWithoutAScriptingHost)
{
    manager->GetOrvexMethodExecutionOrders() = {0};
    SetPlayerScriptingServices(nullptr);
    manager->ExecuteInitializeOnLoad();
    SetPlayerScriptingServices(&scripting);
    EXPECT_TRUE(scripting.calls.empty());
}

TEST_F(RuntimeInitializeOnLoadManagerTest, EmptyManagerStreamsSixCounts)
{
    RuntimeInitializeOnLoadManager* empty = ProduceManager<RuntimeInitializeOnLoadManager>();
    EXPECT_EQ(std::vector<uint8_t>(24, 0), WriteStream(*empty));
    DestroySingleObject(empty);
}

TEST_F(RuntimeInitializeOnLoadManagerTest, StreamRoundTripAndStoredLayout)
{
    manager->GetOrvexMethodExecutionOrders() = {0};
    manager->GetMethodExecutionOrders() = {2, 1};
    const FieldMap written = DumpFields(*manager);
    const std::vector<uint8_t> bytes = WriteStream(*manager);

    RuntimeInitializeOnLoadManager* copy = ProduceManager<RuntimeInitializeOnLoadManager>();
    ASSERT_TRUE(ReadStream(*copy, bytes));
    EXPECT_EQ(written, DumpFields(*copy));
    EXPECT_EQ("InitDisplays", DumpFields(*copy).at("m_ClassMethodInfos[0].m_MethodName"));
    EXPECT_EQ("1", DumpFields(*copy).at("m_ClassInfos[0].m_IsOrvexClass"));
    DestroySingleObject(copy);

    // A class record: two ints, the name, two ints, the flag padded to 4.
    RuntimeInitializeOnLoadManager* single = ProduceManager<RuntimeInitializeOnLoadManager>();
    ClassInfo info;
    info.className = "Ab";
    info.isOrvexClass = true;
    single->GetClassInfos() = {info};
    const std::vector<uint8_t> one = WriteStream(*single);
    EXPECT_EQ(24u + 8u + 8u + 8u + 4u, one.size());
    EXPECT_EQ(1, one[8 + 4 + 24]);
    DestroySingleObject(single);
}

TEST_F(RuntimeInitializeOnLoadManagerTest, TypeTreeAtVersion1)
{
    const std::vector<std::string> expected = {
        "m_AssemblyNames:vector",           "m_NamespaceNames:vector",
        "m_ClassInfos:vector",              "m_ClassMethodInfos:vector",
        "m_OrvexMethodExecutionOrders:vector", "m_MethodExecutionOrders:vector",
    };
    EXPECT_EQ(expected, TopLevelFields(*manager));
    EXPECT_EQ(1, RootVersion(*manager));
    TypeTree tree;
    GenerateTypeTree(*manager, tree, 0);
    const std::vector<std::pair<const char*, const char*>> nodes = {
        {"m_ClassInfos.Array.data", "ClassInfo"},
        {"m_ClassInfos.Array.data.m_ClassName", "string"},
        {"m_ClassInfos.Array.data.m_IsOrvexClass", "bool"},
        {"m_ClassMethodInfos.Array.data", "ClassMethodInfo"},
        {"m_ClassMethodInfos.Array.data.m_OrderNumber", "int"},
    };
    for (const auto& [path, type] : nodes)
    {
        TypeTreeIterator found = FindInTypeTree(tree.Root(), path);
        ASSERT_FALSE(found.IsNull()) << path;
        EXPECT_STREQ(type, found.GetType()) << path;
    }
}
} // namespace
} // namespace RuntimeInitializeOnLoadManagerTestsFile
