#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "ObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/GameManagerLoading.h"
#include "Runtime/Core/BaseClasses/LoadedObjectQueuesInterface.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace GameManagerLoadingTestsFile
{
using namespace objecttest;

namespace
{
const char* const kMainData = "mainData";

class ManagerLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        saved = GetManagerTable();
        Reset();
    }
    void TearDown() override
    {
        Reset();
        GetManagerTable() = saved;
    }
    // No stored files, no managers, no slot expecting a class.
    void Reset()
    {
        persistentManager.reset();
        dynamic_array<Object*> managers;
        Object::FindObjectsOfType(ClassID(GameManager), &managers, false);
        for (Object* manager : managers)
            DestroySingleObject(manager);
        ManagerTable& table = GetManagerTable();
        for (int i = 0; i < kManagerCount; ++i)
        {
            table.managers[i] = nullptr;
            table.expectedClassIDs[i] = -1;
        }
    }

    void Expect(int index, int classID) { GetManagerTable().expectedClassIDs[index] = classID; }
    FakePersistentManager& Files()
    {
        if (!persistentManager)
            persistentManager = std::make_unique<FakePersistentManager>();
        return *persistentManager;
    }
    // The seven managers start-up needs first, each of its own class.
    void ExpectPreloadedManagers()
    {
        Expect(kPlayerSettings, TestGlobalManagerA::kClassID);
        Expect(kInputManager, TestGlobalManagerB::kClassID);
        Expect(kBuildSettings, TestGlobalManagerC::kClassID);
        Expect(kGraphicsSettings, TestGlobalManagerD::kClassID);
        Expect(kQualitySettings, TestGlobalManagerE::kClassID);
        Expect(kRuntimeInitializeOnLoadManager, TestGlobalManagerF::kClassID);
        Expect(kCloudWebServicesManager, TestGlobalManagerG::kClassID);
    }
    void StoreAllPreloadedManagersBut(int skippedClassID)
    {
        int64_t pathID = 1;
        for (int classID : {260, 261, 262, 263, 264, 265, 266})
        {
            if (classID != skippedClassID)
                Files().AddStoredObject(kMainData, pathID, classID);
            ++pathID;
        }
    }
    int LiveCount(int classID) { return Object::FindObjectsOfType(classID, nullptr, false); }

    ManagerTable saved;
    std::unique_ptr<FakePersistentManager> persistentManager;
};
} // namespace

TEST_F(ManagerLoadingTest, PreloadStopsAtTheFirstManagerTheFileLacks)
{
    ExpectPreloadedManagers();
    StoreAllPreloadedManagersBut(TestGlobalManagerB::kClassID);
    // Objects of other classes, also ones whose stored class ID is outside the class table.
    Files().AddStoredObject(kMainData, 20, TestObject::kClassID);
    Files().AddStoredObject(kMainData, 21, 5000);
    Files().AddStoredObject(kMainData, 22, -3);

    EXPECT_EQ("Could..... not preload global game manager #1   i=1", PreloadGlobalManagers(kMainData));
    ASSERT_NE(nullptr, ManagerByIndex(kPlayerSettings));
    EXPECT_EQ(TestGlobalManagerA::kClassID, ManagerByIndex(kPlayerSettings)->GetClassID());
    EXPECT_GT(ManagerByIndex(kPlayerSettings)->GetInstanceID(), 0);
    EXPECT_TRUE(ManagerByIndex(kPlayerSettings)->IsPersistent());
    EXPECT_EQ(nullptr, ManagerByIndex(kInputManager));
    // The list stops there.
    EXPECT_EQ(nullptr, ManagerByIndex(kBuildSettings));
    EXPECT_EQ(0, persistentManager->lockDepth);
    EXPECT_EQ(1, persistentManager->lockCalls);
}

