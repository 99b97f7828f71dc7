#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "TransformTestSupport.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Transform/Transform.h"

namespace TransformWriteTestsFile
{
using namespace gameobjecttest;
using namespace transformtest;

namespace
{
struct Pose
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale;
};

// q and -q are the same rotation.
void ExpectSameRotation(const Quaternionf& expected, const Quaternionf& actual, const std::string& what)
{
    EXPECT_NEAR(1.0f, std::fabs(Dot(Normalize(expected), Normalize(actual))), 1e-5f) << what;
}

void ExpectNearVector(const Vector3f& expected, const Vector3f& actual, float tolerance, const std::string& what)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance) << what;
    EXPECT_NEAR(expected.y, actual.y, tolerance) << what;
    EXPECT_NEAR(expected.z, actual.z, tolerance) << what;
}

class TransformWriteTest : public TransformHierarchyTest
{
protected:
    Transform& Make(const char* name, Transform* parent, const Pose& pose, bool recorder = false)
    {
        return MakeTransform(name, parent, pose.position, pose.rotation, pose.scale, recorder);
    }
    Transform& Make(const char* name, Transform* parent = nullptr, bool recorder = false)
    {
        return Make(name, parent, Pose{Vector3f(), Quaternionf::identity(), Vector3f(1, 1, 1)}, recorder);
    }
};

const Pose kIdentityPose{Vector3f(), Quaternionf::identity(), Vector3f(1, 1, 1)};
} // namespace

TEST_F(TransformWriteTest, SetParentKeepingTheWorldPoseKeepsPositionRotationAndScale)
{
    struct Case
    {
        const char* name;
        Pose oldParent;
        Pose child;
        Pose newParent;
        bool toRoot;
    };
    const std::vector<Case> cases = {
        {"rotated and uniformly scaled parents",
         {Vector3f(1, 2, 3), AxisAngle(Vector3f(0, 1, 0), 0.8f), Vector3f(2, 2, 2)},
         {Vector3f(-1, 4, 0.5f), AxisAngle(Vector3f(1, 1, 0), 0.3f), Vector3f(1.5f, 0.5f, 3)},
         {Vector3f(-7, 0, 2), AxisAngle(Vector3f(1, 0, 1), -1.2f), Vector3f(0.25f, 0.25f, 0.25f)},
         false},
        {"non-uniform parent, aligned child",
         {Vector3f(0, 1, 0), Quaternionf::identity(), Vector3f(2, 3, 4)},
         {Vector3f(1, 1, 1), Quaternionf::identity(), Vector3f(1, 2, 1)},
         {Vector3f(5, 5, 5), Quaternionf::identity(), Vector3f(0.5f, 1, 8)},
         false},
        {"mirrored new parent",
         {Vector3f(0, 0, 0), AxisAngle(Vector3f(0, 0, 1), 0.5f), Vector3f(1, 1, 1)},
         {Vector3f(2, 0, 0), AxisAngle(Vector3f(0, 1, 0), 0.25f), Vector3f(1, 1, 1)},
         {Vector3f(1, 0, 0), Quaternionf::identity(), Vector3f(-1, -1, -1)},
         false},
        {"to the root",
         {Vector3f(3, -2, 1), AxisAngle(Vector3f(1, 2, 3), 2.0f), Vector3f(3, 3, 3)},
         {Vector3f(0.5f, 0.5f, 0.5f), AxisAngle(Vector3f(0, 1, 1), 1.0f), Vector3f(2, 2, 2)},
         kIdentityPose,
         true},
    };
    for (const Case& c : cases)
    {
        Transform& oldParent = Make("old", nullptr, c.oldParent);
        Transform& child = Make("child", &oldParent, c.child);
        Transform& newParent = Make("new", nullptr, c.newParent);
        const Vector3f position = child.GetPosition();
        const Quaternionf rotation = child.GetRotation();
        const Vector3f lossyScale = child.GetLossyScale();

        ASSERT_TRUE(child.SetParent(c.toRoot ? nullptr : &newParent)) << c.name;
        EXPECT_EQ(c.toRoot ? nullptr : &newParent, child.GetParent()) << c.name;
        ExpectNearVector(position, child.GetPosition(), 1e-4f, std::string(c.name) + ": position");
        ExpectSameRotation(rotation, child.GetRotation(), std::string(c.name) + ": rotation");
        ExpectNearVector(lossyScale, child.GetLossyScale(), 1e-4f, std::string(c.name) + ": lossy scale");
        // The matrix agrees with the kept pose.
        const Matrix4x4f m = child.GetLocalToWorldMatrixCopy();
        ExpectNearVector(position, Vector3f(m[12], m[13], m[14]), 1e-4f, std::string(c.name) + ": matrix");
    }
}

