#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/OrvexException.h"
#include "ScriptAPI/Transform.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/TestSupport/LogCapture.h"

using OrvexEngine::Matrix4x4;
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;
using ApiTransform = OrvexEngine::Transform;

namespace
{
using scriptapitest::RaisedMessage;
constexpr float kTolerance = 1e-4f;

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = kTolerance)
{
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b)
{
    // q and -q are one rotation.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (std::fabs(std::fabs(dot) - 1.0f) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ: dot " << dot;
}

Quaternion AboutY(float degrees)
{
    const float half = degrees * 3.14159265f / 360.0f;
    return Quaternion(0.0f, std::sin(half), 0.0f, std::cos(half));
}

Quaternion Multiply(const Quaternion& a, const Quaternion& b)
{
    return Quaternion(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

Vector3 Apply(const Matrix4x4& m, const Vector3& p)
{
    return Vector3(m.m00 * p.x + m.m01 * p.y + m.m02 * p.z + m.m03, m.m10 * p.x + m.m11 * p.y + m.m12 * p.z + m.m13,
                   m.m20 * p.x + m.m21 * p.y + m.m22 * p.z + m.m23);
}

class TransformApiTest : public scripttest::ScriptHostTest
{
protected:
    // A game object's transform as scripts see it.
    ApiTransform& Make(const std::string& name, ApiTransform* parent = nullptr, bool active = true)
    {
        Orvex::GameObject& gameObject = MakeGameObject(name, active);
        ApiTransform* transform =
            dynamic_cast<ApiTransform*>(GetManagedWrapperOfObject(gameObject.GetTransformPtr()));
        EXPECT_NE(transform, nullptr);
        if (parent != nullptr)
            transform->set_parent(Ref<ApiTransform>(parent));
        return *transform;
    }

    static std::vector<std::string> ChildNames(const ApiTransform& transform)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < transform.get_childCount(); ++i)
            names.push_back(std::string(transform.GetChild(i)->get_name().View()));
        return names;
    }
};
} // namespace

TEST_F(TransformApiTest, SettingTheParentKeepsTheWorldPoseAndARootKeepsItToo)
{
    ApiTransform& parent = Make("parent");
    parent.set_position(Vector3(1.0f, 2.0f, 3.0f));
    parent.set_rotation(AboutY(90.0f));
    parent.set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    ApiTransform& child = Make("child");
    child.set_position(Vector3(5.0f, 0.0f, 0.0f));
    child.set_rotation(AboutY(30.0f));

    child.set_parent(Ref<ApiTransform>(&parent));
    EXPECT_EQ(child.get_parent().Get(), &parent);
    EXPECT_TRUE(Near(child.get_position(), Vector3(5.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(child.get_rotation(), AboutY(30.0f)));
    EXPECT_TRUE(Near(child.get_lossyScale(), Vector3(1.0f, 1.0f, 1.0f)));
    // Now held relative to the parent: (4, -2, -3) turned back by 90 degrees, halved.
    EXPECT_TRUE(Near(child.get_localPosition(), Vector3(1.5f, -1.0f, 2.0f)));
    EXPECT_TRUE(Near(child.get_localScale(), Vector3(0.5f, 0.5f, 0.5f)));
    EXPECT_EQ(child.get_root().Get(), &parent);

    child.set_parent(nullptr);
    EXPECT_EQ(child.get_parent().Get(), nullptr);
    EXPECT_TRUE(Near(child.get_position(), Vector3(5.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(child.get_localPosition(), Vector3(5.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(child.get_localScale(), Vector3(1.0f, 1.0f, 1.0f)));
    EXPECT_EQ(child.get_root().Get(), &child);
}

TEST_F(TransformApiTest, AReparentedChildGoesLastAndTheOthersKeepTheirOrder)
{
    ApiTransform& p = Make("P");
    ApiTransform& q = Make("Q");
    ApiTransform& a = Make("A", &p);
    ApiTransform& b = Make("B", &p);
    Make("C", &p);
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"A", "B", "C"}));

    // The parent it already has changes nothing, not even its place.
    a.set_parent(Ref<ApiTransform>(&p));
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"A", "B", "C"}));
    b.set_parent(Ref<ApiTransform>(&q));
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(ChildNames(q), (std::vector<std::string>{"B"}));
    b.set_parent(Ref<ApiTransform>(&p));
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"A", "C", "B"}));
    a.set_parent(nullptr);
    a.set_parent(Ref<ApiTransform>(&p));
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(q.get_childCount(), 0);
}