TEST_F(ManagerLoadingTest, PreloadReportsThePositionInItsList)
{
    struct Case
    {
        int missingClassID;
        std::string error;
    };
    const Case cases[] = {
        {TestGlobalManagerA::kClassID, "Could..... not preload global game manager #0   i=0"},
        {TestGlobalManagerC::kClassID, "Could..... not preload global game manager #10   i=2"},
        {TestGlobalManagerD::kClassID, "Could..... not preload global game manager #6   i=3"},
        {TestGlobalManagerG::kClassID, "Could..... not preload global game manager #18   i=6"},
        {0, ""},
    };
    for (const Case& c : cases)
    {
        Reset();
        ExpectPreloadedManagers();
        StoreAllPreloadedManagersBut(c.missingClassID);
        EXPECT_EQ(c.error, PreloadGlobalManagers(kMainData)) << c.missingClassID;
    }
}

TEST_F(ManagerLoadingTest, PreloadFillsTheSevenSlotsWithTheStoredManagers)
{
    ExpectPreloadedManagers();
    StoreAllPreloadedManagersBut(0);
    EXPECT_EQ("", PreloadGlobalManagers(kMainData));
    const int slots[] = {kPlayerSettings,         kInputManager,    kBuildSettings,
                         kGraphicsSettings,       kQualitySettings, kRuntimeInitializeOnLoadManager,
                         kCloudWebServicesManager};
    for (int slot : slots)
    {
        Object* manager = ManagerByIndex(slot);
        ASSERT_NE(nullptr, manager) << slot;
        EXPECT_EQ(GetManagerTable().expectedClassIDs[slot], manager->GetClassID());
        EXPECT_GT(manager->GetInstanceID(), 0);
    }
    EXPECT_EQ(7u, persistentManager->loaded.size());
}

TEST_F(ManagerLoadingTest, PreloadWithoutStoredFilesFailsAtTheFirstSlot)
{
    ExpectPreloadedManagers();
    EXPECT_EQ("Could..... not preload global game manager #0   i=0", PreloadGlobalManagers(kMainData));
    // A file the persistent manager cannot open holds nothing either.
    Files();
    EXPECT_EQ("Could..... not preload global game manager #0   i=0", PreloadGlobalManagers("missing"));
}

TEST_F(ManagerLoadingTest, PreloadSkipsSlotsWhoseClassIsNotInTheBuild)
{
    ExpectPreloadedManagers();
    StoreAllPreloadedManagersBut(0);
    // Such a slot stays empty; the managers after it are still preloaded.
    Expect(kPlayerSettings, -1);
    EXPECT_EQ("", PreloadGlobalManagers(kMainData));
    EXPECT_EQ(nullptr, OptionalManagerByIndex(kPlayerSettings));
    ASSERT_NE(nullptr, ManagerByIndex(kInputManager));
    EXPECT_EQ(TestGlobalManagerB::kClassID, ManagerByIndex(kInputManager)->GetClassID());
}

TEST_F(ManagerLoadingTest, MissingManagerIsCreatedFromCode)
{
    Expect(kPlayerSettings, TestGlobalManagerA::kClassID);
    Expect(kInputManager, TestGlobalManagerB::kClassID);
    Expect(kTagManager, TestGlobalManagerC::kClassID);
    Files().AddStoredObject(kMainData, 1, TestGlobalManagerA::kClassID);
    Files().AddStoredObject(kMainData, 2, TestGlobalManagerB::kClassID);

    LogCapture log;
    EXPECT_EQ("", PlayerLoadGlobalManagers(kMainData));
    EXPECT_EQ("Loading manager failed, creating from code 262\n", log.console);
    EXPECT_TRUE(log.messages.empty());

    auto* created = dynamic_cast<TestGlobalManagerC*>(ManagerByIndex(kTagManager));
    ASSERT_NE(nullptr, created);
    EXPECT_LT(created->GetInstanceID(), 0);
    EXPECT_EQ(kMemBaseObject, created->GetMemoryLabel());
    EXPECT_EQ("Reset;AfterLoad0;SetName TestGlobalManagerC;", created->calls);
    ASSERT_NE(nullptr, ManagerByIndex(kInputManager));
    EXPECT_GT(ManagerByIndex(kInputManager)->GetInstanceID(), 0);
    for (int slot = kAudioManager; slot < kManagerCount; ++slot)
        EXPECT_EQ(nullptr, ManagerByIndex(slot)) << slot;

    // Success raises the identifier floors.
    EXPECT_EQ(1, persistentManager->reserveCalls);
    Object* next = ProduceTestObject();
    EXPECT_LE(next->GetInstanceID(), -10002);
    DestroySingleObject(next);
}