TEST_F(TransformWriteTest, ParentChangeMessagesReachTheSubtreeInOrder)
{
    Transform& a = Make("A", nullptr, true);
    Transform& b = Make("B", &a, true);
    Make("D", &b, true);
    Transform& c = Make("C", nullptr, true);

    for (int options : {int(Transform::kWorldPositionStays), 0})
    {
        Transform* from = b.GetParent();
        Transform* to = from == &a ? &c : &a;
        Events().clear();
        ASSERT_TRUE(b.SetParent(to, options));
        const std::string formerName = from->GetName();
        const std::string newName = to->GetName();
        EXPECT_EQ((std::vector<std::string>{"OnBeforeTransformParentChanged RecorderComponent B",
                                            "OnBeforeTransformParentChanged RecorderComponent D",
                                            "OnTransformChanged RecorderComponent B",
                                            "OnTransformParentChanged RecorderComponent B",
                                            "OnTransformChanged RecorderComponent D",
                                            "OnTransformParentChanged RecorderComponent D",
                                            "OnTransformChildrenChanged RecorderComponent " + formerName,
                                            "OnTransformChildrenChanged RecorderComponent " + newName}),
                  Events())
            << "options " << options;
    }

    // To the root: only the former parent hears of its children.
    Events().clear();
    ASSERT_TRUE(b.SetParent(nullptr));
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ("OnTransformChildrenChanged RecorderComponent A", Events().back());
    EXPECT_EQ(std::string::npos, Events()[Events().size() - 2].find("OnTransformChildrenChanged"));

    // Without notification nothing is sent, but the caches of the subtree are invalid.
    Matrix4x4f m;
    b.GetChild(0).GetLocalToWorldMatrix(m);
    ASSERT_TRUE(b.GetChild(0).HasCachedMatrix());
    b.GetChild(0).SetHasChanged(false);
    Events().clear();
    ASSERT_TRUE(b.SetParent(&c, Transform::kDisableTransformMessage));
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(b.GetChild(0).HasCachedMatrix());
    EXPECT_TRUE(b.GetChild(0).GetHasChanged());
    EXPECT_EQ(&c, b.GetParent());
}

TEST_F(TransformWriteTest, WorldSettersReachTheirTargets)
{
    struct Case
    {
        Pose parent;
        Vector3f position;
        Quaternionf rotation;
    };
    const std::vector<Case> cases = {
        {kIdentityPose, Vector3f(1, 2, 3), AxisAngle(Vector3f(0, 1, 0), 1.0f)},
        {{Vector3f(4, 0, -1), AxisAngle(Vector3f(1, 0, 0), 0.6f), Vector3f(2, 2, 2)}, Vector3f(-3, 1, 0),
         AxisAngle(Vector3f(1, 1, 1), -0.4f)},
        {{Vector3f(0, 5, 0), AxisAngle(Vector3f(0, 0, 1), 2.5f), Vector3f(1, 3, 0.5f)}, Vector3f(0, 0, 0),
         Quaternionf::identity()},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const std::string what = "case " + std::to_string(i);
        Transform& parent = Make("parent", nullptr, cases[i].parent);
        Transform& t = Make("t", &parent, false);

        t.SetPosition(cases[i].position);
        ExpectNearVector(cases[i].position, t.GetPosition(), 1e-4f, what + " SetPosition");
        t.SetRotation(cases[i].rotation);
        ExpectSameRotation(cases[i].rotation, t.GetRotation(), what + " SetRotation");
        t.SetRotationSafe(cases[i].rotation * 3.0f);
        ExpectSameRotation(cases[i].rotation, t.GetRotation(), what + " SetRotationSafe");
        EXPECT_NEAR(1.0f, Magnitude(t.GetLocalRotation()), 1e-5f) << what;

        t.SetPositionAndRotation(Vector3f(0, 0, 0), Quaternionf::identity());
        t.SetPositionWithoutNotification(cases[i].position);
        ExpectNearVector(cases[i].position, t.GetPosition(), 1e-4f, what + " without notification");
        t.SetRotationWithoutNotification(cases[i].rotation);
        ExpectSameRotation(cases[i].rotation, t.GetRotation(), what + " rotation without notification");
    }
}

