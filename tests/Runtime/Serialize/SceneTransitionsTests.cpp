#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Transform/Transform.h"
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