TEST_F(ManagerLoadingTest, ValidationNamesMissingAndDuplicatedManagers)
{
    Expect(kPlayerSettings, TestGlobalManagerA::kClassID);
    Expect(kAudioManager, kTestAbstractGlobalManagerID);
    Expect(kTimeManager, TestGlobalManagerE::kClassID);
    Files().AddStoredObject(kMainData, 1, TestGlobalManagerA::kClassID);
    Files().AddStoredObject(kMainData, 2, TestGlobalManagerE::kClassID);
    Object* extraTimeManager = ProduceTestObject(TestGlobalManagerE::kClassID);
    ASSERT_NE(nullptr, extraTimeManager);

    LogCapture log;
    EXPECT_EQ("PlayerLoadGlobalManagers:  Missing TestAbstractGlobalManager Too many instances of "
              "TestGlobalManagerE\n",
              PlayerLoadGlobalManagers(kMainData));
    EXPECT_EQ("Loading manager failed, creating from code 269\n", log.console);
    EXPECT_EQ(nullptr, ManagerByIndex(kAudioManager));
    EXPECT_EQ(nullptr, ManagerByIndex(kTimeManager));
    ASSERT_NE(nullptr, ManagerByIndex(kPlayerSettings));
    EXPECT_EQ(2, LiveCount(TestGlobalManagerE::kClassID));
    EXPECT_EQ(0, persistentManager->reserveCalls);
}

TEST_F(ManagerLoadingTest, LevelSlotsAreCheckedWithoutMessages)
{
    Expect(kPlayerSettings, TestGlobalManagerA::kClassID);
    Expect(kRenderSettings, TestLevelManagerA::kClassID);
    Expect(kLightmapSettings, TestLevelManagerB::kClassID);
    Object* renderSettings = ProduceTestObject(TestLevelManagerA::kClassID);
    ProduceTestObject(TestLevelManagerB::kClassID);
    ProduceTestObject(TestLevelManagerB::kClassID);

    LogCapture log;
    EXPECT_EQ("", PlayerLoadGlobalManagers(kMainData));
    // No stored files: the global one is created from code.
    EXPECT_EQ("Loading manager failed, creating from code 260\n", log.console);
    EXPECT_EQ(renderSettings, ManagerByIndex(kRenderSettings));
    EXPECT_EQ(nullptr, ManagerByIndex(kLightmapSettings));
    ASSERT_NE(nullptr, ManagerByIndex(kPlayerSettings));
    EXPECT_LT(ManagerByIndex(kPlayerSettings)->GetInstanceID(), 0);
}

TEST_F(ManagerLoadingTest, SlotsOfClassesNotInTheBuildStayEmpty)
{
    Expect(kPlayerSettings, TestGlobalManagerA::kClassID);
    Object* stray = ProduceTestObject(TestGlobalManagerB::kClassID);
    for (int slot :
         {kNetworkManager, kMasterServerInterface, kNavMeshAreas, kSceneSettings, kNavMeshSettings})
        SetManagerByIndex(slot, stray);

    LogCapture log;
    EXPECT_EQ("", PlayerLoadGlobalManagers(kMainData));
    for (int slot :
         {kNetworkManager, kMasterServerInterface, kNavMeshAreas, kSceneSettings, kNavMeshSettings})
        EXPECT_EQ(nullptr, ManagerByIndex(slot)) << slot;
    EXPECT_EQ("Loading manager failed, creating from code 260\n", log.console);
    EXPECT_TRUE(log.messages.empty());
}

