#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <string>
#include <vector>
#include "../BaseClasses/ObjectTestSupport.h"
#include "GameObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Core/Transform/Transform.h"
#include "tests/TestSupport/ConsoleCapture.h"

using gameobjecttest::Events;
using gameobjecttest::RecorderComponent;
using Orvex::Component;
using Orvex::GameObject;
using ::testing::HasSubstr;

namespace
{
const char* const kTwice =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
const char* const kGameObjectActivating = "Cannot destroy GameObject while it is being activated or deactivated.";

class FakeTime : public TimeSourceInterface
{
public:
    double GetFrameTime() const override { return frameTime; }
    double GetFixedTime() const override { return fixedTime; }
    double GetCurTime() const override { return frameTime; }
    int GetFrameCount() const override { return 0; }
    double frameTime = 0.0;
    double fixedTime = 0.0;
};

bool Alive(InstanceID id)
{
    return Object::IDToPointer(id) != nullptr;
}

class DestroyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gameobjecttest::SetUpGameObjectClasses();
        SetTimeSource(&time);
        Object* manager = Object::Produce(ClassID(DelayedCallManager), 0, kMemManager, ObjectCreationMode::Default);
        ASSERT_NE(nullptr, manager);
        SetManagerByIndex(kDelayedCallManager, manager);
    }
    void TearDown() override
    {
        SetDisableImmediateDestruction(false);
        // Survivors go root first, each with its hierarchy.
        for (InstanceID id : m_Objects)
        {
            GameObject* go = static_cast<GameObject*>(Object::IDToPointer(id));
            if (go != nullptr && go->GetTransformPtr()->GetParent() == nullptr)
                DestroyGameObjectHierarchy(*go);
        }
        for (InstanceID id : m_Objects)
            EXPECT_FALSE(Alive(id));
        DestroySingleObject(ManagerByIndex(kDelayedCallManager));
        SetManagerByIndex(kDelayedCallManager, nullptr);
        SetTimeSource(nullptr);
        Events().clear();
    }

    GameObject& Make(const char* name, GameObject* parent = nullptr, bool recorder = false)
    {
        GameObject& go = gameobjecttest::NewGameObject(name);
        m_Objects.push_back(go.GetInstanceID());
        if (recorder)
        {
            std::string error;
            EXPECT_NE(nullptr, AddComponentByName(go, "RecorderComponent", &error)) << error;
        }
        if (parent != nullptr)
        {
            EXPECT_TRUE(go.GetTransformPtr()->SetParent(parent->GetTransformPtr(), 0));
        }
        return go;
    }

    // Null when Make could not add it: callers assert before they use it.
    static RecorderComponent* Recorder(GameObject& go)
    {
        return static_cast<RecorderComponent*>(go.GetComponentByExactClassID(gameobjecttest::kRecorderClassID));
    }

    FakeTime time;
    std::vector<InstanceID> m_Objects;
};

TEST_F(DestroyTest, NullAndPlainObjects)
{
    DestroyObjectImmediate(nullptr);
    Object* plain = objecttest::ProduceTestObject();
    const InstanceID id = plain->GetInstanceID();
    const std::string log = CaptureLog([&] { DestroyObjectImmediate(plain); });
    EXPECT_EQ("", log);
    EXPECT_FALSE(Alive(id));
}

TEST_F(DestroyTest, ParentTakesItsChildrenAndItsParentHearsOfIt)
{
    GameObject& root = Make("Root", nullptr, true);
    GameObject& a = Make("A", &root, true);
    GameObject& b = Make("B", &a, true);
    GameObject& c = Make("C", &root);
    const InstanceID aID = a.GetInstanceID(), bID = b.GetInstanceID();
    ASSERT_NE(nullptr, Recorder(a));
    ASSERT_NE(nullptr, Recorder(b));
    const InstanceID aRecorder = Recorder(a)->GetInstanceID(), bRecorder = Recorder(b)->GetInstanceID();
    const InstanceID aTransform = a.GetTransformPtr()->GetInstanceID();
    Events().clear();

    const std::string log = CaptureLog([&] { DestroyObjectImmediate(&a); });
    EXPECT_EQ("", log);
    for (InstanceID id : {aID, bID, aRecorder, bRecorder, aTransform})
        EXPECT_FALSE(Alive(id)) << id;
    ASSERT_EQ(1, root.GetTransformPtr()->GetChildrenCount());
    EXPECT_EQ(c.GetTransformPtr(), root.GetTransformPtr()->GetChildPtr(0));
    EXPECT_THAT(Events(), ::testing::Contains("Deactivate RecorderComponent A 2"));
    EXPECT_THAT(Events(), ::testing::Contains("Deactivate RecorderComponent B 2"));
    EXPECT_THAT(Events(), ::testing::Contains("OnTransformChildrenChanged RecorderComponent Root"));
}

