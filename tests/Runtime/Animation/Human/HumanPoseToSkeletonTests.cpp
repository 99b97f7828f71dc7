#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/HumanPoseToSkeleton.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace HumanPoseToSkeletonTestsFile
{
using namespace strovan;
using namespace strovan::human;
using animation::SkeletonPose;
using math::operator+;
using math::operator*;
using humantest::AxisAngle;
using humantest::Distance;
using humantest::HumanoidAvatar;
using humantest::HumanoidOptions;
using humantest::RotationDistance;

namespace
{
constexpr float kAngleTolerance = 1e-4f;

struct Applied
{
    HumanPose destination;
    SkeletonPose* local;
    SkeletonPose* global;
};

Applied Apply(HumanoidAvatar& avatar, const HumanPose& source, const xform& avatarX = xform(),
              const HumanPose* alternate = nullptr)
{
    Applied a{HumanPose(), &avatar.NewHumanPose(), &avatar.NewHumanPose()};
    HumanPoseApplyToSkeleton(avatar.Human(), source, alternate, avatarX, a.destination, *a.local, *a.global);
    return a;
}
} // namespace

TEST(HumanPoseToSkeleton, ZeroMusclesGiveTheAxesZeroRotations)
{
    HumanoidAvatar avatar;
    for (int32_t bone = 1; bone < kBoneCount; ++bone)
    {
        avatar.AxesOf(bone).m_PreQ = AxisAngle(1, float(bone), 0, 0.1f * float(bone));
        avatar.AxesOf(bone).m_PostQ = AxisAngle(0, 1, float(bone), -0.05f * float(bone));
    }
    const Applied a = Apply(avatar, HumanPose());
    for (int32_t bone = 1; bone < kBoneCount; ++bone)
    {
        const animation::Axes& axes = avatar.AxesOf(bone);
        const float4 expected = math::Normalize4(math::QuatMul(axes.m_PreQ, math::QuatConj(axes.m_PostQ)));
        EXPECT_LT(RotationDistance((*a.local)[avatar.Node(bone)].q, expected), kAngleTolerance) << bone;
        if (bone != kHips)
        {
            EXPECT_EQ((*a.local)[avatar.Node(bone)].t.x, avatar.DefaultPose()[avatar.Node(bone)].t.x);
        }
    }
    EXPECT_FLOAT_EQ((*a.local)[0].q.w, 1.0f);
    EXPECT_EQ((*a.local)[0].t.y, 0.0f);
    // The hips, re-expressed in the body frame, still land where the global pose has them.
    const xform body = HumanComputeBodyX(avatar.Human(), *a.global);
    const xform hips = math::XformMul(body, (*a.local)[avatar.Node(kHips)]);
    EXPECT_LT(Distance(hips.t, (*a.global)[avatar.Node(kHips)].t), 1e-5f);
}

TEST(HumanPoseToSkeleton, ScaleAndAvatarTransformCarryRootAndGoals)
{
    struct Row
    {
        const char* name;
        float scale;
        xform avatarX;
    };
    xform turned;
    turned.t = float4(1, 0, 2, 0);
    turned.q = AxisAngle(0, 1, 0, 0.5f);
    const Row rows[] = {{"scale 1", 1.0f, xform()}, {"scale 2", 2.0f, xform()}, {"scale 2, turned avatar", 2.0f, turned}};
    for (const Row& row : rows)
    {
        HumanoidAvatar avatar;
        avatar.Human().m_Scale = row.scale;
        HumanPose source;
        source.m_RootX.t = float4(0.1f, 0.9f, 0.3f, 0);
        source.m_RootX.q = AxisAngle(1, 0, 0, 0.2f);
        for (int g = 0; g < kGoalCount; ++g)
        {
            source.m_GoalArray[g].m_X.t = float4(0.2f * float(g), 0.5f, -0.1f, 0);
            source.m_GoalArray[g].m_X.q = AxisAngle(0, 0, 1, 0.1f * float(g));
        }
        const Applied a = Apply(avatar, source, row.avatarX);
        xform root = source.m_RootX;
        root.t = root.t * row.scale;
        root = math::XformMul(row.avatarX, root);
        EXPECT_LT(Distance(a.destination.m_RootX.t, root.t), 1e-5f) << row.name;
        EXPECT_LT(RotationDistance(a.destination.m_RootX.q, root.q), kAngleTolerance) << row.name;
        // Node 0 holds the root.
        EXPECT_LT(Distance((*a.local)[0].t, root.t), 1e-5f) << row.name;
        for (int g = 2; g < kGoalCount; ++g)
        {
            xform goal = source.m_GoalArray[g].m_X;
            goal.t = goal.t * row.scale;
            goal = math::XformMul(row.avatarX, goal);
            EXPECT_LT(Distance(a.destination.m_GoalArray[g].m_X.t, goal.t), 1e-5f) << row.name << " goal " << g;
            EXPECT_LT(RotationDistance(a.destination.m_GoalArray[g].m_X.q, goal.q), kAngleTolerance) << row.name;
        }
    }
}

TEST(HumanPoseToSkeleton, FootGoalsMoveBackByTheFootLength)
{
    HumanoidAvatar avatar;
    avatar.AxesOf(kLeftFoot).m_Length = 0.1f;
    avatar.AxesOf(kRightFoot).m_Length = 0.25f;
    HumanPose source;
    source.m_GoalArray[0].m_X.t = float4(1, 0, 0, 0);
    source.m_GoalArray[1].m_X.t = float4(-1, 0, 0, 0);
    source.m_GoalArray[1].m_X.q = AxisAngle(0, 1, 0, 1.5707963f);
    source.m_GoalArray[1].m_X.s = float4(2, 1, 1, 1);
    source.m_GoalArray[2].m_X.t = float4(0, 1, 0, 0);
    const Applied a = Apply(avatar, source);
    EXPECT_LT(Distance(a.destination.m_GoalArray[0].m_X.t, float4(0.9f, 0, 0, 0)), 1e-5f);
    // Its own negative X, scaled: a quarter turn about Y puts -X at +Z.
    EXPECT_LT(Distance(a.destination.m_GoalArray[1].m_X.t, float4(-1, 0, 0.5f, 0)), 1e-5f);
    // Hand goals are never offset.
    EXPECT_LT(Distance(a.destination.m_GoalArray[2].m_X.t, float4(0, 1, 0, 0)), 1e-5f);
}

TEST(HumanPoseToSkeleton, MassPointsFollowTheirTable)
{
    HumanoidOptions noChest;
    noChest.missingBones = {kChest};
    HumanoidOptions noNeck;
    noNeck.missingBones = {kNeck};
    HumanoidAvatar whole, withoutChest(noChest), withoutNeck(noNeck);
    const Applied w = Apply(whole, HumanPose());
    const Applied c = Apply(withoutChest, HumanPose());
    const Applied n = Apply(withoutNeck, HumanPose());
    auto B = [](HumanoidAvatar& avatar, const Applied& a, int32_t bone) { return (*a.global)[avatar.Node(bone)].t; };
    struct Row
    {
        const char* name;
        float4 got;
        float4 expected;
    };
    const Row rows[] = {
        {"hips", HumanBoneMassPoint(whole.Human(), *w.global, kHips),
         (B(whole, w, kLeftUpperLeg) + B(whole, w, kRightUpperLeg) + B(whole, w, kSpine)) * 0.333333343f},
        {"left lower leg", HumanBoneMassPoint(whole.Human(), *w.global, kLeftLowerLeg),
         (B(whole, w, kLeftLowerLeg) + B(whole, w, kLeftFoot)) * 0.5f},
        {"spine", HumanBoneMassPoint(whole.Human(), *w.global, kSpine),
         (B(whole, w, kSpine) + B(whole, w, kChest)) * 0.5f},
        {"chest", HumanBoneMassPoint(whole.Human(), *w.global, kChest),
         (B(whole, w, kChest) + B(whole, w, kNeck) + B(whole, w, kLeftShoulder) + B(whole, w, kRightShoulder)) * 0.25f},
        {"right upper arm", HumanBoneMassPoint(whole.Human(), *w.global, kRightUpperArm),
         (B(whole, w, kRightUpperArm) + B(whole, w, kRightLowerArm)) * 0.5f},
        {"head", HumanBoneMassPoint(whole.Human(), *w.global, kHead), B(whole, w, kHead)},
        {"spine without chest", HumanBoneMassPoint(withoutChest.Human(), *c.global, kSpine),
         B(withoutChest, c, kSpine) * 0.1f +
             (B(withoutChest, c, kLeftUpperArm) + B(withoutChest, c, kRightUpperArm)) * 0.45f},
        {"chest without neck", HumanBoneMassPoint(withoutNeck.Human(), *n.global, kChest),
         (B(withoutNeck, n, kLeftUpperArm) + B(withoutNeck, n, kChest) + B(withoutNeck, n, kRightUpperArm)) *
             0.333333343f},
    };
    for (const Row& row : rows)
        EXPECT_LT(Distance(row.got, row.expected), 1e-5f) << row.name;
}

TEST(HumanPoseToSkeleton, BodyTransformIsTheMassCentreAndHipRotation)
{
    HumanoidAvatar avatar;
    SkeletonPose& global = avatar.NewHumanPose();
    auto place = [&](int32_t bone, float x, float y, float z) { global[avatar.Node(bone)].t = float4(x, y, z, 0); };
    // Symmetric: upper legs at x = -1 and 1, upper arms straight above.
    place(kLeftUpperLeg, -1, 0, 0);
    place(kRightUpperLeg, 1, 0, 0);
    place(kLeftUpperArm, -1, 2, 0);
    place(kRightUpperArm, 1, 2, 0);
    EXPECT_LT(RotationDistance(HumanComputeBodyRotation(avatar.Human(), global), float4(0, 0, 0, 1)), kAngleTolerance);
    // The right side towards -z: a quarter turn about Y.
    place(kLeftUpperLeg, 0, 0, 1);
    place(kRightUpperLeg, 0, 0, -1);
    place(kLeftUpperArm, 0, 2, 1);
    place(kRightUpperArm, 0, 2, -1);
    EXPECT_LT(RotationDistance(HumanComputeBodyRotation(avatar.Human(), global), AxisAngle(0, 1, 0, 1.5707963f)),
              kAngleTolerance);
    // The human's root rotation is taken out.
    avatar.Human().m_RootX.q = AxisAngle(0, 1, 0, 0.5f);
    EXPECT_LT(RotationDistance(HumanComputeBodyRotation(avatar.Human(), global), AxisAngle(0, 1, 0, 1.5707963f - 0.5f)),
              kAngleTolerance);
    // Parallel axes: the root node's rotation.
    avatar.Human().m_RootX.q = float4(0, 0, 0, 1);
    place(kLeftUpperLeg, 0, 0, 0);
    place(kRightUpperLeg, 0, 1, 0);
    place(kLeftUpperArm, 0, 2, 0);
    place(kRightUpperArm, 0, 3, 0);
    global[0].q = AxisAngle(1, 0, 0, 0.25f);
    EXPECT_LT(RotationDistance(HumanComputeBodyRotation(avatar.Human(), global), global[0].q), kAngleTolerance);
}

TEST(HumanPoseToSkeleton, BodyCentreIsMassWeightedOrTheHipsWithoutMass)
{
    HumanoidAvatar avatar;
    for (float& mass : avatar.Human().m_HumanBoneMass)
        mass = 0.0f;
    avatar.Human().m_HumanBoneMass[kHead] = 1.0f;
    const Applied a = Apply(avatar, HumanPose());
    EXPECT_LT(Distance(HumanComputeBodyX(avatar.Human(), *a.global).t, (*a.global)[avatar.Node(kHead)].t), 1e-5f);
    avatar.Human().m_HumanBoneMass[kHead] = 0.0f;
    const xform body = HumanComputeBodyX(avatar.Human(), *a.global);
    EXPECT_FALSE(std::isnan(body.t.x));
    EXPECT_LT(Distance(body.t, (*a.global)[avatar.Node(kHips)].t), 1e-5f);
}

TEST(HumanPoseToSkeleton, AlternatePoseGivesGoalsAndJointsButNotTheHips)
{
    HumanoidAvatar avatar;
    HumanPose source, alternate;
    source.m_DoFArray[0] = 0.5f;     // spine front-back moves the body centre
    alternate.m_DoFArray[0] = -0.3f;
    alternate.m_DoFArray[36] = 0.4f; // left arm down-up
    alternate.m_GoalArray[2].m_X.t = float4(3, 3, 3, 0);
    const Applied a = Apply(avatar, source, xform(), &alternate);
    const Applied fromSource = Apply(avatar, source);
    const Applied fromAlternate = Apply(avatar, alternate);
    const int32_t hips = avatar.Node(kHips);
    EXPECT_LT(Distance((*a.local)[hips].t, (*fromSource.local)[hips].t), 1e-6f);
    EXPECT_LT(RotationDistance((*a.local)[hips].q, (*fromSource.local)[hips].q), kAngleTolerance);
    for (int32_t bone : {kSpine, kLeftUpperArm})
        EXPECT_LT(RotationDistance((*a.local)[avatar.Node(bone)].q, (*fromAlternate.local)[avatar.Node(bone)].q),
                  kAngleTolerance);
    EXPECT_EQ(a.destination.m_GoalArray[2].m_X.t.x, 3.0f);
    EXPECT_EQ(a.destination.m_DoFArray[36], 0.4f);
}
} // namespace HumanPoseToSkeletonTestsFile
