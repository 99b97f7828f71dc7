#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/HumanIK.h"
#include "Runtime/Animation/Human/HumanPoseEvaluation.h"
#include "Runtime/Animation/Human/LookAtSolver.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace HumanIKTestsFile
{
using namespace strovan;
using namespace strovan::human;
using animation::SkeletonPose;
using math::operator+;
using math::operator-;
using math::operator*;
using humantest::AxisAngle;
using humantest::Distance;
using humantest::HumanoidAvatar;
using humantest::HumanoidFrame;
using humantest::HumanoidOptions;
using humantest::RotationDistance;

namespace
{
// The head looks along +Z (its -Y after a quarter turn about X), the eyes along +Z (their +X);
// equal pre-rotations keep the zero-muscle rotations the identity.
void FaceForward(HumanoidAvatar& avatar)
{
    avatar.AxesOf(kHead).m_PostQ = avatar.AxesOf(kHead).m_PreQ = AxisAngle(1, 0, 0, -1.5707963f);
    for (int32_t eye : {kLeftEye, kRightEye})
        if (avatar.Node(eye) >= 0)
            avatar.AxesOf(eye).m_PostQ = avatar.AxesOf(eye).m_PreQ = AxisAngle(0, 1, 0, -1.5707963f);
}

// A frame evaluated from a zero-muscle pose: the skeleton poses hold the T pose.
void Evaluate(HumanoidAvatar& avatar, HumanoidFrame& frame)
{
    animation::AvatarEvaluateHumanPose(avatar.Avatar(), frame.input, frame.result, frame.memory, frame.scratch,
                                       &frame.controller);
}

void SolveIK(HumanoidAvatar& avatar, HumanoidFrame& frame, bool hints = false)
{
    animation::AvatarSolveHumanIK(avatar.Avatar(), frame.input, frame.result, frame.memory, frame.scratch,
                                  &frame.controller, hints);
}

SkeletonPose& GlobalOf(HumanoidAvatar& avatar, const SkeletonPose& local)
{
    SkeletonPose& global = avatar.NewHumanPose();
    animation::SkeletonPoseComputeGlobal(avatar.HumanSkeleton(), local, global);
    return global;
}

void ExpectAllWeightsZero(const HumanPose& pose)
{
    for (const HumanGoal& goal : pose.m_GoalArray)
    {
        EXPECT_EQ(goal.m_WeightT, 0.0f);
        EXPECT_EQ(goal.m_WeightR, 0.0f);
        EXPECT_EQ(goal.m_HintWeightT, 0.0f);
    }
    EXPECT_EQ(pose.m_LookAtWeight.x, 0.0f);
    EXPECT_EQ(pose.m_LookAtWeight.y, 0.0f);
    EXPECT_EQ(pose.m_LookAtWeight.z, 0.0f);
    EXPECT_EQ(pose.m_LookAtWeight.w, 0.0f);
}
} // namespace

TEST(HumanIK, NoWeightsMoveNoBone)
{
    HumanoidAvatar avatar;
    HumanoidFrame frame(avatar);
    frame.poseA.m_DoFArray[36] = 0.3f;
    frame.poseA.m_RootX.t = float4(0, 1, 0, 0);
    Evaluate(avatar, frame);
    SkeletonPose& before = avatar.NewHumanPose();
    animation::SkeletonPoseCopy(*frame.scratch.humanPoseA, before);
    frame.poseB.m_GoalArray[0].m_X.t = float4(7, 8, 9, 0);
    SolveIK(avatar, frame);
    for (uint32_t i = 1; i < before.m_Count; ++i)
        EXPECT_EQ((*frame.scratch.humanPoseA)[int32_t(i)].q.x, before[int32_t(i)].q.x) << i;
    EXPECT_EQ((*frame.scratch.humanPoseA)[0].t.y, frame.poseB.m_RootX.t.y);
    EXPECT_EQ(frame.memory.m_LeftFootX.t.x, 7.0f);
    ExpectAllWeightsZero(frame.poseB);
}

TEST(HumanIK, PositionGoalsReachAndRotationGoalsComeLast)
{
    HumanoidAvatar avatar;
    HumanoidFrame frame(avatar);
    Evaluate(avatar, frame);
    SkeletonPose& start = GlobalOf(avatar, *frame.scratch.humanPoseA);
    const float4 handGoal = start[avatar.Node(kLeftUpperArm)].t + float4(-0.25f, -0.2f, 0.2f, 0);
    const float4 footGoal = start[avatar.Node(kRightFoot)].t + float4(0.05f, 0.2f, 0.2f, 0);
    const float4 handRotation = AxisAngle(0, 1, 1, 0.9f);
    HumanGoal& hand = frame.poseB.m_GoalArray[2];
    hand.m_X.t = handGoal;
    hand.m_X.q = handRotation;
    hand.m_WeightT = hand.m_WeightR = 1.0f;
    HumanGoal& foot = frame.poseB.m_GoalArray[1];
    foot.m_X.t = footGoal;
    foot.m_WeightT = 1.0f;
    SolveIK(avatar, frame);
    SkeletonPose& solved = GlobalOf(avatar, *frame.scratch.humanPoseA);
    EXPECT_LT(Distance(solved[avatar.Node(kLeftHand)].t, handGoal), 5e-3f);
    EXPECT_LT(Distance(solved[avatar.Node(kRightFoot)].t, footGoal), 5e-3f);
    // Had the rotation come before the positions, the arm's swing would have turned the hand.
    EXPECT_LT(RotationDistance(solved[avatar.Node(kLeftHand)].q, handRotation), 1e-3f);
    // The untouched limbs kept their pose.
    EXPECT_LT(Distance(solved[avatar.Node(kRightHand)].t, start[avatar.Node(kRightHand)].t), 1e-6f);
    ExpectAllWeightsZero(frame.poseB);
    // The foot goals are remembered for the next stabilisation.
    EXPECT_EQ(frame.memory.m_RightFootX.t.z, footGoal.z);
}

TEST(HumanIK, HintUpdatePublishesKneesAndElbows)
{
    HumanoidAvatar avatar;
    HumanoidFrame frame(avatar);
    frame.poseA.m_DoFArray[21] = 0.5f; // left knee bent
    Evaluate(avatar, frame);
    SolveIK(avatar, frame, true);
    SkeletonPose& global = GlobalOf(avatar, *frame.scratch.humanPoseA);
    const int32_t mids[4] = {kLeftLowerLeg, kRightLowerLeg, kLeftLowerArm, kRightLowerArm};
    for (int g = 0; g < kGoalCount; ++g)
        EXPECT_LT(Distance(frame.poseB.m_GoalArray[g].m_HintT, global[avatar.Node(mids[g])].t), 1e-6f) << g;
    // Without the flag the hints stay.
    frame.poseB.m_GoalArray[0].m_HintT = float4(9, 9, 9, 0);
    SolveIK(avatar, frame, false);
    EXPECT_EQ(frame.poseB.m_GoalArray[0].m_HintT.x, 9.0f);
}

TEST(HumanIK, OnlyTheHintTurnsTheLimbWithoutAPositionWeight)
{
    HumanoidAvatar avatar;
    HumanoidFrame frame(avatar);
    frame.poseA.m_DoFArray[21] = 0.8f;
    Evaluate(avatar, frame);
    SkeletonPose& before = GlobalOf(avatar, *frame.scratch.humanPoseA);
    HumanGoal& goal = frame.poseB.m_GoalArray[0];
    goal.m_HintT = before[avatar.Node(kLeftLowerLeg)].t + float4(0, 0, 1, 0);
    goal.m_HintWeightT = 1.0f;
    SolveIK(avatar, frame);
    SkeletonPose& after = GlobalOf(avatar, *frame.scratch.humanPoseA);
    EXPECT_GT(Distance(after[avatar.Node(kLeftLowerLeg)].t, before[avatar.Node(kLeftLowerLeg)].t), 0.01f);
    EXPECT_LT(Distance(after[avatar.Node(kLeftFoot)].t, before[avatar.Node(kLeftFoot)].t), 1e-4f);
}

TEST(HumanIK, MissingLimbBonesSkipTheirLimb)
{
    for (int32_t missing : {kLeftLowerArm, kRightUpperLeg, kLeftFoot, kChest, kNeck})
    {
        HumanoidOptions options;
        options.missingBones = {missing};
        HumanoidAvatar avatar(options);
        FaceForward(avatar);
        HumanoidFrame frame(avatar);
        Evaluate(avatar, frame);
        for (HumanGoal& goal : frame.poseB.m_GoalArray)
        {
            goal.m_X.t = float4(0.2f, 0.5f, 0.4f, 0);
            goal.m_X.q = AxisAngle(1, 0, 0, 0.5f);
            goal.m_WeightT = goal.m_WeightR = goal.m_HintWeightT = 1.0f;
            goal.m_HintT = float4(0, 1, 1, 0);
        }
        frame.poseB.m_LookAtPosition = float4(1, 1.5f, 2, 0);
        frame.poseB.m_LookAtWeight = float4(0.5f, 1, 1, 1);
        SolveIK(avatar, frame, true);
        SkeletonPose& global = GlobalOf(avatar, *frame.scratch.humanPoseA);
        for (uint32_t i = 0; i < global.m_Count; ++i)
            EXPECT_FALSE(std::isnan(global[int32_t(i)].q.w) || std::isnan(global[int32_t(i)].t.x)) << missing;
        ExpectAllWeightsZero(frame.poseB);
    }
}

TEST(LookAt, ConeClampPullsFarTargetsBack)
{
    struct Row
    {
        const char* name;
        float weightX;
        float offDegrees;
        bool pulled;
    };
    const Row rows[] = {
        {"cone of 90 degrees keeps a target 60 degrees off", 0.5f, 60, false},
        {"cone of 90 degrees pulls a target 120 degrees off", 0.5f, 120, true},
        {"no cone weight keeps any target", 0.0f, 150, false},
    };
    for (const Row& row : rows)
    {
        HumanoidAvatar avatar;
        FaceForward(avatar);
        HumanoidFrame frame(avatar);
        Evaluate(avatar, frame);
        SkeletonPose& global = GlobalOf(avatar, *frame.scratch.humanPoseA);
        const int32_t head = avatar.Node(kHead);
        // Eye centre: the head transform applied to the mean of the eyes' default offsets.
        const float4 centre = global[head].t + float4(0, 0.05f, 0.08f, 0);
        const float radians = row.offDegrees * 3.14159265f / 180.0f;
        HumanPose pose;
        pose.m_LookAtPosition = centre + float4(std::sin(radians), 0, std::cos(radians), 0) * 2.0f;
        pose.m_LookAtWeight = float4(row.weightX, 0, 0, 0);
        const float4 target = LookAtClampTarget(avatar.Human(), pose, global);
        const float4 direction = math::Normalize4(target - centre);
        const float angle = std::acos(direction.z);
        if (row.pulled)
        {
            EXPECT_LT(angle, 1.5707964f) << row.name;
            EXPECT_GT(angle, 0.5f) << row.name;
        }
        else
        {
            EXPECT_LT(Distance(target, pose.m_LookAtPosition), 1e-4f) << row.name;
        }
    }
}

TEST(LookAt, ClosedConeTurnsNothing)
{
    HumanoidAvatar avatar;
    FaceForward(avatar);
    HumanoidFrame frame(avatar);
    Evaluate(avatar, frame);
    SkeletonPose& before = avatar.NewHumanPose();
    animation::SkeletonPoseCopy(*frame.scratch.humanPoseA, before);
    frame.poseB.m_LookAtPosition = float4(3, 1, 0, 0);
    frame.poseB.m_LookAtWeight = float4(1, 0, 0, 0);
    SolveIK(avatar, frame);
    for (uint32_t i = 1; i < before.m_Count; ++i)
        EXPECT_EQ((*frame.scratch.humanPoseA)[int32_t(i)].q.w, before[int32_t(i)].q.w) << i;
}

TEST(LookAt, BodyHeadAndEyesTurnTowardsTheTarget)
{
    struct Row
    {
        const char* name;
        float4 weight;
        std::vector<int32_t> missing;
        std::vector<int32_t> turned;
        std::vector<int32_t> still;
    };
    const Row rows[] = {
        {"body", {0, 1, 0, 0}, {}, {kSpine, kChest}, {kNeck, kHead, kLeftEye}},
        {"body without chest", {0, 1, 0, 0}, {kChest}, {kSpine}, {kNeck, kHead}},
        {"head", {0, 0, 1, 0}, {}, {kNeck, kHead}, {kSpine, kChest, kLeftEye}},
        {"head without neck", {0, 0, 1, 0}, {kNeck}, {kHead}, {kSpine, kChest}},
        {"eyes", {0, 0, 0, 1}, {}, {kLeftEye, kRightEye}, {kHead, kSpine}},
        {"no eyes", {0, 0, 0, 1}, {kLeftEye, kRightEye}, {}, {kHead, kSpine, kNeck, kChest}},
    };
    for (const Row& row : rows)
    {
        HumanoidOptions options;
        options.missingBones = row.missing;
        HumanoidAvatar avatar(options);
        FaceForward(avatar);
        HumanoidFrame frame(avatar);
        Evaluate(avatar, frame);
        SkeletonPose& before = avatar.NewHumanPose();
        animation::SkeletonPoseCopy(*frame.scratch.humanPoseA, before);
        SkeletonPose& globalBefore = GlobalOf(avatar, before);
        const float4 target = globalBefore[avatar.Node(kHead)].t + float4(1.5f, 0.4f, 1.0f, 0);
        frame.poseB.m_LookAtPosition = target;
        frame.poseB.m_LookAtWeight = row.weight;
        SolveIK(avatar, frame);
        const SkeletonPose& after = *frame.scratch.humanPoseA;
        for (int32_t bone : row.turned)
            EXPECT_GT(RotationDistance(after[avatar.Node(bone)].q, before[avatar.Node(bone)].q), 0.05f)
                << row.name << " bone " << bone;
        for (int32_t bone : row.still)
        {
            if (avatar.Node(bone) >= 0)
            {
                EXPECT_EQ(after[avatar.Node(bone)].q.w, before[avatar.Node(bone)].q.w) << row.name << " bone " << bone;
            }
        }
        // The head's look axis points closer to the target than before.
        SkeletonPose& globalAfter = GlobalOf(avatar, after);
        auto lookError = [&](const SkeletonPose& g) {
            const int32_t head = avatar.Node(kHead);
            const float4 frameQ = math::QuatMul(g[head].q, avatar.AxesOf(kHead).m_PostQ);
            const float4 look = math::QuatRotate(frameQ, float4(0, -1, 0, 0));
            return std::acos(math::Dot3(look, math::Normalize4(target - g[head].t)));
        };
        if (row.weight.y > 0 || row.weight.z > 0)
        {
            EXPECT_LT(lookError(globalAfter), lookError(globalBefore) - 0.1f) << row.name;
        }
    }
}

TEST(LookAt, FullHeadWeightLooksAtTheTarget)
{
    HumanoidAvatar avatar;
    FaceForward(avatar);
    HumanoidFrame frame(avatar);
    Evaluate(avatar, frame);
    SkeletonPose& start = GlobalOf(avatar, *frame.scratch.humanPoseA);
    const int32_t head = avatar.Node(kHead);
    const float4 target = start[head].t + float4(1, 0.3f, 1.2f, 0);
    frame.poseB.m_LookAtPosition = target;
    frame.poseB.m_LookAtWeight = float4(0, 0, 1, 0);
    SolveIK(avatar, frame);
    SkeletonPose& g = GlobalOf(avatar, *frame.scratch.humanPoseA);
    // The ray from the eye centre along the look axis passes through the target.
    const float4 frameQ = math::QuatMul(g[head].q, avatar.AxesOf(kHead).m_PostQ);
    const float4 look = math::QuatRotate(frameQ, float4(0, -1, 0, 0));
    const float4 centre = g[head].t + math::QuatRotate(g[head].q, float4(0, 0.05f, 0.08f, 0));
    const float4 toTarget = math::Normalize4(target - centre);
    EXPECT_GT(math::Dot3(look, toTarget), 0.999f);
}
} // namespace HumanIKTestsFile
