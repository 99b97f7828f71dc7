#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "../BaseClasses/ObjectTestSupport.h"
#include "GameObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/BatchDelete.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/Transform/Transform.h"

namespace GameObjectTestsFile
{
using namespace gameobjecttest;
using Orvex::GameObject;

namespace
{
class GameObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { SetUpGameObjectClasses(); }
};

Orvex::Component* Add(GameObject& go, const char* name)
{
    std::string error;
    Orvex::Component* component = AddComponentByName(go, name, &error);
    EXPECT_NE(nullptr, component) << error;
    return component;
}
} // namespace

TEST_F(GameObjectTest, QueriesOverTheComponentList)
{
    GameObject& go = NewGameObject("Go");
    Add(go, "BoxCollider");
    Orvex::Component* recorder = Add(go, "RecorderComponent");
    Add(go, "BoxCollider");
    EXPECT_EQ("Transform BoxCollider RecorderComponent BoxCollider", ComponentClassNames(go));
    EXPECT_EQ(&go.GetComponentAtIndex(1), go.GetComponentByClassID(ClassID(Collider)));
    EXPECT_EQ(nullptr, go.GetComponentByExactClassID(ClassID(Collider)));
    EXPECT_EQ(&go.GetComponentAtIndex(1), go.GetComponentByExactClassID(ClassID(BoxCollider)));
    EXPECT_EQ(2, go.CountDerivedComponents(ClassID(Collider)));
    EXPECT_EQ(4, go.CountDerivedComponents(ClassID(Component)));
    EXPECT_EQ(2, go.GetComponentIndex(recorder));
    EXPECT_EQ(-1, go.GetComponentIndex(nullptr));
    EXPECT_EQ(&go.GetComponentAtIndex(0), static_cast<Orvex::Component*>(go.GetTransformPtr()));
    EXPECT_EQ(&go.GetComponentAtIndex(1), go.FindConflictingComponent(ClassID(Rigidbody2D)));
    EXPECT_EQ(nullptr, go.FindConflictingComponent(ClassID(Camera)));
    EXPECT_STREQ("Go", recorder->GetName());
    DestroyGameObjectAndComponents(go);
}

TEST_F(GameObjectTest, AddingAndRemovingSendTheirMessages)
{
    GameObject& go = NewGameObject("Go");
    Add(go, "RecorderComponent");
    Events().clear();
    Orvex::Component* collider = Add(go, "BoxCollider");
    go.RemoveComponentAtIndex(go.GetComponentIndex(collider));
    EXPECT_EQ(nullptr, collider->GetGameObjectPtr());
    EXPECT_EQ((std::vector<std::string>{"AfterLoad BoxCollider Go 8", "OnDidAddComponent RecorderComponent Go",
                                        "AfterLoad BoxCollider Go 4", "OnDidRemoveComponent RecorderComponent Go"}),
              Events());
    DestroySingleObject(collider);
    DestroyGameObjectAndComponents(go);
}

TEST_F(GameObjectTest, LayerRange)
{
    GameObject& go = NewGameObject("Go");
    Add(go, "RecorderComponent");
    Events().clear();
    objecttest::LogCapture log;
    go.SetLayer(31);
    EXPECT_EQ(31u, go.GetLayer());
    EXPECT_EQ((std::vector<std::string>{"OnLayersChanged RecorderComponent Go"}), Events());
    Events().clear();
    go.SetLayer(32);
    EXPECT_EQ(31u, go.GetLayer());
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ((std::vector<std::string>{
                  "A game object can only be in one layer. The layer needs to be in the range [0...31]"}),
              log.messages);
    DestroyGameObjectAndComponents(go);
}

TEST_F(GameObjectTest, TagMovesTheGameObjectBetweenTheActiveLists)
{
    GameObject& a = NewGameObject("A");
    GameObject& b = NewGameObject("B");
    const Orvex::ActiveGameObjectNode* untagged = Orvex::GetActiveGameObjectList(1);
    const Orvex::ActiveGameObjectNode* tagged = Orvex::GetActiveGameObjectList(0);
    EXPECT_EQ(&b, untagged->previous->owner);
    a.SetTag(5);
    EXPECT_EQ(&a, tagged->previous->owner);
    EXPECT_EQ(&b, untagged->previous->owner);
    a.SetActive(false);
    EXPECT_FALSE(a.GetActiveGONode().IsLinked());
    DestroyGameObjectAndComponents(a);
    DestroyGameObjectAndComponents(b);
}

// The batch delete frees on its worker; the game object must be out of the main thread's
// active list before that, not in its destructor.
TEST_F(GameObjectTest, ABatchDeletedGameObjectLeavesTheActiveListBeforeTheWorkerFreesIt)
{
    GameObject& go = NewGameObject("Go", false);
    ASSERT_TRUE(go.GetActiveGONode().IsLinked());
    const Orvex::ActiveGameObjectNode* node = &go.GetActiveGONode();
    const InstanceID id = go.GetInstanceID();
    StartBatchDeleteThread();
    LogCapture log;
    BatchDeleteObjectsByInstanceID(&id, 1);
    WaitForBatchDeletion();
    StopBatchDeleteThread();

    const Orvex::ActiveGameObjectNode* untagged = Orvex::GetActiveGameObjectList(1);
    for (const Orvex::ActiveGameObjectNode* each = untagged->next; each != untagged; each = each->next)
        EXPECT_NE(node, each);
    EXPECT_TRUE(log.messages.empty()) << log.messages[0];
}

