// Human pose arithmetic: clearing, adding, subtracting and weighting whole poses.
#include <gtest/gtest.h>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/HumanPose.h"
#include "Runtime/Animation/Human/HumanPoseArithmetic.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace HumanPoseArithmeticTestsFile
{
using strovan::float4;
using strovan::xform;
using strovan::human::HumanPose;
using humantest::AxisAngle;
using humantest::Distance;
using humantest::RotationDistance;

namespace
{
xform Transform(float x, float angle, float scale = 1.0f)
{
    xform t;
    t.t = float4(x, 0.5f * x, -x, 0);
    t.q = AxisAngle(1, 2, 0.5f, angle);
    t.s = float4(scale, scale, scale, 1);
    return t;
}

HumanPose Pose(float k)
{
    HumanPose pose;
    pose.m_RootX = Transform(k, 0.3f * k, 2.0f);
    for (int g = 0; g < strovan::human::kGoalCount; ++g)
    {
        pose.m_GoalArray[g].m_X = Transform(k + float(g), 0.1f * float(g + 1) * k);
        pose.m_GoalArray[g].m_WeightT = 0.25f * k;
        pose.m_GoalArray[g].m_HintT = float4(k, k, k, 0);
    }
    for (int i = 0; i < strovan::human::kBodyDoFCount; ++i)
        pose.m_DoFArray[i] = 0.01f * float(i) * k;
    for (int i = 0; i < strovan::human::kHandDoFCount; ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = 0.02f * float(i) * k;
        pose.m_RightHandPose.m_DoFArray[i] = -0.03f * float(i) * k;
    }
    pose.m_LeftHandPose.m_Grab = k;
    pose.m_LookAtPosition = float4(k, 0, 0, 0);
    pose.m_LookAtWeight = float4(k, k, k, k);
    return pose;
}

void ExpectIdentity(const xform& x, const char* what)
{
    EXPECT_NEAR(Distance(x.t, float4()), 0.0f, 1e-5f) << what;
    EXPECT_NEAR(RotationDistance(x.q, float4(0, 0, 0, 1)), 0.0f, 1e-3f) << what;
    EXPECT_EQ(x.s.x, 1.0f) << what;
    EXPECT_EQ(x.s.y, 1.0f) << what;
}
} // namespace

TEST(HumanPoseArithmetic, ClearResetsEveryField)
{
    HumanPose pose = Pose(1.0f);
    strovan::human::HumanPoseClear(pose);
    ExpectIdentity(pose.m_RootX, "root");
    EXPECT_EQ(pose.m_LookAtWeight.x, 0.0f);
    EXPECT_EQ(pose.m_LookAtPosition.x, 0.0f);
    for (const strovan::human::HumanGoal& goal : pose.m_GoalArray)
    {
        ExpectIdentity(goal.m_X, "goal");
        EXPECT_EQ(goal.m_WeightT, 0.0f);
        EXPECT_EQ(goal.m_HintT.x, 0.0f);
    }
    EXPECT_EQ(pose.m_DoFArray[51], 0.0f);
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[19], 0.0f);
    EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[19], 0.0f);
    EXPECT_EQ(pose.m_LeftHandPose.m_Grab, 0.0f);
}

TEST(HumanPoseArithmetic, AddThenSubGivesThePoseBackAndLeavesTheRestAlone)
{
    // Unit scales: the scale-free difference then undoes the product.
    HumanPose a = Pose(1.0f);
    a.m_RootX.s = float4(1, 1, 1, 1);
    const HumanPose b = Pose(0.5f);
    HumanPose sum = a;
    strovan::human::HumanPoseAdd(sum, sum, b); // out may be an input
    const xform product = strovan::math::XformMul(a.m_GoalArray[2].m_X, b.m_GoalArray[2].m_X);
    EXPECT_NEAR(Distance(sum.m_GoalArray[2].m_X.t, product.t), 0.0f, 1e-5f);
    EXPECT_NEAR(sum.m_DoFArray[10], a.m_DoFArray[10] + b.m_DoFArray[10], 1e-6f);
    EXPECT_NEAR(sum.m_RightHandPose.m_DoFArray[3], a.m_RightHandPose.m_DoFArray[3] + b.m_RightHandPose.m_DoFArray[3],
                1e-6f);
    // Weights, hints, look-at and the hands' other fields are not arithmetic's.
    EXPECT_EQ(sum.m_GoalArray[1].m_WeightT, a.m_GoalArray[1].m_WeightT);
    EXPECT_EQ(sum.m_LookAtWeight.y, a.m_LookAtWeight.y);
    EXPECT_EQ(sum.m_LeftHandPose.m_Grab, a.m_LeftHandPose.m_Grab);

    HumanPose back;
    strovan::human::HumanPoseSub(back, sum, a);
    EXPECT_NEAR(Distance(back.m_RootX.t, b.m_RootX.t), 0.0f, 1e-4f);
    EXPECT_NEAR(RotationDistance(back.m_RootX.q, b.m_RootX.q), 0.0f, 1e-3f);
    EXPECT_NEAR(Distance(back.m_GoalArray[3].m_X.t, b.m_GoalArray[3].m_X.t), 0.0f, 1e-4f);
    EXPECT_NEAR(back.m_DoFArray[10], b.m_DoFArray[10], 1e-6f);
    EXPECT_NEAR(back.m_LeftHandPose.m_DoFArray[5], b.m_LeftHandPose.m_DoFArray[5], 1e-6f);
}

TEST(HumanPoseArithmetic, WeightScalesTowardsTheIdentity)
{
    const HumanPose in = Pose(1.0f);
    for (const float w : {0.0f, 0.5f, 1.0f})
    {
        HumanPose out = Pose(3.0f);
        strovan::human::HumanPoseWeight(out, in, w);
        EXPECT_NEAR(out.m_RootX.t.x, w * in.m_RootX.t.x, 1e-6f) << w;
        EXPECT_EQ(out.m_RootX.s.x, 1.0f) << w; // scales reset, not weighted
        const float4 q = in.m_GoalArray[1].m_X.q;
        const float4 expected = strovan::math::Normalize4(float4(w * q.x, w * q.y, w * q.z, q.w));
        EXPECT_NEAR(RotationDistance(out.m_GoalArray[1].m_X.q, expected), 0.0f, 1e-3f) << w;
        EXPECT_NEAR(out.m_DoFArray[20], w * in.m_DoFArray[20], 1e-6f) << w;
        EXPECT_NEAR(out.m_RightHandPose.m_DoFArray[7], w * in.m_RightHandPose.m_DoFArray[7], 1e-6f) << w;
        if (w == 0.0f)
        {
            ExpectIdentity(out.m_GoalArray[0].m_X, "weight 0");
        }
    }
}
} // namespace HumanPoseArithmeticTestsFile
