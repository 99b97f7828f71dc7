#include <gtest/gtest.h>
#include <string>
#include "ObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"

namespace ManagerTableTestsFile
{
using namespace objecttest;

namespace
{
class ManagerTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        saved = GetManagerTable();
    }
    void TearDown() override { GetManagerTable() = saved; }
    ManagerTable saved;
};
} // namespace

TEST_F(ManagerTableTest, SlotsStoreAndAnswerTheirManagers)
{
    Object* manager = ProduceTestObject(TestGlobalManagerA::kClassID);
    for (int index = 0; index < kManagerCount; ++index)
    {
        SetManagerByIndex(index, manager);
        EXPECT_EQ(manager, ManagerByIndex(index));
        EXPECT_EQ(manager, OptionalManagerByIndex(index));
        EXPECT_TRUE(IsManagerPresent(index));
        EXPECT_EQ(manager, GetManagerTable().managers[index]);
        SetManagerByIndex(index, nullptr);
        EXPECT_EQ(nullptr, ManagerByIndex(index));
        EXPECT_FALSE(IsManagerPresent(index));
    }
    DestroySingleObject(manager);
}

TEST_F(ManagerTableTest, ExpectedClassIDsComeFromTheClassNames)
{
    const char* const names[kManagerCount] = {
        "PlayerSettings",
        "InputManager",
        "TagManager",
        "AudioManager",
        "ScriptMapper",
        "MonoManager",
        "GraphicsSettings",
        "TimeManager",
        "DelayedCallManager",
        "PhysicsManager",
        "BuildSettings",
        "QualitySettings",
        "ResourceManager",
        "NetworkManager",
        "MasterServerInterface",
        "NavMeshAreas",
        "Physics2DSettings",
        "RuntimeInitializeOnLoadManager",
        "CloudWebServicesManager",
        "SceneSettings",
        "RenderSettings",
        "HaloManager",
        "LightmapSettings",
        "NavMeshSettings",
    };
    RegisterTableRows({ClassID(ScriptMapper), ClassID(HaloManager)});
    SetupManagerClassIDs();
    const ManagerTable& table = GetManagerTable();
    EXPECT_EQ(ClassID(ScriptMapper), table.expectedClassIDs[kScriptMapper]);
    EXPECT_EQ(ClassID(HaloManager), table.expectedClassIDs[kHaloManager]);
    // Classes the player does not have.
    for (int index :
         {kNetworkManager, kMasterServerInterface, kNavMeshAreas, kSceneSettings, kNavMeshSettings})
        EXPECT_EQ(-1, table.expectedClassIDs[index]) << index;
    for (int index = 0; index < kManagerCount; ++index)
    {
        const int expected = table.expectedClassIDs[index];
        if (expected == -1)
            EXPECT_EQ(nullptr, Object::ClassIDToRTTI(Object::StringToClassID(names[index])));
        else
            EXPECT_STREQ(names[index], Object::ClassIDToString(expected));
    }
}
} // namespace ManagerTableTestsFile