TEST_F(TransformApiTest, AParentThatWouldMakeACycleIsRefusedSilently)
{
    ApiTransform& root = Make("root");
    ApiTransform& child = Make("child", &root);
    ApiTransform& grandchild = Make("grandchild", &child);
    LogCapture capture;
    for (ApiTransform* cycle : {&root, &child, &grandchild})
    {
        SCOPED_TRACE(std::string(cycle->get_name().View()));
        root.set_parent(Ref<ApiTransform>(cycle));
        EXPECT_EQ(root.get_parent().Get(), nullptr);
    }
    child.set_parent(Ref<ApiTransform>(&grandchild));
    EXPECT_EQ(child.get_parent().Get(), &root);
    EXPECT_EQ(grandchild.get_parent().Get(), &child);
    EXPECT_TRUE(capture.messages.empty());
}

TEST_F(TransformApiTest, ADestroyedParentMakesARootAndADestroyedTransformRaises)
{
    ApiTransform& child = Make("child", &Make("old parent"));
    ApiTransform& gone = Make("gone");
    Ref<ApiTransform> held(&gone);
    DestroyGameObjectHierarchy(*static_cast<Transform*>(gone.GetCachedPtr())->GetGameObjectPtr());
    ASSERT_EQ(held->GetCachedPtr(), nullptr);
    child.set_parent(held);
    EXPECT_EQ(child.get_parent().Get(), nullptr);
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { held->get_position(); }), "");
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { held->set_parent(nullptr); }), "");
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { held->get_childCount(); }), "");
}

TEST_F(TransformApiTest, GetChildOutsideTheChildrenRaises)
{
    ApiTransform& parent = Make("parent");
    ApiTransform& leaf = Make("leaf", &parent);
    for (int32_t index : {-1, 1, 2})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(RaisedMessage<OrvexEngine::OrvexException>([&] { parent.GetChild(index); }),
                  "Transform child out of bounds");
    }
    EXPECT_EQ(parent.GetChild(0).Get(), &leaf);
    EXPECT_EQ(RaisedMessage<OrvexEngine::OrvexException>([&] { leaf.GetChild(0); }),
              "Transform child out of bounds");
}

TEST_F(TransformApiTest, FindFollowsPathsOfChildNames)
{
    ApiTransform& root = Make("FindRoot");
    ApiTransform& a = Make("A", &root);
    ApiTransform& aa = Make("AA", &a);
    ApiTransform& b = Make("B", &root);
    ApiTransform& hidden = Make("Hidden", &root, false);
    // Two children of one name: the path continues below the first that has the rest.
    Make("D", &root);
    ApiTransform& secondD = Make("D", &root);
    ApiTransform& x = Make("X", &secondD);
    struct Case
    {
        ApiTransform* from;
        const char* path;
        ApiTransform* expected;
    };
    const std::vector<Case> cases = {
        {&root, "", &root},          {&root, "A", &a},        {&root, "A/AA", &aa},
        {&a, "..", &root},           {&aa, "../..", &root}, {&a, "../B", &b},
        {&root, "A/../B", &b},       {&root, "nope", nullptr}, {&root, "A/nope", nullptr},
        {&root, "Hidden", &hidden},  {&root, "D/X", &x},      {&aa, "../../B", &b},
        {&root, "a", nullptr},       {&root, "A/", &a},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.from->Find(c.path).Get(), c.expected);
        EXPECT_EQ(c.from->FindChild(c.path).Get(), c.expected);
    }
    EXPECT_EQ(root.Find(ScriptString()).Get(), &root);
}

TEST_F(TransformApiTest, PointsAndDirectionsRoundTripThroughAScaledRotatedHierarchy)
{
    ApiTransform& top = Make("top");
    top.set_position(Vector3(3.0f, -1.0f, 2.0f));
    top.set_rotation(AboutY(40.0f));
    top.set_localScale(Vector3(2.0f, 0.5f, 3.0f));
    ApiTransform& inner = Make("inner", &top);
    inner.set_localPosition(Vector3(1.0f, 2.0f, -1.0f));
    inner.set_localRotation(Quaternion(0.2f, -0.4f, 0.1f, 0.9f));
    inner.set_localScale(Vector3(1.5f, 1.0f, 0.25f));

    const Matrix4x4 toWorld = inner.get_localToWorldMatrix();
    const Matrix4x4 toLocal = inner.get_worldToLocalMatrix();
    for (const Vector3& p : {Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 2.0f, 3.0f), Vector3(-4.0f, 0.5f, 7.0f)})
    {
        const Vector3 world = inner.TransformPoint(p);
        EXPECT_TRUE(Near(inner.InverseTransformPoint(world), p, 1e-3f));
        EXPECT_TRUE(Near(Apply(toWorld, p), world, 1e-3f));
        EXPECT_TRUE(Near(Apply(toLocal, world), p, 1e-3f));
        EXPECT_TRUE(Near(inner.TransformPoint(p.x, p.y, p.z), world));
        const Vector3 direction = inner.TransformDirection(p);
        EXPECT_TRUE(Near(inner.InverseTransformDirection(direction), p, 1e-3f));
        // Rotation only: the length stays.
        const float before = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        const float after =
            std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
        EXPECT_NEAR(before, after, 1e-3f);
    }
    EXPECT_TRUE(Near(inner.TransformPoint(Vector3()), inner.get_position()));
}