TEST_F(GameObjectTest, ActivationRunsChildrenFirstAndWaitsForInactiveParents)
{
    GameObject& parent = CreateGameObjectWithHideFlags("Parent", false, 0, "Transform", "BoxCollider", nullptr);
    GameObject& child = CreateGameObjectWithHideFlags("Child", false, 0, "Transform", "BoxCollider", nullptr);
    ASSERT_TRUE(child.GetTransformPtr()->SetParent(parent.GetTransformPtr()));
    Events().clear();
    child.SetActive(true);
    EXPECT_TRUE(child.IsSelfActive());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(Events().empty());

    parent.SetActive(true);
    EXPECT_TRUE(child.IsActiveInHierarchy());
    EXPECT_EQ((std::vector<std::string>{"AfterLoad BoxCollider Child 8", "AfterLoad BoxCollider Parent 8"}),
              Events());
    Events().clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_EQ((std::vector<std::string>{"Deactivate BoxCollider Child 0", "Deactivate BoxCollider Parent 0"}),
              Events());
    DestroyGameObjectAndComponents(child);
    DestroyGameObjectAndComponents(parent);
}

TEST_F(GameObjectTest, PersistentGameObjectIsNeverActive)
{
    GameObject& go = NewGameObject("Go");
    go.SetActive(false);
    go.SetIsPersistent(true);
    go.SetActive(true);
    EXPECT_TRUE(go.IsSelfActive());
    EXPECT_FALSE(go.IsActiveInHierarchy());
    go.SetIsPersistent(false);
    DestroyGameObjectAndComponents(go);
}

TEST_F(GameObjectTest, ReenteringActivationIsRefused)
{
    GameObject& go = NewGameObject("Go");
    auto* recorder = static_cast<RecorderComponent*>(Add(go, "RecorderComponent"));
    recorder->deactivateAction = [](RecorderComponent& self) {
        self.GetGameObject().ActivateAwakeRecursively(Orvex::kNormalDeactivate);
    };
    Events().clear();
    objecttest::LogCapture log;
    go.SetActive(false);
    EXPECT_FALSE(go.IsActiveInHierarchy());
    EXPECT_FALSE(go.IsActivating());
    EXPECT_EQ((std::vector<std::string>{"Deactivate RecorderComponent Go 0"}), Events());
    EXPECT_EQ((std::vector<std::string>{"GameObject is already being activated or deactivated."}), log.messages);
    DestroyGameObjectAndComponents(go);
}

TEST_F(GameObjectTest, ConsistencyRepairs)
{
    struct Case
    {
        const char* label;
        void (*damage)(GameObject&);
        const char* components;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"duplicate entry",
         [](GameObject& go) { go.GetComponentContainerInternal().push_back(go.GetComponentContainer()[1]); },
         "Transform BoxCollider",
         {"Object GameObject (named 'Go') has multiple entries of the same BoxCollider component. Removing it!"}},
        // Stored class IDs out of the class table are dropped before any table lookup.
        {"class ID beyond the table",
         [](GameObject& go) { go.GetComponentContainerInternal()[1].classID = 303; },
         "Transform",
         {"Component entry of game object 'Go' has the invalid class ID 303. Removing it!"}},
        {"negative class ID",
         [](GameObject& go) { go.GetComponentContainerInternal()[1].classID = -4; },
         "Transform",
         {"Component entry of game object 'Go' has the invalid class ID -4. Removing it!"}},
        {"stale class ID",
         [](GameObject& go) { go.GetComponentContainerInternal()[1].classID = ClassID(Camera); },
         "Transform BoxCollider",
         {}},
        {"transform missing",
         [](GameObject& go) { go.GetComponentContainerInternal().erase(go.GetComponentContainerInternal().begin()); },
         "Transform BoxCollider",
         {"Transform component could not be found on game object. Adding one!"}},
        {"transform not first",
         [](GameObject& go) { go.SwapComponents(0, 1); },
         "Transform BoxCollider",
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        GameObject& go = NewGameObject("Go");
        Orvex::Component* collider = Add(go, "BoxCollider");
        Orvex::Component* transform = go.GetTransformPtr();
        c.damage(go);
        objecttest::LogCapture log;
        go.CheckConsistency();
        EXPECT_EQ(c.components, ComponentClassNames(go));
        EXPECT_EQ(c.messages, log.messages);
        if (go.GetComponentIndex(transform) == -1)
            DestroySingleObject(transform);
        if (go.GetComponentIndex(collider) == -1)
            DestroySingleObject(collider);
        DestroyGameObjectAndComponents(go);
    }
}

TEST_F(GameObjectTest, TwoTransformsAreMergedIntoOne)
{
    GameObject& go = NewGameObject("Go");
    Orvex::Component* second = static_cast<Orvex::Component*>(
        Object::Produce(ClassID(Transform), 0, kMemBaseObject, ObjectCreationMode::Default));
    second->Reset();
    go.AddComponentWithoutNotification(*second);
    const InstanceID secondID = second->GetInstanceID();
    objecttest::LogCapture log;
    go.CheckConsistency();
    EXPECT_EQ("Transform", ComponentClassNames(go));
    EXPECT_EQ(nullptr, Object::IDToPointer(secondID));
    EXPECT_EQ((std::vector<std::string>{"GameObject has multiple Transform components! Merged into single one."}),
              log.messages);
    DestroyGameObjectAndComponents(go);
}
} // namespace GameObjectTestsFile
