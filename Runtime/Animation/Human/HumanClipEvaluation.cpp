#include "Runtime/Animation/Human/HumanClipEvaluation.h"
#include <cmath>
#include <utility>
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/ClipRootMotion.h"
#include "Runtime/Animation/Controller/ClipSampling.h"
#include "Runtime/Animation/Controller/MotionBlending.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Human/HumanMath.h"
#include "Runtime/Animation/Human/HumanPoseArithmetic.h"

namespace strovan
{
namespace human
{
using namespace math;
using animation::ClipInput;
using animation::ClipMuscleConstant;
using animation::ClipSamplingCache;
using animation::MotionOutput;

namespace
{
constexpr int32_t kRootCurve = 7;
constexpr int32_t kGoalCurve = 14;
constexpr int32_t kMuscleCurve = 42;
constexpr int32_t kLeftFingerCurve = 94;
constexpr int32_t kRightFingerCurve = 114;

template <class ValueOf> float Curve(const ClipMuscleConstant& clip, int32_t position, float missing, ValueOf valueOf)
{
    const int32_t index = clip.m_IndexArray[position];
    return index < 0 ? missing : valueOf(index, missing);
}

template <class ValueOf> void TransformFromCurves(const ClipMuscleConstant& clip, int32_t first, xform& x, ValueOf v)
{
    x.t = float4(Curve(clip, first, 0, v), Curve(clip, first + 1, 0, v), Curve(clip, first + 2, 0, v), 0.0f);
    x.q = QuatNormalizeSafe(float4(Curve(clip, first + 3, 0, v), Curve(clip, first + 4, 0, v),
                                   Curve(clip, first + 5, 0, v), Curve(clip, first + 6, 1, v)));
}

template <class ValueOf> void PoseFromCurves(const ClipMuscleConstant& clip, HumanPose& pose, ValueOf v)
{
    TransformFromCurves(clip, kRootCurve, pose.m_RootX, v);
    pose.m_RootX.s = float4(1, 1, 1, 1);
    for (int32_t g = 0; g < kGoalCount; ++g)
        TransformFromCurves(clip, kGoalCurve + 7 * g, pose.m_GoalArray[g].m_X, v);
    for (int32_t i = 0; i < kBodyDoFCount; ++i)
        pose.m_DoFArray[i] = Curve(clip, kMuscleCurve + i, 0, v);
    for (int32_t i = 0; i < kHandDoFCount; ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = Curve(clip, kLeftFingerCurve + i, 0, v);
        pose.m_RightHandPose.m_DoFArray[i] = Curve(clip, kRightFingerCurve + i, 0, v);
    }
}

float4 Yaw(const float4& q)
{
    return QuatNormalizeSafe(float4(0.0f, q.y, 0.0f, q.w));
}

float4 TurnAboutY(float degrees)
{
    float s, c;
    SinCosHalf(0.5f * WrapAngle(degrees * 0.0174532924f), s, c);
    return float4(0.0f, s, 0.0f, c);
}

// Scale-free inverse product: inverse(a) * b.
xform Relative(const xform& a, const xform& b)
{
    return XformMulNoScale(XformInverseNoScale(a), b);
}

// Normalized time within the clip and the whole cycles of a raw time.
struct ClipTime
{
    float w;
    float whole;
    float time;
};

ClipTime TimeOf(const ClipMuscleConstant& clip, float x, float offset, bool negative, bool backward)
{
    ClipTime t{0.0f, 0.0f, 0.0f};
    float fraction = std::modf(x + offset, &t.whole);
    if (clip.m_LoopTime)
        t.w = negative ? fraction + 1.0f : fraction;
    else
        t.w = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
    if (backward)
        t.w = 1.0f - t.w;
    t.time = clip.m_StartTime + t.w * (clip.m_StopTime - clip.m_StartTime);
    return t;
}

enum class Height
{
    LowestOfAll,     // root and both feet
    RootOrHigherFoot // the lower of the root and the higher foot (match targets)
};

// The motion transform a root and its (root-relative) feet stand for under the clip's
// baking settings.
xform MotionFromRoot(const ClipMuscleConstant& clip, const xform& x, const xform& left, const xform& right,
                     Height rule = Height::LowestOfAll)
{
    const xform& S = clip.m_StartX;
    auto height = [&](const xform& root, const xform& l, const xform& r, Height h) {
        if (!clip.m_HeightFromFeet)
            return root.t.y;
        const float yl = XformMul(root, l).t.y;
        const float yr = XformMul(root, r).t.y;
        if (h == Height::RootOrHigherFoot)
            return std::fmin(root.t.y, std::fmax(yl, yr));
        return std::fmin(root.t.y, std::fmin(yl, yr));
    };
    const float hS = height(S, clip.m_LeftFootStartX, clip.m_RightFootStartX, Height::LowestOfAll);
    float4 r;
    if (clip.m_LoopBlendOrientation)
        r = clip.m_KeepOriginalOrientation ? QuatIdentity() : Yaw(S.q);
    else
        r = clip.m_KeepOriginalOrientation ? QuatNormalizeSafe(QuatMul(Yaw(x.q), QuatConj(Yaw(S.q)))) : Yaw(x.q);
    r = QuatNormalizeSafe(QuatMul(TurnAboutY(clip.m_OrientationOffsetY), r));
    float y;
    if (clip.m_LoopBlendPositionY)
        y = clip.m_KeepOriginalPositionY ? 0.0f : hS;
    else
        y = height(x, left, right, rule) - (clip.m_KeepOriginalPositionY ? hS : 0.0f);
    y += clip.m_Level;
    float px, pz;
    if (clip.m_LoopBlendPositionXZ)
    {
        px = clip.m_KeepOriginalPositionXZ ? 0.0f : S.t.x;
        pz = clip.m_KeepOriginalPositionXZ ? 0.0f : S.t.z;
    }
    else
    {
        px = x.t.x - (clip.m_KeepOriginalPositionXZ ? S.t.x : 0.0f);
        pz = x.t.z - (clip.m_KeepOriginalPositionXZ ? S.t.z : 0.0f);
    }
    xform m;
    m.t = float4(px, y, pz, 0.0f);
    m.q = r;
    return m;
}

} // namespace

void HumanPoseFromValues(const ClipMuscleConstant& clip, const float* values, uint32_t count, HumanPose& pose)
{
    PoseFromCurves(clip, pose, [&](int32_t index, float missing) {
        return values != nullptr && uint32_t(index) < count ? values[index] : missing;
    });
}

void HumanPoseFromStartValues(const ClipMuscleConstant& clip, HumanPose& pose)
{
    PoseFromCurves(clip, pose, [&](int32_t index, float missing) {
        return uint32_t(index) < clip.m_ValueArrayDelta.count ? clip.m_ValueArrayDelta[index].m_Start : missing;
    });
}

xform GoalXFormFromClip(const ClipMuscleConstant& clip, ClipSamplingCache& cache, float clipTime, int32_t goal)
{
    xform x;
    const animation::Clip* c = clip.m_Clip.Get();
    TransformFromCurves(clip, kGoalCurve + 7 * goal, x, [&](int32_t index, float) {
        return c != nullptr ? animation::SampleClipCurve(*c, clipTime, cache, index) : 0.0f;
    });
    return x;
}

void EvaluatePreviousTransforms(const ClipMuscleConstant& clip, const ClipInput& input, MotionOutput& motion,
                                ClipSamplingCache& cache)
{
    const float offset = input.cycleOffset + clip.m_CycleOffset;
    const ClipTime previous =
        TimeOf(clip, input.previousTime, offset, input.time < 0.0f, std::signbit(input.timeScale));
    motion.m_PrevMotionX = animation::MotionXAtTime(clip, cache, previous.time);
    motion.m_PrevRootX = animation::RootXAtTime(clip, cache, previous.time);
    motion.m_PrevLeftFootX = GoalXFormFromClip(clip, cache, previous.time, 0);
    motion.m_PrevRightFootX = GoalXFormFromClip(clip, cache, previous.time, 1);
}

void EvaluateHumanClip(const ClipMuscleConstant& clip, const ClipInput& input, const float* values, uint32_t count,
                       MotionOutput& motion, HumanPose& pose, ClipSamplingCache& cache)
{
    const bool mirror = input.mirror != clip.m_Mirror;
    const bool backward = std::signbit(input.timeScale);
    const float offset = input.cycleOffset + clip.m_CycleOffset;
    const bool negative = input.time < 0.0f;
    const ClipTime now = TimeOf(clip, input.time, offset, negative, backward);
    const ClipTime before = TimeOf(clip, input.previousTime, offset, negative, backward);
    const float cycles = clip.m_LoopTime ? now.whole - before.whole : 0.0f;
    const float wrapCount = std::fabs(cycles);
    const int32_t wraps = !(wrapCount < 2147483520.0f) ? (std::isnan(wrapCount) ? 0 : INT32_MAX) : int32_t(wrapCount);

    HumanPoseFromValues(clip, values, count, pose);
    xform root = pose.m_RootX;
    const xform& S = clip.m_StartX;
    const xform& D = clip.m_DeltaPose.m_RootX;
    const xform stopRoot = XformMul(S, XformInverse(D));

    const bool motionCurves = animation::HasMotionCurves(clip);
    xform MS, ME, PM, CM;
    if (motionCurves)
    {
        MS = animation::MotionXAtStart(clip);
        ME = animation::MotionXAtStop(clip);
        PM = motion.m_PrevMotionX;
        CM = animation::MotionXAtTime(clip, cache, now.time);
    }
    else
    {
        CM = MotionFromRoot(clip, root, pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
        PM = MotionFromRoot(clip, motion.m_PrevRootX, motion.m_PrevLeftFootX, motion.m_PrevRightFootX);
        MS = MotionFromRoot(clip, S, clip.m_LeftFootStartX, clip.m_RightFootStartX);
        ME = MotionFromRoot(clip, stopRoot, XformMul(clip.m_LeftFootStartX, XformInverse(clip.m_DeltaPose.m_GoalArray[0].m_X)),
                            XformMul(clip.m_RightFootStartX, XformInverse(clip.m_DeltaPose.m_GoalArray[1].m_X)));
    }
    // Playing against the direction of the cycle count takes the cycle the other way round.
    if (cycles != 0.0f && std::signbit(cycles) != backward)
        std::swap(MS, ME);
    const xform delta = animation::RootMotionDelta(CM, PM, MS, ME, wraps);

    xform prevRoot = motion.m_PrevRootX;
    xform prevLeft = motion.m_PrevLeftFootX;
    xform prevRight = motion.m_PrevRightFootX;
    if (clip.m_LoopTime && clip.m_LoopBlend)
    {
        const float w = now.w;
        const float wp = before.w;
        const HumanPose& d = clip.m_DeltaPose;
        // Muscles, fingers and goals; the root takes the loop's whole motion below.
        HumanPose weighted;
        HumanPoseClear(weighted);
        HumanPoseWeight(weighted, d, w);
        HumanPoseAdd(pose, pose, weighted);
        const xform K = XformMulNoScale(XformMulNoScale(XformMulNoScale(D, XformInverseNoScale(S)), Relative(MS, ME)), S);
        root = XformMulNoScale(root, XformWeight(K, w));
        prevRoot = XformMulNoScale(prevRoot, XformWeight(K, wp));
        prevLeft = XformMul(prevLeft, XformWeight(d.m_GoalArray[0].m_X, wp));
        prevRight = XformMul(prevRight, XformWeight(d.m_GoalArray[1].m_X, wp));
    }

    motion.m_MotionX = CM;
    pose.m_RootX = Relative(CM, root);
    for (int32_t g = 0; g < kGoalCount; ++g)
        pose.m_GoalArray[g].m_X = XformMul(pose.m_RootX, pose.m_GoalArray[g].m_X);
    const xform prevRelative = Relative(PM, prevRoot);
    motion.m_PrevLeftFootX = XformMulNoScale(prevRelative, prevLeft);
    motion.m_PrevRightFootX = XformMulNoScale(prevRelative, prevRight);

    int32_t target = input.targetGoalIndex;
    if (mirror)
        target = target == 2 ? 3 : target == 3 ? 2 : target == 4 ? 5 : target == 5 ? 4 : target;
    const xform inverseCM = XformInverseNoScale(CM);
    if (input.targetTime != 1.0f)
    {
        const ClipTime t = TimeOf(clip, input.targetTime, offset, input.targetTime < 0.0f, backward);
        const xform rootT = animation::RootXAtTime(clip, cache, t.time);
        if (target == 0)
            motion.m_TargetX = XformMulNoScale(
                inverseCM, motionCurves ? animation::MotionXAtTime(clip, cache, t.time)
                                        : MotionFromRoot(clip, rootT, GoalXFormFromClip(clip, cache, t.time, 0),
                                                         GoalXFormFromClip(clip, cache, t.time, 1),
                                                         Height::RootOrHigherFoot));
        else if (target == 1)
            motion.m_TargetX = XformMulNoScale(inverseCM, rootT);
        else if (target >= 2 && target <= 5)
            motion.m_TargetX =
                XformMulNoScale(inverseCM, XformMulNoScale(rootT, GoalXFormFromClip(clip, cache, t.time, target - 2)));
    }
    else
    {
        if (target == 0)
            motion.m_TargetX = XformMulNoScale(inverseCM, ME);
        else if (target == 1)
            motion.m_TargetX = XformMulNoScale(inverseCM, stopRoot);
        else if (target >= 2 && target <= 5)
            motion.m_TargetX = XformMulNoScale(
                inverseCM, XformMulNoScale(stopRoot, GoalXFormFromClip(clip, cache, clip.m_StopTime, target - 2)));
    }

    const float direction = std::fabs(input.timeScale);
    motion.m_DeltaTime =
        direction != 0.0f ? (input.time - input.previousTime) * (clip.m_StopTime - clip.m_StartTime) / direction : 0.0f;
    const float dt = motion.m_DeltaTime;
    motion.m_Velocity = dt != 0.0f ? float4(delta.t.x / dt, delta.t.y / dt, delta.t.z / dt, 0.0f) : float4();
    animation::StoreAngularVelocity(motion, delta.q);
    if (!motionCurves)
        motion.m_PivotXZWeight = clip.m_LoopBlendPositionXZ ? 0.0f : 1.0f;

    if (mirror)
    {
        HumanPoseMirror(pose);
        motion.m_Velocity.x = -motion.m_Velocity.x;
        motion.m_AngularVelocity = float4(motion.m_AngularVelocity.x, -motion.m_AngularVelocity.y,
                                          -motion.m_AngularVelocity.z, motion.m_AngularVelocity.w);
        motion.m_TargetX.t.x = -motion.m_TargetX.t.x;
        motion.m_TargetX.q = float4(motion.m_TargetX.q.x, -motion.m_TargetX.q.y, -motion.m_TargetX.q.z,
                                    motion.m_TargetX.q.w);
        std::swap(motion.m_PrevLeftFootX, motion.m_PrevRightFootX);
        MirrorGoalTransform(motion.m_PrevLeftFootX, true);
        MirrorGoalTransform(motion.m_PrevRightFootX, true);
    }
}

void HumanClipAdditiveDelta(const ClipMuscleConstant& clip, MotionOutput& motion, HumanPose& pose)
{
    HumanPose reference;
    HumanPoseFromStartValues(clip, reference);
    if (clip.m_Mirror)
        HumanPoseMirror(reference);
    pose.m_RootX = XformMulNoScale(motion.m_MotionX, pose.m_RootX);
    HumanPoseSub(pose, pose, reference);
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = xform();
    animation::MotionOutputReset(motion);
}

void RaiseFootSpeedAllowance(const MotionOutput& motion, const HumanPose& pose, float allowance[4])
{
    const float dt = motion.m_DeltaTime;
    if (dt == 0.0f)
        return;
    const xform dX = animation::MotionDeltaTransform(motion);
    const xform* previous[2] = {&motion.m_PrevLeftFootX, &motion.m_PrevRightFootX};
    for (int foot = 0; foot < 2; ++foot)
    {
        const xform& P = *previous[foot];
        const xform C = XformMul(dX, pose.m_GoalArray[foot].m_X);
        const float4 moved = QuatRotate(QuatConj(P.q), C.t - P.t) * RcpRefined(P.s);
        const float linear = Length4(float4(moved.x, moved.y, moved.z, 0.0f)) / dt;
        const float angular = Length4(QuatToAngles(QuatMul(QuatConj(P.q), C.q))) / dt;
        float& l = allowance[2 * foot];
        float& a = allowance[2 * foot + 1];
        l = linear > l ? linear : l;
        a = angular > a ? angular : a;
    }
}

} // namespace human
} // namespace strovan