TEST_F(DestroyTest, DestroyingChildrenWhileWalkingThem)
{
    GameObject& root = Make("Root");
    for (const char* name : {"A", "B", "C"})
        Make(name, &Make(name, &root));
    Transform& t = *root.GetTransformPtr();
    int destroyed = 0;
    while (t.GetChildrenCount() > 0)
    {
        DestroyObjectImmediate(t.GetChild(0).GetGameObjectPtr());
        ++destroyed;
    }
    EXPECT_EQ(3, destroyed);
    for (size_t i = 1; i < m_Objects.size(); ++i)
        EXPECT_FALSE(Alive(m_Objects[i]));
    EXPECT_TRUE(Alive(root.GetInstanceID()));
}

TEST_F(DestroyTest, TransformIsRefused)
{
    GameObject& go = Make("Go");
    const std::string log = CaptureLog([&] { DestroyObjectImmediate(go.GetTransformPtr()); });
    EXPECT_THAT(log, HasSubstr("Can't destroy Transform component of 'Go'. If you want to destroy the game object, "
                               "please call 'Destroy' on the game object instead. Destroying the transform component "
                               "is not allowed."));
    EXPECT_EQ(1, go.GetComponentCount());
    EXPECT_NE(nullptr, go.GetTransformPtr());
}

TEST_F(DestroyTest, ComponentOthersDependOnIsRefusedUnlessSkipped)
{
    GameObject& go = Make("Go");
    std::string error;
    ASSERT_NE(nullptr, AddComponentByName(go, "TextMesh", &error)) << error;
    Component* meshRenderer = go.GetComponentByClassID(ClassID(MeshRenderer));
    ASSERT_NE(nullptr, meshRenderer);
    const InstanceID id = meshRenderer->GetInstanceID();

    std::string log = CaptureLog([&] { DestroyObjectImmediate(meshRenderer); });
    EXPECT_THAT(log, HasSubstr("Can't remove MeshRenderer because TextMesh depends on it"));
    EXPECT_TRUE(Alive(id));
    EXPECT_EQ(meshRenderer, go.GetComponentByClassID(ClassID(MeshRenderer)));

    log = CaptureLog([&] { DestroyObjectImmediate(meshRenderer, true); });
    EXPECT_EQ("", log);
    EXPECT_FALSE(Alive(id));
    EXPECT_EQ(nullptr, go.GetComponentByClassID(ClassID(MeshRenderer)));
}

TEST_F(DestroyTest, ComponentIsDeactivatedRemovedAndDeleted)
{
    GameObject& go = Make("Go", nullptr, true);
    std::string error;
    Component* second = AddComponentByName(go, "MeshFilter", &error);
    ASSERT_NE(nullptr, second) << error;
    const InstanceID id = second->GetInstanceID();
    Events().clear();
    DestroyObjectImmediate(second);
    EXPECT_FALSE(Alive(id));
    EXPECT_EQ("Transform RecorderComponent", gameobjecttest::ComponentClassNames(go));
    ASSERT_GE(Events().size(), 2u);
    EXPECT_EQ("Deactivate MeshFilter Go 1", Events()[0]);
    EXPECT_THAT(Events(), ::testing::Contains("OnDidRemoveComponent RecorderComponent Go"));
}

TEST_F(DestroyTest, ComponentDestroyedByItsOwnDisableCallbackEndsSilently)
{
    GameObject& go = Make("Go", nullptr, true);
    ASSERT_NE(nullptr, Recorder(go));
    RecorderComponent& recorder = *Recorder(go);
    const InstanceID id = recorder.GetInstanceID();
    recorder.deactivateAction = [](RecorderComponent& self) { DestroyObjectImmediate(&self); };
    const std::string log = CaptureLog([&] { DestroyObjectImmediate(&recorder); });
    EXPECT_EQ("", log);
    EXPECT_FALSE(Alive(id));
    EXPECT_EQ("Transform", gameobjecttest::ComponentClassNames(go));
}

TEST_F(DestroyTest, ForbiddenImmediateDestructionIsRefusedThenAllowed)
{
    GameObject& go = Make("Go", nullptr, true);
    ASSERT_NE(nullptr, Recorder(go));
    Component& recorder = *Recorder(go);
    const InstanceID recorderID = recorder.GetInstanceID();
    SetDisableImmediateDestruction(true);
    std::string log = CaptureLog([&] { DestroyObjectImmediate(&recorder); });
    EXPECT_THAT(log, HasSubstr("Destroying components immediately is not permitted during physics trigger/contact, "
                               "animation event callbacks or OnValidate. You must use Destroy instead."));
    log = CaptureLog([&] { DestroyObjectImmediate(&go); });
    EXPECT_THAT(log, HasSubstr("Destroying GameObjects immediately is not permitted during physics trigger/contact, "
                               "animation event callbacks or OnValidate. You must use Destroy instead."));
    EXPECT_TRUE(Alive(recorderID));
    EXPECT_TRUE(Alive(go.GetInstanceID()));

    SetDisableImmediateDestruction(false);
    log = CaptureLog([&] { DestroyObjectImmediate(&recorder); });
    EXPECT_EQ("", log);
    EXPECT_FALSE(Alive(recorderID));
}

