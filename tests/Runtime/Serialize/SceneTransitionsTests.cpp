#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/EngineHooks.h"
#include "Runtime/Serialize/LoadedObjectQueues.h"
#include "Runtime/Serialize/SceneTransitions.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"

using Orvex::GameObject;

namespace
{
std::vector<std::string> gEvents;

void AfterUnload() { gEvents.push_back("after unload"); }
void BeforeAwake(const std::string& name, LoadedObjectQueuesInterface&, int mode)
{
    gEvents.push_back("before awake " + name + " " + std::to_string(mode));
}
void AfterAwake(const std::string& name, LoadedObjectQueuesInterface&, int mode)
{
    gEvents.push_back("after awake " + name + " " + std::to_string(mode));
}

class SceneTransitionsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { serializetest::SetUpSerializeTestClasses(); }
    void SetUp() override { gEvents.clear(); }
    void TearDown() override
    {
        for (InstanceID id : m_Made)
        {
            if (Object* object = Object::IDToPointer(id))
            {
                if (object->IsDerivedFrom(ClassID(GameObject)))
                    DestroyObjectImmediate(object);
            }
        }
        GetGlobalCallbacks().afterSceneUnload.Unregister(AfterUnload);
        GetGlobalCallbacks().sceneLoadedBeforeAwake.Unregister(BeforeAwake);
        GetGlobalCallbacks().sceneLoadedAfterAwake.Unregister(AfterAwake);
    }

    GameObject& Make(const char* name, GameObject* parent = nullptr)
    {
        GameObject& gameObject = CreateGameObjectWithComponents(name, "Transform", nullptr);
        if (parent != nullptr)
            gameObject.GetTransformPtr()->SetParent(parent->GetTransformPtr());
        m_Made.push_back(gameObject.GetInstanceID());
        return gameObject;
    }

    static bool Alive(const GameObject& gameObject, InstanceID id) { return Object::IDToPointer(id) == &gameObject; }

    std::vector<InstanceID> m_Made;
};
} // namespace

TEST_F(SceneTransitionsTest, UnloadKeepsProtectedAndPersistentObjectsAndTakesChildrenWithTheirRoots)
{
    GameObject& root = Make("Root");
    GameObject& child = Make("Child", &root);
    GameObject& grandChild = Make("GrandChild", &child);
    GameObject& kept = Make("Kept");
    kept.SetHideFlags(4);
    GameObject& stored = Make("Stored");
    stored.SetIsPersistent(true);
    const InstanceID rootID = root.GetInstanceID(), childID = child.GetInstanceID(),
                     grandChildID = grandChild.GetInstanceID(), keptID = kept.GetInstanceID(),
                     storedID = stored.GetInstanceID();

    dynamic_array<InstanceID> unkept(kMemTempAlloc);
    CollectUnkeptGameObjects(unkept);
    EXPECT_NE(std::find(unkept.begin(), unkept.end(), grandChildID), unkept.end());
    EXPECT_EQ(std::find(unkept.begin(), unkept.end(), keptID), unkept.end());
    EXPECT_EQ(std::find(unkept.begin(), unkept.end(), storedID), unkept.end());

    GetGlobalCallbacks().afterSceneUnload.Register(AfterUnload);
    const std::string log = CaptureLog([] { UnloadSceneObjects(); });

    EXPECT_EQ(nullptr, Object::IDToPointer(rootID));
    EXPECT_EQ(nullptr, Object::IDToPointer(childID));
    EXPECT_EQ(nullptr, Object::IDToPointer(grandChildID));
    EXPECT_TRUE(Alive(kept, keptID));
    EXPECT_TRUE(Alive(stored, storedID));
    EXPECT_EQ(4, kept.GetHideFlags());
    EXPECT_EQ(std::vector<std::string>{"after unload"}, gEvents);
    EXPECT_EQ(0u, log.find("UnloadTime: ")) << log;
    EXPECT_NE(std::string::npos, log.find(" ms\n")) << log;
    stored.SetIsPersistent(false);
}

TEST_F(SceneTransitionsTest, SceneCallbacksFrameTheAwakeOfTheLoadedObjects)
{
    GetGlobalCallbacks().sceneLoadedBeforeAwake.Register(BeforeAwake);
    GetGlobalCallbacks().sceneLoadedAfterAwake.Register(AfterAwake);
    LoadedObjectQueues queues;
    AwakeLoadedObjects("level0", queues, 1);
    EXPECT_EQ((std::vector<std::string>{"before awake level0 1", "after awake level0 1"}), gEvents);
}

namespace
{
// Stands in the physics manager's slot.
class RecordingPhysicsManager : public Object
{
public:
    RecordingPhysicsManager() : Object(kMemBaseObject) {}
    void AfterLoad(AfterLoadMode mode) override
    {
        gEvents.push_back("physics after load " + std::to_string(int(mode)));
    }
};

void RecordDeviceInvalidation()
{
    gEvents.push_back("device state invalidated");
}

RecordingPhysicsManager* gPhysics = nullptr;

// The manager table is rebuilt from the loaded managers before the awake; the physics
// manager joins it as if it had been loaded.
void AfterAwakeWithPhysics(const std::string& name, LoadedObjectQueuesInterface& queues, int mode)
{
    AfterAwake(name, queues, mode);
    SetManagerByIndex(kPhysicsManager, gPhysics);
}
} // namespace

// Once a level's or the main data's objects are awake, the physics manager catches up with
// the loaded settings; after a level the device also forgets its cached state.
TEST_F(SceneTransitionsTest, LoadedObjectsAreFollowedByThePhysicsManagerAndTheDevice)
{
    RecordingPhysicsManager physics;
    gPhysics = &physics;
    Object* savedPhysics = OptionalManagerByIndex(kPhysicsManager);
    EngineHooks& hooks = GetEngineHooks();
    const EngineHooks savedHooks = hooks;
    hooks.invalidateGraphicsDeviceState = RecordDeviceInvalidation;
    GetGlobalCallbacks().sceneLoadedAfterAwake.Register(AfterAwakeWithPhysics);
    const struct
    {
        const char* step;
        void (*run)(LoadedObjectQueues&);
        std::vector<std::string> expected;
    } cases[] = {
        {"main data",
         [](LoadedObjectQueues& queues) { AwakeMainData(queues); },
         {"after awake mainData 2", "physics after load 0"}},
        {"level",
         [](LoadedObjectQueues& queues) { AwakeLevelObjects("level1", queues); },
         {"after awake level1 0", "device state invalidated", "physics after load 0"}},
    };
    for (const auto& c : cases)
    {
        gEvents.clear();
        LoadedObjectQueues queues;
        c.run(queues);
        EXPECT_EQ(c.expected, gEvents) << c.step;
    }
    GetGlobalCallbacks().sceneLoadedAfterAwake.Unregister(AfterAwakeWithPhysics);
    hooks = savedHooks;
    SetManagerByIndex(kPhysicsManager, savedPhysics);
    gPhysics = nullptr;
}
