#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>
#include "../GameObjects/GameObjectTestSupport.h"
#include "TransformTestSupport.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/Transform/Transform.h"
#include "tests/TestSupport/LogCapture.h"

namespace TransformTestsFile
{
using namespace gameobjecttest;

namespace
{
class TransformTest : public ::testing::Test
{
protected:
    void SetUp() override { SetUpGameObjectClasses(); }
};
} // namespace

TEST_F(TransformTest, ScaleKinds)
{
    struct Case
    {
        Vector3f scale;
        int kind;
    };
    const Case cases[] = {
        {Vector3f(1, 1, 1), NoScale},          {Vector3f(1.00005f, 1, 1), NoScale},
        {Vector3f(2, 2, 2), UniformScale},     {Vector3f(-1, -1, -1), 6},
        {Vector3f(1, 2, 1), NonUniformScale},  {Vector3f(-1, 2, 1), 6},
        {Vector3f(-1, -2, 1), NonUniformScale},
    };
    Orvex::GameObject& go = NewGameObject("Go");
    Transform* t = go.GetTransformPtr();
    for (const Case& c : cases)
    {
        t->SetLocalScale(c.scale);
        EXPECT_EQ(c.kind, int(t->GetScaleKind())) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
    DestroyGameObjectAndComponents(go);
}

TEST_F(TransformTest, ReparentingRulesAndMessageOrder)
{
    Orvex::GameObject& a = NewGameObject("A");
    Orvex::GameObject& b = NewGameObject("B");
    Orvex::GameObject& c = NewGameObject("C");
    std::string error;
    ASSERT_NE(nullptr, AddComponentByName(a, "RecorderComponent", &error));
    ASSERT_NE(nullptr, AddComponentByName(b, "RecorderComponent", &error));
    ASSERT_NE(nullptr, AddComponentByName(c, "RecorderComponent", &error));
    Transform* ta = a.GetTransformPtr();
    Transform* tb = b.GetTransformPtr();
    Transform* tc = c.GetTransformPtr();
    ASSERT_TRUE(tb->SetParent(ta));
    Events().clear();

    EXPECT_TRUE(tb->SetParent(ta)) << "same parent";
    EXPECT_FALSE(ta->SetParent(tb)) << "a cycle";
    EXPECT_TRUE(Events().empty());

    ASSERT_TRUE(tb->SetParent(tc, 0));
    EXPECT_EQ((std::vector<std::string>{"OnBeforeTransformParentChanged RecorderComponent B",
                                        "OnTransformChanged RecorderComponent B",
                                        "OnTransformParentChanged RecorderComponent B",
                                        "OnTransformChildrenChanged RecorderComponent A",
                                        "OnTransformChildrenChanged RecorderComponent C"}),
              Events());
    EXPECT_EQ(0, ta->GetChildrenCount());
    ASSERT_EQ(1, tc->GetChildrenCount());
    EXPECT_EQ(tb, tc->GetChildPtr(0));
    EXPECT_EQ(tc, tb->GetParent());
    EXPECT_EQ(1, tb->GetDepth());
    EXPECT_TRUE(tb->IsChildOf(*tc));
    EXPECT_EQ(tc, &tb->GetRoot());
    tb->SetParent(nullptr);
    DestroyGameObjectAndComponents(c);
    DestroyGameObjectAndComponents(b);
    DestroyGameObjectAndComponents(a);
}

TEST_F(TransformTest, KeepingTheWorldPose)
{
    Orvex::GameObject& parent = NewGameObject("Parent");
    Orvex::GameObject& child = NewGameObject("Child");
    Transform* p = parent.GetTransformPtr();
    Transform* c = child.GetTransformPtr();
    p->SetLocalPosition(Vector3f(1, 2, 3));
    p->SetLocalRotationSafe(Quaternionf(0, 0.7071068f, 0, 0.7071068f));
    p->SetLocalScale(Vector3f(2, 2, 2));
    c->SetLocalPosition(Vector3f(5, 0, 0));
    ASSERT_TRUE(c->SetParent(p));
    const Vector3f world = c->GetPosition();
    EXPECT_NEAR(5.0f, world.x, 1e-4f);
    EXPECT_NEAR(0.0f, world.y, 1e-4f);
    EXPECT_NEAR(0.0f, world.z, 1e-4f);
    EXPECT_NEAR(0.5f, c->GetLocalScale().x, 1e-5f);

    ASSERT_TRUE(c->SetParent(nullptr, 0));
    ASSERT_TRUE(c->SetParent(p, 0));
    const Vector3f moved = c->GetPosition();
    // Local values kept: (1,2,3) + rotate90y(2 * local).
    EXPECT_NEAR(1.0f + 2.0f * c->GetLocalPosition().z, moved.x, 1e-4f);
    c->SetParent(nullptr);
    DestroyGameObjectAndComponents(child);
    DestroyGameObjectAndComponents(parent);
}

TEST_F(TransformTest, LoadedValuesAreRepaired)
{
    Orvex::GameObject& go = NewGameObject("Go");
    Transform* t = go.GetTransformPtr();
    t->SetLocalRotation(Quaternionf(0, 0, 0, 0));
    t->SetLocalPosition(Vector3f(std::numeric_limits<float>::quiet_NaN(), 1, 2));
    t->CheckConsistency();
    EXPECT_EQ(Quaternionf::identity(), t->GetLocalRotation());
    EXPECT_EQ(Vector3f(0, 1, 2), t->GetLocalPosition());
    DestroyGameObjectAndComponents(go);
}
namespace
{
class TransformLinkTest : public transformtest::TransformHierarchyTest
{
protected:
    Transform& Make(const char* name, Transform* parent)
    {
        return MakeTransform(name, parent, Vector3f(), Quaternionf::identity(), Vector3f(1, 1, 1), true);
    }
};
} // namespace

TEST_F(TransformLinkTest, ReparentingReevaluatesActivation)
{
    Transform& parent = Make("P", nullptr);
    Transform& child = Make("C", nullptr);
    parent.GetGameObjectPtr()->SetActive(false);
    child.GetGameObjectPtr()->SetActive(true);
    ASSERT_TRUE(child.GetGameObjectPtr()->IsActiveInHierarchy());

    ASSERT_TRUE(child.SetParent(&parent));
    EXPECT_FALSE(child.GetGameObjectPtr()->IsActiveInHierarchy());
    ASSERT_TRUE(child.SetParent(nullptr));
    EXPECT_TRUE(child.GetGameObjectPtr()->IsActiveInHierarchy());
}

TEST_F(TransformLinkTest, ReparentingIsRefusedWhileAParentActivatesOrAnObjectIsDestroyed)
{
    static Transform* sChild;
    static Transform* sTarget;
    static bool sAnswer;
    static std::vector<std::string> sLogged;
    static std::vector<int> sModes;
    Transform& parent = Make("P", nullptr);
    sChild = &Make("C", &parent);
    sTarget = &Make("T", nullptr);
    parent.GetGameObjectPtr()->SetActive(true);

    // From inside the old parent's deactivation.
    auto& recorder = *static_cast<RecorderComponent*>(parent.GetGameObjectPtr()->GetComponentByClassID(kRecorderClassID));
    sAnswer = true;
    recorder.deactivateAction = [](RecorderComponent&) {
        LogCapture log;
        sAnswer = sChild->SetParent(sTarget);
        sLogged = log.messages;
        sModes = log.modes;
    };
    parent.GetGameObjectPtr()->SetActive(false);
    EXPECT_FALSE(sAnswer);
    EXPECT_EQ(std::vector<std::string>{"Cannot change GameObject hierarchy while activating or deactivating the parent."},
              sLogged);
    EXPECT_EQ(std::vector<int>{1}, sModes);
    EXPECT_EQ(&parent, sChild->GetParent());
    EXPECT_EQ(0, sTarget->GetChildrenCount());

    // A game object on its way out keeps its place, and nothing is logged.
    Transform& doomed = Make("D", &parent);
    doomed.GetGameObjectPtr()->WillDestroyGameObject();
    LogCapture log;
    Events().clear();
    EXPECT_FALSE(doomed.SetParent(sTarget));
    EXPECT_FALSE(sChild->SetParent(&doomed));
    EXPECT_EQ(&parent, doomed.GetParent());
    EXPECT_EQ(&parent, sChild->GetParent());
    EXPECT_TRUE(log.messages.empty());
    EXPECT_TRUE(Events().empty());
}

TEST_F(TransformLinkTest, RemovalFromTheParentDuringDestruction)
{
    struct Case
    {
        bool notify;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {false, {}},
        {true,
         {"OnBeforeTransformParentChanged RecorderComponent C", "OnBeforeTransformParentChanged RecorderComponent G",
          "OnTransformChanged RecorderComponent C", "OnTransformParentChanged RecorderComponent C",
          "OnTransformChanged RecorderComponent G", "OnTransformParentChanged RecorderComponent G",
          "OnTransformChildrenChanged RecorderComponent P"}},
    };
    for (const Case& c : cases)
    {
        Transform& parent = Make("P", nullptr);
        Transform& first = Make("First", &parent);
        Transform& child = Make("C", &parent);
        Transform& last = Make("Last", &parent);
        Make("G", &child);
        Events().clear();

        child.RemoveFromParent(c.notify);
        EXPECT_EQ(c.events, Events()) << c.notify;
        ASSERT_EQ(2, parent.GetChildrenCount());
        EXPECT_EQ(&first, parent.GetChildPtr(0));
        EXPECT_EQ(&last, parent.GetChildPtr(1));
        // The link itself stays: the transform is about to go.
        EXPECT_EQ(&parent, child.GetParent());

        Events().clear();
        last.RemoveFromParent(false);
        ASSERT_EQ(1, parent.GetChildrenCount());
        EXPECT_EQ(&first, parent.GetChildPtr(0));
        EXPECT_TRUE(Events().empty());
    }
}

TEST_F(TransformLinkTest, AfterLoadSendsTheLoadedPoseOnlyInTheDefaultMode)
{
    struct Case
    {
        AfterLoadMode mode;
        bool sent;
    };
    const Case cases[] = {
        {AfterLoadMode::Default, true},
        {AfterLoadMode::LoadedFromFile, false},
        {AfterLoadMode::CreatedFromCode, false},
    };
    for (const Case& c : cases)
    {
        Transform& parent = Make("P", nullptr);
        Transform& child = Make("C", &parent);
        parent.SetLocalScaleWithoutNotification(Vector3f(2, 3, 4));
        Matrix4x4f matrix;
        child.GetLocalToWorldMatrix(matrix);
        child.SetHasChanged(false);
        Events().clear();

        parent.AfterLoad(c.mode);
        const std::vector<std::string> expected =
            c.sent ? std::vector<std::string>{"OnTransformChanged RecorderComponent P",
                                              "OnTransformChanged RecorderComponent C"}
                   : std::vector<std::string>{};
        EXPECT_EQ(expected, Events()) << int(c.mode);
        EXPECT_EQ(c.sent, !child.HasCachedMatrix()) << int(c.mode);
        EXPECT_EQ(c.sent, child.GetHasChanged()) << int(c.mode);
        EXPECT_EQ(c.sent ? 0 : int(kTransformChangeScale), int(parent.GetPendingChangeMask())) << int(c.mode);
        EXPECT_EQ(int(NonUniformScale), int(parent.GetScaleKind()));
    }
}
} // namespace TransformTestsFile