TEST_F(TransformWriteTest, SetPositionAndRotationAlwaysSends)
{
    Transform& t = Make("T", nullptr, true);
    Events().clear();
    t.SetPositionAndRotation(Vector3f(1, 2, 3), Quaternionf::identity());
    t.SetPositionAndRotation(Vector3f(1, 2, 3), Quaternionf::identity());
    EXPECT_EQ(2u, Events().size());
    t.SetPosition(Vector3f(1, 2, 3));
    t.SetRotation(Quaternionf::identity());
    EXPECT_EQ(2u, Events().size()) << "unchanged values send nothing";
}

TEST_F(TransformWriteTest, RotateAroundAWorldAxis)
{
    Transform& parent = Make("parent", nullptr,
                             Pose{Vector3f(1, 0, 0), AxisAngle(Vector3f(1, 0, 0), 0.9f), Vector3f(1, 1, 1)});
    Transform& t = Make("t", &parent,
                        Pose{Vector3f(0, 2, 0), AxisAngle(Vector3f(0, 0, 1), -0.3f), Vector3f(2, 2, 2)}, true);
    const Quaternionf before = t.GetRotation();
    const Vector3f position = t.GetPosition();
    const float angle = 1.5707964f;

    Events().clear();
    t.RotateAround(Vector3f(0, 3, 0), angle);
    ExpectSameRotation(AxisAngle(Vector3f(0, 1, 0), angle) * before, t.GetRotation(), "rotated");
    EXPECT_EQ(position, t.GetPosition()) << "only the rotation changes";
    EXPECT_NEAR(1.0f, Magnitude(t.GetLocalRotation()), 1e-6f);
    EXPECT_EQ((std::vector<std::string>{"OnTransformChanged RecorderComponent t"}), Events());

    const Quaternionf local = t.GetLocalRotation();
    t.RotateAround(Vector3f(0, 0.001f, 0), angle); // |axis|^2 below 1e-5
    EXPECT_EQ(local, t.GetLocalRotation());
    EXPECT_EQ(1u, Events().size());
}

TEST_F(TransformWriteTest, WritesWithoutNotificationRecordPendingChanges)
{
    struct Case
    {
        const char* name;
        void (*write)(Transform&);
        int pending;
    };
    const Quaternionf start = AxisAngle(Vector3f(0, 1, 0), 0.5f);
    const std::vector<Case> cases = {
        {"position below tolerance", [](Transform& t) { t.SetLocalPositionWithoutNotification(Vector3f(1, 2, 3.000005f)); },
         0},
        {"position", [](Transform& t) { t.SetLocalPositionWithoutNotification(Vector3f(1, 2, 3.001f)); },
         kTransformChangePosition},
        {"negated rotation",
         [](Transform& t) { t.SetLocalRotationWithoutNotification(-t.GetLocalRotation()); }, 0},
        {"rotation below tolerance",
         [](Transform& t) {
             Quaternionf q = t.GetLocalRotation();
             q.w += 5e-6f;
             t.SetLocalRotationWithoutNotification(q);
         },
         0},
        {"rotation", [](Transform& t) { t.SetLocalRotationWithoutNotification(Quaternionf::identity()); },
         kTransformChangeRotation},
        {"scale", [](Transform& t) { t.SetLocalScaleWithoutNotification(Vector3f(2, 2, 2)); },
         kTransformChangeScale},
        {"scale below tolerance",
         [](Transform& t) { t.SetLocalScaleWithoutNotification(Vector3f(1.000005f, 1, 1)); }, 0},
    };
    for (const Case& c : cases)
    {
        Transform& t = Make("t", nullptr, Pose{Vector3f(1, 2, 3), start, Vector3f(1, 1, 1)}, true);
        ASSERT_EQ(0, t.GetPendingChangeMask());
        Events().clear();
        c.write(t);
        EXPECT_EQ(c.pending, t.GetPendingChangeMask()) << c.name;
        EXPECT_TRUE(Events().empty()) << c.name;
    }
    Transform& scaled = *m_Objects.back()->GetTransformPtr();
    EXPECT_EQ(NoScale, scaled.GetScaleKind());
    scaled.SetLocalScaleWithoutNotification(Vector3f(2, 2, 2));
    EXPECT_EQ(UniformScale, scaled.GetScaleKind());
}