TEST_F(TransformApiTest, LocalRotationIsStoredNormalisedAndAVanishingOneAsTheIdentity)
{
    ApiTransform& t = Make("t");
    t.set_localRotation(Quaternion(0.0f, 0.0f, 0.0f, 2.0f));
    const Quaternion unit = t.get_localRotation();
    EXPECT_FLOAT_EQ(unit.w, 1.0f);
    t.set_localRotation(Quaternion(0.0f, 1.2f, 0.0f, 1.6f));
    EXPECT_TRUE(SameRotation(t.get_localRotation(), Quaternion(0.0f, 0.6f, 0.0f, 0.8f)));
    t.set_localRotation(Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    const Quaternion identity = t.get_localRotation();
    EXPECT_EQ(identity.x, 0.0f);
    EXPECT_EQ(identity.y, 0.0f);
    EXPECT_EQ(identity.z, 0.0f);
    EXPECT_EQ(identity.w, 1.0f);
}

TEST_F(TransformApiTest, LocalEulerAnglesRoundTripInDegrees)
{
    ApiTransform& t = Make("t");
    t.set_localEulerAngles(Vector3(10.0f, 20.0f, 30.0f));
    EXPECT_TRUE(Near(t.get_localEulerAngles(), Vector3(10.0f, 20.0f, 30.0f), 1e-3f));
    t.set_localEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    EXPECT_TRUE(SameRotation(t.get_localRotation(), AboutY(90.0f)));
}

TEST_F(TransformApiTest, WritingTheStoredValueAgainChangesNothing)
{
    ApiTransform& t = Make("t");
    t.set_localPosition(Vector3(1.0f, 2.0f, 3.0f));
    t.set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    t.set_hasChanged(false);
    t.set_localPosition(Vector3(1.0f, 2.0f, 3.0f));
    t.set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_FALSE(t.get_hasChanged());
    t.set_localScale(Vector3(2.0f, 2.0f, 2.5f));
    EXPECT_TRUE(t.get_hasChanged());
    t.set_hasChanged(false);
    t.set_localPosition(Vector3(1.0f, 2.0f, 3.5f));
    EXPECT_TRUE(t.get_hasChanged());
}

TEST_F(TransformApiTest, EnumeratingYieldsTheDirectChildrenInOrder)
{
    ApiTransform& parent = Make("parent");
    ApiTransform& first = Make("first", &parent);
    ApiTransform& second = Make("second", &parent);
    ApiTransform& third = Make("third", &parent);
    Make("deeper", &second);
    Ref<ScriptEnumerator> children = parent.GetEnumerator().GetEnumerator();
    EXPECT_EQ(RaisedMessage<OrvexEngine::OrvexException>([&] { children->get_Current(); }),
              "Transform child out of bounds");
    std::vector<ScriptingObject*> seen;
    while (children->MoveNext())
        seen.push_back(children->get_Current().AsObject());
    EXPECT_EQ(seen, (std::vector<ScriptingObject*>{&first, &second, &third}));
    EXPECT_EQ(RaisedMessage<OrvexEngine::OrvexException>([&] { children->get_Current(); }),
              "Transform child out of bounds");
    Ref<ScriptEnumerator> none = first.GetEnumerator().GetEnumerator();
    EXPECT_FALSE(none->MoveNext());
}

TEST_F(TransformApiTest, RotateAroundTurnsAboutAWorldAxisAndLeavesThePosition)
{
    ApiTransform& parent = Make("parent");
    parent.set_rotation(AboutY(90.0f));
    ApiTransform& t = Make("t", &parent);
    t.set_position(Vector3(1.0f, 2.0f, 3.0f));
    t.set_rotation(AboutY(90.0f));
    // A quarter turn about the world x axis comes before the turn the transform has.
    const float h = std::sqrt(0.5f);
    const Quaternion aboutX(h, 0.0f, 0.0f, h);
    const Quaternion expected = Multiply(aboutX, AboutY(90.0f));
    t.RotateAroundInternal(Vector3(1.0f, 0.0f, 0.0f), 3.14159265f / 2.0f);
    EXPECT_TRUE(SameRotation(t.get_rotation(), expected));
    EXPECT_TRUE(Near(t.get_position(), Vector3(1.0f, 2.0f, 3.0f)));
}

TEST_F(TransformApiTest, SettingTheParentOfARectTransformWarnsAndStillSetsIt)
{
    ApiTransform& parent = Make("parent");
    Orvex::GameObject& ui = CreateGameObjectWithHideFlags("ui", true, 0, "RectTransform", nullptr);
    auto* rect = dynamic_cast<ApiTransform*>(GetManagedWrapperOfObject(ui.GetTransformPtr()));
    ASSERT_NE(rect, nullptr);
    LogCapture capture;
    rect->set_parent(Ref<ApiTransform>(&parent));
    EXPECT_EQ(rect->get_parent().Get(), &parent);
    EXPECT_TRUE(capture.Contains(
        "Parent of RectTransform is being set with parent property. Consider using the SetParent method instead, with "
        "the worldPositionStays argument set to false. This will retain local orientation and scale rather than world "
        "orientation and scale, which can prevent common UI scaling issues."));
    rect->set_parent(nullptr);
    DestroyGameObjectHierarchy(ui);
}

TEST_F(TransformApiTest, TranslateMovesAlongTheRotatedAxesWithoutScaleOrAlongTheWorldAxes)
{
    ApiTransform& t = Make("t");
    t.set_position(Vector3(1.0f, 1.0f, 1.0f));
    t.set_rotation(AboutY(90.0f));
    t.set_localScale(Vector3(3.0f, 3.0f, 3.0f));
    t.Translate(Vector3(0.0f, 0.0f, 2.0f));
    // The local z axis points along world x after a quarter turn about y.
    EXPECT_TRUE(Near(t.get_position(), Vector3(3.0f, 1.0f, 1.0f)));
    t.Translate(Vector3(0.0f, 0.0f, 2.0f), OrvexEngine::Space::World);
    EXPECT_TRUE(Near(t.get_position(), Vector3(3.0f, 1.0f, 3.0f)));
    EXPECT_TRUE(Near(t.get_forward(), Vector3(1.0f, 0.0f, 0.0f)));
}

TEST_F(TransformApiTest, TwoQuarterTurnsEqualOneHalfTurnInEitherSpace)
{
    for (OrvexEngine::Space space : {OrvexEngine::Space::Self, OrvexEngine::Space::World})
    {
        SCOPED_TRACE(int(space));
        ApiTransform& parent = Make("parent");
        // World rotations are stored as given: a unit one keeps the products unit.
        const float n = std::sqrt(0.95f);
        parent.set_rotation(Quaternion(0.3f / n, 0.1f / n, -0.2f / n, 0.9f / n));
        ApiTransform& twice = Make("twice", &parent);
        ApiTransform& once = Make("once", &parent);
        twice.set_localRotation(Quaternion(0.1f, 0.5f, 0.2f, 0.8f));
        once.set_localRotation(Quaternion(0.1f, 0.5f, 0.2f, 0.8f));
        twice.Rotate(Vector3(0.0f, 90.0f, 0.0f), space);
        twice.Rotate(Vector3(0.0f, 90.0f, 0.0f), space);
        once.Rotate(Vector3(0.0f, 180.0f, 0.0f), space);
        EXPECT_TRUE(SameRotation(twice.get_rotation(), once.get_rotation()));
    }
}

TEST_F(TransformApiTest, RotateInWorldSpaceTurnsAboutTheWorldAxisAndInSelfSpaceAboutItsOwn)
{
    ApiTransform& self = Make("self");
    ApiTransform& world = Make("world");
    for (ApiTransform* t : {&self, &world})
        t->set_rotation(AboutY(90.0f));
    const float h = std::sqrt(0.5f);
    const Quaternion aboutX(h, 0.0f, 0.0f, h);
    self.Rotate(Vector3(1.0f, 0.0f, 0.0f), 90.0f, OrvexEngine::Space::Self);
    world.Rotate(Vector3(1.0f, 0.0f, 0.0f), 90.0f, OrvexEngine::Space::World);
    EXPECT_TRUE(SameRotation(self.get_rotation(), Multiply(AboutY(90.0f), aboutX)));
    EXPECT_TRUE(SameRotation(world.get_rotation(), Multiply(aboutX, AboutY(90.0f))));
    // The Euler form turns in the transform's own space by default.
    ApiTransform& euler = Make("euler");
    euler.set_rotation(AboutY(90.0f));
    euler.Rotate(Vector3(90.0f, 0.0f, 0.0f));
    EXPECT_TRUE(SameRotation(euler.get_rotation(), self.get_rotation()));
}

TEST_F(TransformApiTest, EulerAnglesSetTheWorldRotation)
{
    ApiTransform& parent = Make("parent");
    parent.set_rotation(AboutY(45.0f));
    ApiTransform& t = Make("t", &parent);
    t.set_eulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    EXPECT_TRUE(SameRotation(t.get_rotation(), AboutY(90.0f)));
    EXPECT_TRUE(SameRotation(t.get_localRotation(), AboutY(45.0f)));
}