namespace
{
class RecordingQueues : public LoadedObjectQueuesInterface
{
public:
    void AwakeQueue(int queueIndex, AfterLoadMode loadMode) override
    {
        calls.push_back("awake " + std::to_string(queueIndex) + " " +
                        std::to_string(static_cast<int>(loadMode)));
    }
    void FreeQueue(int queueIndex) override { calls.push_back("free " + std::to_string(queueIndex)); }
    std::vector<std::string> calls;
};
} // namespace

TEST_F(ManagerLoadingTest, RegisterLoadedGameManagersFillsTheTable)
{
    Expect(kPlayerSettings, TestGlobalManagerA::kClassID);
    Expect(kInputManager, TestGlobalManagerB::kClassID);
    Expect(kTagManager, TestGlobalManagerC::kClassID);
    Expect(kRenderSettings, TestLevelManagerA::kClassID);
    Object* playerSettings = ProduceTestObject(TestGlobalManagerA::kClassID);
    Object* renderSettings = ProduceTestObject(TestLevelManagerA::kClassID);
    Object* tagA = ProduceTestObject(TestGlobalManagerC::kClassID);
    Object* tagB = ProduceTestObject(TestGlobalManagerC::kClassID);
    Object* lower = std::less<Object*>()(tagA, tagB) ? tagA : tagB;
    // A slot whose class is not in the build is cleared.
    SetManagerByIndex(kNetworkManager, playerSettings);

    RecordingQueues queues;
    LogCapture log;
    RegisterLoadedGameManagers(queues);
    EXPECT_EQ((std::vector<std::string>{"awake 0 3", "free 0"}), queues.calls);
    EXPECT_EQ(playerSettings, ManagerByIndex(kPlayerSettings));
    EXPECT_EQ(renderSettings, ManagerByIndex(kRenderSettings));
    EXPECT_EQ(lower, ManagerByIndex(kTagManager));
    EXPECT_EQ(nullptr, ManagerByIndex(kNetworkManager));
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("Multiple managers are loaded of type: TestGlobalManagerC", log.messages[0]);
    EXPECT_EQ(kLogModeError, log.modes[0]);

    auto* created = dynamic_cast<TestGlobalManagerB*>(ManagerByIndex(kInputManager));
    ASSERT_NE(nullptr, created);
    EXPECT_EQ("Reset;AfterLoad0;SetName TestGlobalManagerB;", created->calls);
}

TEST_F(ManagerLoadingTest, LevelManagersAreCollectedAndDestroyed)
{
    Object* global = ProduceTestObject(TestGlobalManagerA::kClassID);
    Object* level = ProduceTestObject(TestLevelManagerA::kClassID);
    Object* kept = ProduceTestObject(TestKeptLevelManager::kClassID);
    SetManagerByIndex(kPlayerSettings, global);
    SetManagerByIndex(kRenderSettings, level);
    SetManagerByIndex(kLightmapSettings, kept);

    dynamic_array<InstanceID> all;
    all.push_back(1);
    CollectLevelManagerIDs(all, false);
    EXPECT_EQ((std::vector<InstanceID>{1, level->GetInstanceID(), kept->GetInstanceID()}),
              std::vector<InstanceID>(all.begin(), all.end()));
    dynamic_array<InstanceID> collected;
    CollectLevelManagerIDs(collected, true);
    EXPECT_EQ((std::vector<InstanceID>{level->GetInstanceID()}),
              std::vector<InstanceID>(collected.begin(), collected.end()));

    const InstanceID levelID = level->GetInstanceID();
    DestroyLevelManagers();
    EXPECT_EQ(nullptr, ManagerByIndex(kRenderSettings));
    EXPECT_EQ(nullptr, ManagerByIndex(kLightmapSettings));
    EXPECT_EQ(nullptr, Object::IDToPointer(levelID));
    EXPECT_EQ(global, ManagerByIndex(kPlayerSettings));
    // Nothing left to destroy.
    DestroyLevelManagers();
    EXPECT_EQ(global, ManagerByIndex(kPlayerSettings));
}
} // namespace GameManagerLoadingTestsFile