TEST_F(DestroyTest, DestroyingDuringDeactivationIsRefused)
{
    struct Case
    {
        const char* name;
        void (*action)(RecorderComponent&);
        const char* message;
    };
    const std::vector<Case> cases = {
        {"game object", [](RecorderComponent& self) { DestroyObjectImmediate(self.GetGameObjectPtr()); },
         kGameObjectActivating},
        {"component",
         [](RecorderComponent& self) { DestroyObjectImmediate(self.GetGameObject().GetTransformPtr(), true); },
         "Cannot destroy Component while GameObject is being activated or deactivated."},
    };
    for (const Case& c : cases)
    {
        GameObject& go = Make("Go", nullptr, true);
        const InstanceID transformID = go.GetTransformPtr()->GetInstanceID();
        ASSERT_NE(nullptr, Recorder(go)) << c.name;
        Recorder(go)->deactivateAction = c.action;
        const std::string log = CaptureLog([&] { go.SetActive(false); });
        EXPECT_THAT(log, HasSubstr(c.message)) << c.name;
        EXPECT_TRUE(Alive(go.GetInstanceID())) << c.name;
        EXPECT_TRUE(Alive(transformID)) << c.name;
    }
}

TEST_F(DestroyTest, ChildBeingDeactivatedRefusesItsDestruction)
{
    GameObject& root = Make("Root");
    GameObject& child = Make("Child", &root, true);
    ASSERT_NE(nullptr, Recorder(child));
    Recorder(child)->deactivateAction = [](RecorderComponent& self) { DestroyObjectImmediate(self.GetGameObjectPtr()); };
    const std::string log = CaptureLog([&] { root.SetActive(false); });
    EXPECT_THAT(log, HasSubstr(kGameObjectActivating));
    EXPECT_TRUE(Alive(child.GetInstanceID()));
}

TEST_F(DestroyTest, DestroyingTwiceIsRefused)
{
    GameObject& go = Make("Go", nullptr, true);
    ASSERT_NE(nullptr, Recorder(go));
    Component& recorder = *Recorder(go);
    go.WillDestroyGameObject();
    for (Object* target : {static_cast<Object*>(&go), static_cast<Object*>(&recorder)})
    {
        const std::string log = CaptureLog([&] { DestroyObjectImmediate(target); });
        EXPECT_THAT(log, HasSubstr(kTwice));
        EXPECT_TRUE(Alive(target->GetInstanceID()));
    }
    gameobjecttest::DestroyGameObjectAndComponents(go);
}

TEST_F(DestroyTest, ComponentWithoutGameObjectIsDeletedAtOnce)
{
    Object* loose = Object::Produce(gameobjecttest::kRecorderClassID, 0, kMemBaseObject, ObjectCreationMode::Default);
    ASSERT_NE(nullptr, loose);
    const InstanceID id = loose->GetInstanceID();
    SetDisableImmediateDestruction(true);
    const std::string log = CaptureLog([&] { DestroyObjectImmediate(loose); });
    EXPECT_EQ("", log);
    EXPECT_FALSE(Alive(id));
}

TEST_F(DestroyTest, DelayedDestroyWaitsForItsTime)
{
    GameObject& root = Make("Root");
    GameObject& child = Make("Child", &root);
    DestroyObjectDelayed(&root, 2.0f);
    DelayedCallManager& calls = GetDelayedCallManager();
    EXPECT_EQ(1u, calls.GetQueuedCallCount());

    time.frameTime = time.fixedTime = 1.5;
    calls.Update(DelayedCallManager::kRunWithFrameTime);
    EXPECT_TRUE(Alive(root.GetInstanceID()));

    time.frameTime = time.fixedTime = 2.0;
    const InstanceID rootID = root.GetInstanceID(), childID = child.GetInstanceID();
    calls.Update(DelayedCallManager::kRunWithFrameTime);
    EXPECT_FALSE(Alive(rootID));
    EXPECT_FALSE(Alive(childID));
    EXPECT_EQ(0u, calls.GetQueuedCallCount());
}

TEST_F(DestroyTest, DelayedDestroyOfATransformIsRefusedWhenDue)
{
    GameObject& go = Make("Go");
    DestroyObjectDelayed(go.GetTransformPtr(), 0.0f);
    const std::string log = CaptureLog([&] { GetDelayedCallManager().Update(DelayedCallManager::kRunWithFixedTime); });
    EXPECT_THAT(log, HasSubstr("Can't destroy Transform component of 'Go'."));
    EXPECT_NE(nullptr, go.GetTransformPtr());
}
} // namespace
