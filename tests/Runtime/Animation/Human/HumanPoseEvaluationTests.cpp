#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/HumanPoseEvaluation.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace HumanPoseEvaluationTestsFile
{
using namespace strovan;
using namespace strovan::human;
using humantest::AxisAngle;
using humantest::Distance;
using humantest::HumanoidAvatar;
using humantest::HumanoidFrame;
using humantest::RotationDistance;

namespace
{
// A frame ready for stabilisation: not the first evaluation, feet remembered at the origin.
void Prepare(HumanoidFrame& frame, float dt)
{
    frame.input.deltaTime = dt;
    frame.input.stabilizeFeet = true;
    frame.memory.m_FirstEval = false;
    frame.memory.m_LeftFootX = xform();
    frame.memory.m_RightFootX = xform();
    frame.scratch.rootX = frame.memory.m_AvatarX;
}
} // namespace

TEST(FootStabilize, StepIsLimitedByAvatarSpeedAndAllowance)
{
    struct Row
    {
        const char* name;
        float linearAllowance;
        float angularAllowance;
        float4 goalT;
        float goalTurn; // about Y
        float expectedMove; // units per second
        float expectedTurn; // radians per second
    };
    const float dt = 0.1f;
    const Row rows[] = {
        {"still avatar, no allowance: locked", 0, 0, {1, 0, 0, 0}, 1.0f, 0, 0},
        {"linear 0.05 is not above 0.1: locked", 0.05f, 0, {1, 0, 0, 0}, 0, 0, 0},
        {"linear 2 is doubled: 4 units per second", 2, 0, {1, 0, 0, 0}, 0, 4, 0},
        {"linear 0.5 allows 0.5", 0.5f, 0, {1, 0, 0, 0}, 0, 0.5f, 0},
        {"a step under the allowance is taken whole", 2, 0, {0.1f, 0, 0, 0}, 0, 1, 0},
        {"angular 0.1 is not above 10 degrees per second: locked", 0, 0.1f, {0, 0, 0, 0}, 1.0f, 0, 0},
        {"angular 2 is doubled: 4 radians per second", 0, 2, {0, 0, 0, 0}, 1.0f, 0, 4},
        {"angular 1 allows 1", 0, 1, {0, 0, 0, 0}, 1.0f, 0, 1},
    };
    for (const Row& row : rows)
    {
        HumanoidAvatar avatar;
        HumanoidFrame frame(avatar);
        Prepare(frame, dt);
        frame.scratch.footSpeedAllowance[0] = row.linearAllowance;
        frame.scratch.footSpeedAllowance[1] = row.angularAllowance;
        HumanGoal& goal = frame.poseB.m_GoalArray[0];
        goal.m_X.t = row.goalT;
        goal.m_X.q = AxisAngle(0, 1, 0, row.goalTurn);
        animation::FootStabilize(true, avatar.Avatar(), frame.input, frame.memory, frame.scratch, frame.result);
        EXPECT_NEAR(Distance(goal.m_X.t, float4()), row.expectedMove * dt, 2e-5f) << row.name;
        EXPECT_NEAR(RotationDistance(goal.m_X.q, float4(0, 0, 0, 1)), row.expectedTurn * dt, 1e-3f) << row.name;
        EXPECT_EQ(goal.m_WeightT, 1.0f);
        EXPECT_EQ(goal.m_WeightR, 1.0f);
        // The remembered foot moved with the goal.
        EXPECT_EQ(frame.memory.m_LeftFootX.t.x, goal.m_X.t.x) << row.name;
        if (row.expectedMove == 0 && row.expectedTurn == 0)
        {
            EXPECT_EQ(goal.m_X.t.x, 0.0f) << row.name;
            EXPECT_FLOAT_EQ(goal.m_X.q.w, 1.0f) << row.name;
        }
    }
}

TEST(FootStabilize, AvatarMotionRaisesTheAllowance)
{
    HumanoidAvatar avatar;
    HumanoidFrame frame(avatar);
    Prepare(frame, 0.5f);
    // The avatar moves 0.25 in half a second: 0.5 units per second plus 0 allowance.
    frame.scratch.rootX.t = float4(0, 0, 0.25f, 0);
    HumanGoal& goal = frame.poseB.m_GoalArray[1];
    goal.m_X.t = float4(0, 0, 5, 0);
    animation::FootStabilize(false, avatar.Avatar(), frame.input, frame.memory, frame.scratch, frame.result);
    EXPECT_NEAR(goal.m_X.t.z, 0.25f, 1e-5f);
    EXPECT_NEAR(frame.memory.m_RightFootX.t.z, 0.25f, 1e-5f);
}

TEST(FootStabilize, SpacingOffsetsAreOppositeInZ)
{
    for (bool firstEval : {true, false})
    {
        HumanoidAvatar avatar;
        avatar.Human().m_FeetSpacing = 0.1f;
        avatar.Human().m_Scale = 2.0f;
        HumanoidFrame frame(avatar);
        Prepare(frame, 0.1f);
        frame.memory.m_FirstEval = firstEval;
        frame.poseB.m_GoalArray[0].m_X.t = float4(-0.1f, 0, 0, 0);
        frame.poseB.m_GoalArray[1].m_X.t = float4(0.1f, 0, 0, 0);
        frame.memory.m_LeftFootX.t = float4(-0.1f, 0, 0, 0);
        frame.memory.m_RightFootX.t = float4(0.1f, 0, 0, 0);
        animation::FootStabilize(true, avatar.Avatar(), frame.input, frame.memory, frame.scratch, frame.result);
        animation::FootStabilize(false, avatar.Avatar(), frame.input, frame.memory, frame.scratch, frame.result);
        EXPECT_NEAR(frame.poseB.m_GoalArray[0].m_X.t.z, -0.2f, 1e-6f);
        EXPECT_NEAR(frame.poseB.m_GoalArray[1].m_X.t.z, 0.2f, 1e-6f);
        EXPECT_NEAR(frame.poseB.m_GoalArray[0].m_X.t.x, -0.1f, 1e-6f);
        // Spacing is not remembered.
        EXPECT_EQ(frame.memory.m_LeftFootX.t.z, 0.0f);
    }
}

TEST(FootStabilize, ZeroDeltaTimeSkipsStabilisationWithoutNaN)
{
    HumanoidAvatar avatar;
    HumanoidFrame frame(avatar);
    Prepare(frame, 0.0f);
    frame.scratch.rootX.t = float4(1, 0, 0, 0);
    frame.scratch.rootX.q = AxisAngle(0, 1, 0, 0.3f);
    HumanGoal& goal = frame.poseB.m_GoalArray[0];
    goal.m_X.t = float4(0.5f, 0, 0, 0);
    goal.m_X.q = AxisAngle(0, 1, 0, 0.2f);
    animation::FootStabilize(true, avatar.Avatar(), frame.input, frame.memory, frame.scratch, frame.result);
    EXPECT_EQ(goal.m_X.t.x, 0.5f);
    EXPECT_FALSE(std::isnan(frame.memory.m_LeftFootX.t.x) || std::isnan(frame.memory.m_LeftFootX.q.w));
    EXPECT_EQ(frame.memory.m_LeftFootX.t.x, 0.0f);
    // The next evaluation with time is normal: zero allowance and a still avatar lock the foot.
    frame.input.deltaTime = 0.1f;
    frame.scratch.rootX = frame.memory.m_AvatarX;
    animation::FootStabilize(true, avatar.Avatar(), frame.input, frame.memory, frame.scratch, frame.result);
    EXPECT_EQ(goal.m_X.t.x, 0.0f);
}

TEST(AvatarEvaluateHumanPose, FillsTheSkeletonAndClearsTheIKRequest)
{
    HumanoidAvatar avatar;
    HumanoidFrame frame(avatar);
    frame.poseA.m_DoFArray[36] = 0.5f;
    for (HumanGoal& goal : frame.poseB.m_GoalArray)
        goal.m_WeightT = goal.m_WeightR = goal.m_HintWeightT = 1.0f;
    frame.poseB.m_LookAtWeight = float4(1, 1, 1, 1);
    animation::AvatarEvaluateHumanPose(avatar.Avatar(), frame.input, frame.result, frame.memory, frame.scratch,
                                       &frame.controller);
    for (const HumanGoal& goal : frame.poseB.m_GoalArray)
    {
        EXPECT_EQ(goal.m_WeightT, 0.0f);
        EXPECT_EQ(goal.m_WeightR, 0.0f);
        EXPECT_EQ(goal.m_HintWeightT, 0.0f);
    }
    EXPECT_EQ(frame.poseB.m_LookAtWeight.w, 0.0f);
    // One layer: the muscles of the base evaluation reach the skeleton and the final pose.
    EXPECT_EQ(frame.poseB.m_DoFArray[36], 0.5f);
    EXPECT_GT(RotationDistance((*frame.scratch.humanPoseA)[avatar.Node(kLeftUpperArm)].q, float4(0, 0, 0, 1)), 0.1f);

    // Without a controller nothing changes, not even the weights.
    HumanoidFrame unbound(avatar);
    unbound.poseB.m_GoalArray[2].m_WeightT = 1.0f;
    animation::AvatarEvaluateHumanPose(avatar.Avatar(), unbound.input, unbound.result, unbound.memory, unbound.scratch,
                                       nullptr);
    EXPECT_EQ(unbound.poseB.m_GoalArray[2].m_WeightT, 1.0f);
}

TEST(AvatarEvaluateHumanPose, LayersDecideWhereJointsAndHipsComeFrom)
{
    struct Row
    {
        const char* name;
        uint32_t layers;
        bool bodyFromFinal;
        float expectedArm; // muscle 36 in the final pose
        bool hipsFromFinal;
    };
    const Row rows[] = {
        {"one layer: everything from the base", 1, false, 0.1f, false},
        {"two layers: joints from the final blend", 2, false, 0.7f, false},
        {"body from the final pose", 2, true, 0.7f, true},
    };
    for (const Row& row : rows)
    {
        HumanoidAvatar avatar;
        HumanoidFrame frame(avatar, row.layers);
        frame.input.bodyFromFinalPose = row.bodyFromFinal;
        frame.poseA.m_DoFArray[36] = 0.1f;
        frame.poseA.m_DoFArray[0] = 0.0f;
        frame.poseB.m_DoFArray[36] = 0.7f;
        frame.poseB.m_DoFArray[0] = 0.6f;
        frame.poseB.m_GoalArray[3].m_X.t = float4(1, 2, 3, 0);
        animation::AvatarEvaluateHumanPose(avatar.Avatar(), frame.input, frame.result, frame.memory, frame.scratch,
                                           &frame.controller);
        EXPECT_NEAR(frame.poseB.m_DoFArray[36], row.expectedArm, 1e-6f) << row.name;
        if (row.layers > 1)
        {
            EXPECT_EQ(frame.poseB.m_GoalArray[3].m_X.t.y, 2.0f) << row.name;
        }
        // The hips follow the spine muscle of the pose they come from.
        HumanoidFrame reference(avatar);
        reference.poseA.m_DoFArray[0] = row.hipsFromFinal ? 0.6f : 0.0f;
        reference.poseA.m_DoFArray[36] = row.hipsFromFinal ? 0.7f : 0.1f;
        animation::AvatarEvaluateHumanPose(avatar.Avatar(), reference.input, reference.result, reference.memory,
                                           reference.scratch, &reference.controller);
        const int32_t hips = avatar.Node(kHips);
        EXPECT_LT(Distance((*frame.scratch.humanPoseA)[hips].t, (*reference.scratch.humanPoseA)[hips].t), 1e-6f)
            << row.name;
    }
}

TEST(AvatarEvaluateHumanPose, StabilisesTheFeetOnlyWhenAStateAsksForFootIK)
{
    for (bool ikOnFeet : {false, true})
    {
        HumanoidAvatar avatar;
        HumanoidFrame frame(avatar);
        Prepare(frame, 0.1f);
        frame.scratch.ikOnFeet = ikOnFeet;
        animation::AvatarEvaluateHumanPose(avatar.Avatar(), frame.input, frame.result, frame.memory, frame.scratch,
                                           &frame.controller);
        const HumanGoal& left = frame.poseB.m_GoalArray[0];
        EXPECT_EQ(left.m_WeightT, ikOnFeet ? 1.0f : 0.0f);
        // The foot goal was locked onto the remembered foot at the origin.
        if (ikOnFeet)
        {
            EXPECT_EQ(left.m_X.t.x, 0.0f);
        }
    }
}
} // namespace HumanPoseEvaluationTestsFile