TEST_F(TransformWriteTest, PendingChangesAreSentOncePerSubtree)
{
    Transform& root = Make("R", nullptr, true);
    Transform& a = Make("A", &root, true);
    Transform& a1 = Make("A1", &a, true);
    Transform& b = Make("B", &root, true);
    Transform& b1 = Make("B1", &b, true);
    a.SetLocalPositionWithoutNotification(Vector3f(1, 0, 0));
    a1.SetLocalScaleWithoutNotification(Vector3f(3, 3, 3));
    b1.SetLocalRotationWithoutNotification(AxisAngle(Vector3f(1, 0, 0), 1.0f));
    b1.SetHasChanged(false);

    Events().clear();
    root.SendPendingTransformChanged();
    EXPECT_EQ((std::vector<std::string>{"OnTransformChanged RecorderComponent A",
                                        "OnTransformChanged RecorderComponent A1",
                                        "OnTransformChanged RecorderComponent B1"}),
              Events());
    for (Transform* t : {&root, &a, &a1, &b, &b1})
        EXPECT_EQ(0, t->GetPendingChangeMask()) << t->GetName();
    EXPECT_TRUE(b1.GetHasChanged());

    Events().clear();
    root.SendPendingTransformChanged();
    EXPECT_TRUE(Events().empty());
}

// A leaf nobody listens to takes its pending change at once, as sending it would leave it;
// a transform whose change would reach a component or children keeps it for the walk.
TEST_F(TransformWriteTest, APendingChangeIsSentSilentlyOnlyWhereItReachesNothingElse)
{
    Transform& root = Make("R");
    Transform& leaf = Make("L", &root);
    Transform& heard = Make("H", &root, true);
    Transform& parent = Make("P", &root);
    Make("C", &parent);
    Matrix4x4f matrix;
    leaf.GetLocalToWorldMatrix(matrix);
    ASSERT_TRUE(leaf.HasCachedMatrix());
    for (Transform* t : {&leaf, &heard, &parent})
    {
        t->SetLocalPositionWithoutNotification(Vector3f(1, 0, 0));
        t->SetHasChanged(false);
    }
    Events().clear();
    EXPECT_TRUE(leaf.SendPendingChangeIfSilent());
    EXPECT_EQ(0, leaf.GetPendingChangeMask());
    EXPECT_TRUE(leaf.GetHasChanged());
    EXPECT_FALSE(leaf.HasCachedMatrix());
    for (Transform* t : {&heard, &parent})
    {
        EXPECT_FALSE(t->SendPendingChangeIfSilent()) << t->GetName();
        EXPECT_EQ(kTransformChangePosition, t->GetPendingChangeMask()) << t->GetName();
        EXPECT_FALSE(t->GetHasChanged()) << t->GetName();
    }
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(leaf.SendPendingChangeIfSilent());
    // The walk still sends what stayed pending.
    root.SendPendingTransformChanged();
    EXPECT_EQ(std::vector<std::string>{"OnTransformChanged RecorderComponent H"}, Events());
}

TEST_F(TransformWriteTest, LocalEulerAnglesInDegrees)
{
    struct Case
    {
        Quaternionf rotation;
        Vector3f degrees;
    };
    const std::vector<Case> cases = {
        {Quaternionf::identity(), Vector3f(0, 0, 0)},
        {AxisAngle(Vector3f(0, 1, 0), -10.0f / 57.29578f), Vector3f(0, 350, 0)},
        {AxisAngle(Vector3f(0, 0, 1), 30.0f / 57.29578f), Vector3f(0, 0, 30)},
        {Quaternionf(0, 0, 0, 0), Vector3f(0, 0, 0)}, // degenerate: the identity
        {Quaternionf(0, 0, 0, 2), Vector3f(0, 0, 0)}, // not normalised
    };
    Transform& t = Make("t");
    for (const Case& c : cases)
    {
        t.SetLocalRotation(c.rotation);
        ExpectNearVector(c.degrees, t.GetLocalEulerAngles(), 1e-3f, "euler");
    }
}
} // namespace TransformWriteTestsFile
