#include "Runtime/Animation/Human/HumanPoseArithmetic.h"
#include <utility>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/HumanMath.h"
#include "Runtime/Animation/Human/HumanPose.h"

namespace strovan
{
namespace human
{
using namespace math;

namespace
{
// Scale-free inverse product: inverse(a) * b.
xform Relative(const xform& a, const xform& b)
{
    return XformMulNoScale(XformInverseNoScale(a), b);
}
} // namespace

void HandPoseClear(HandPose& hand)
{
    hand.m_GrabX = xform();
    for (float& value : hand.m_DoFArray)
        value = 0.0f;
    hand.m_Override = hand.m_CloseOpen = hand.m_InOut = hand.m_Grab = 0.0f;
}

void HumanPoseClear(HumanPose& pose)
{
    pose.m_RootX = xform();
    pose.m_LookAtPosition = float4();
    pose.m_LookAtWeight = float4();
    for (HumanGoal& goal : pose.m_GoalArray)
    {
        goal.m_X = xform();
        goal.m_WeightT = goal.m_WeightR = goal.m_HintWeightT = 0.0f;
        goal.m_HintT = float4();
    }
    HandPoseClear(pose.m_LeftHandPose);
    HandPoseClear(pose.m_RightHandPose);
    for (float& value : pose.m_DoFArray)
        value = 0.0f;
}

void HumanPoseAdd(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    out.m_RootX = XformMul(a.m_RootX, b.m_RootX);
    for (int32_t g = 0; g < kGoalCount; ++g)
        out.m_GoalArray[g].m_X = XformMul(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    for (int32_t i = 0; i < kBodyDoFCount; ++i)
        out.m_DoFArray[i] = a.m_DoFArray[i] + b.m_DoFArray[i];
    for (int32_t i = 0; i < kHandDoFCount; ++i)
    {
        out.m_LeftHandPose.m_DoFArray[i] = a.m_LeftHandPose.m_DoFArray[i] + b.m_LeftHandPose.m_DoFArray[i];
        out.m_RightHandPose.m_DoFArray[i] = a.m_RightHandPose.m_DoFArray[i] + b.m_RightHandPose.m_DoFArray[i];
    }
}

void HumanPoseSub(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    out.m_RootX = Relative(b.m_RootX, a.m_RootX);
    for (int32_t g = 0; g < kGoalCount; ++g)
        out.m_GoalArray[g].m_X = Relative(b.m_GoalArray[g].m_X, a.m_GoalArray[g].m_X);
    for (int32_t i = 0; i < kBodyDoFCount; ++i)
        out.m_DoFArray[i] = a.m_DoFArray[i] - b.m_DoFArray[i];
    for (int32_t i = 0; i < kHandDoFCount; ++i)
    {
        out.m_LeftHandPose.m_DoFArray[i] = a.m_LeftHandPose.m_DoFArray[i] - b.m_LeftHandPose.m_DoFArray[i];
        out.m_RightHandPose.m_DoFArray[i] = a.m_RightHandPose.m_DoFArray[i] - b.m_RightHandPose.m_DoFArray[i];
    }
}

void HumanPoseWeight(HumanPose& out, const HumanPose& in, float weight)
{
    out.m_RootX = XformWeight(in.m_RootX, weight);
    for (int32_t g = 0; g < kGoalCount; ++g)
        out.m_GoalArray[g].m_X = XformWeight(in.m_GoalArray[g].m_X, weight);
    for (int32_t i = 0; i < kBodyDoFCount; ++i)
        out.m_DoFArray[i] = weight * in.m_DoFArray[i];
    for (int32_t i = 0; i < kHandDoFCount; ++i)
    {
        out.m_LeftHandPose.m_DoFArray[i] = weight * in.m_LeftHandPose.m_DoFArray[i];
        out.m_RightHandPose.m_DoFArray[i] = weight * in.m_RightHandPose.m_DoFArray[i];
    }
}

void MirrorGoalTransform(xform& x, bool foot)
{
    x.t.x = -x.t.x;
    const float4 q(x.q.x, -x.q.y, -x.q.z, x.q.w);
    x.q = QuatNormalizeSafe(QuatMul(q, foot ? float4(0, 1, 0, 0) : float4(0, 0, 1, 0)));
}

void HumanPoseMirror(HumanPose& pose)
{
    static const float kBody[6] = {1, -1, -1, 1, -1, -1};
    static const float kHead[12] = {1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
    for (int i = 0; i < 6; ++i)
        pose.m_DoFArray[i] *= kBody[i];
    for (int i = 0; i < 12; ++i)
        pose.m_DoFArray[6 + i] *= kHead[i];
    for (int i = 0; i < 8; ++i)
        std::swap(pose.m_DoFArray[18 + i], pose.m_DoFArray[26 + i]);
    for (int i = 0; i < 9; ++i)
        std::swap(pose.m_DoFArray[34 + i], pose.m_DoFArray[43 + i]);
    std::swap(pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
    std::swap(pose.m_GoalArray[2].m_X, pose.m_GoalArray[3].m_X);
    for (int g = 0; g < kGoalCount; ++g)
        MirrorGoalTransform(pose.m_GoalArray[g].m_X, g < 2);
    pose.m_RootX.t.x = -pose.m_RootX.t.x;
    pose.m_RootX.q = float4(pose.m_RootX.q.x, -pose.m_RootX.q.y, -pose.m_RootX.q.z, pose.m_RootX.q.w);
    for (int i = 0; i < kHandDoFCount; ++i)
        std::swap(pose.m_LeftHandPose.m_DoFArray[i], pose.m_RightHandPose.m_DoFArray[i]);
}

xform XformWeight(const xform& x, float weight)
{
    xform r;
    r.t = x.t * weight;
    r.q = QuatNormalizeSafe(float4(weight * x.q.x, weight * x.q.y, weight * x.q.z, x.q.w));
    return r;
}
} // namespace human
} // namespace strovan
