#include "Runtime/Animation/Human/LimbSolvers.h"
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/HumanMath.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/HumanTwist.h"
#include "Runtime/Animation/Human/MuscleSpace.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"

namespace strovan
{
namespace human
{
using namespace math;
using animation::SkeletonPoseComputeGlobalChain;
using animation::SkeletonPoseComputeLocalChain;

namespace
{
const int32_t kGoalChain[kGoalCount][4] = {
    {kLeftFoot, kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
    {kRightFoot, kRightUpperLeg, kRightLowerLeg, kRightFoot},
    {kLeftHand, kLeftUpperArm, kLeftLowerArm, kLeftHand},
    {kRightHand, kRightUpperArm, kRightLowerArm, kRightHand},
};

float ClampUnit(float x)
{
    return x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x);
}

float4 Nlerp(const float4& a, const float4& b, float t)
{
    const float4 aligned = QuatAlignedTo(a, b);
    return QuatNormalizeSafe(a + (aligned - a) * t);
}
} // namespace

const int32_t* HumanGoalChain(int32_t goalIndex)
{
    return kGoalChain[goalIndex];
}

void LimbStretch(const Skeleton&, int32_t top, int32_t mid, int32_t end, const float4& target, const float4& stretch,
                 SkeletonPose& local, SkeletonPose& global)
{
    const float a = Length4(global[mid].t - global[top].t);
    const float b = Length4(global[end].t - global[mid].t);
    if (!(a + b > 0.0f))
        return;
    const float d = Length4(target - global[top].t);
    const float r = d / (a + b);
    const float s = stretch.x;
    if (!(r > 1.0f - s) || !(s > 0.0f))
        return;
    const float k = Clamp01((r - (1.0f - s)) / (2.0f * s));
    const float f = 1.0f + s * k * k;
    local[mid].t = local[mid].t * f;
    local[end].t = local[end].t * f;
}

void TwoBoneIK(const Skeleton& skeleton, int32_t top, int32_t mid, int32_t end, const xform& goal, float weight,
               SkeletonPose& local, SkeletonPose& global)
{
    const float4 lt = local[top].q;
    const float4 lm = local[mid].q;
    const float4 v = SkeletonGetDoF(skeleton, local, mid);
    SkeletonSetDoF(skeleton, local, float4(v.x, 0.0f, 0.9f * v.z, 0.0f), mid);
    SkeletonPoseComputeGlobalChain(skeleton, local, global, end, mid);

    const float a = Length4(global[mid].t - global[top].t);
    const float b = Length4(global[end].t - global[mid].t);
    if (!(a > 0.0f) || !(b > 0.0f))
    {
        // No triangle to solve: the limb stays as it came.
        local[mid].q = lm;
        SkeletonPoseComputeGlobalChain(skeleton, local, global, end, mid);
        return;
    }
    const float c = Length4(global[end].t - global[top].t);
    const float4 F = goal.t - global[top].t;
    const float g = Length4(F);
    const float alpha = AcosFast(ClampUnit(((a * a + b * b) - c * c) / (a * b) / 2.0f));
    const float beta = AcosFast(ClampUnit(((a * a + b * b) - g * g) / (a * b) / 2.0f));

    const float h = (alpha - beta) * 0.5f;
    const float4 n = QuatNormalizeSafe(Cross3(global[mid].t - global[top].t, global[end].t - global[mid].t));
    float s, co;
    SinCosHalf(h, s, co);
    // A straight limb has no bend plane: it bends about the axis of the mid joint's stretch
    // muscle, Z of its joint frame.
    float4 axis = n;
    if (n.w == 1.0f)
    {
        const Axes* axes = skeleton.AxesOf(mid);
        const float4 frame = axes != nullptr ? QuatMul(global[mid].q, axes->m_PostQ) : global[mid].q;
        axis = QuatRotate(QuatNormalizeSafe(frame), float4(0, 0, 1, 0));
    }
    const float4 r(axis.x * s, axis.y * s, axis.z * s, co);
    global[mid].q = QuatNormalizeSafe(QuatMul(r, global[mid].q));
    SkeletonPoseComputeLocalChain(skeleton, global, local, mid, mid);
    local[mid].q = Nlerp(lm, local[mid].q, weight);
    SkeletonPoseComputeGlobalChain(skeleton, local, global, end, mid);

    const float4 E = global[end].t - global[top].t;
    global[top].q = QuatNormalizeSafe(QuatMul(ShortestArc(E, F), global[top].q));
    SkeletonPoseComputeLocalChain(skeleton, global, local, top, top);
    local[top].q = Nlerp(local[top].q, lt, Pow4Fast(1.0f - weight));
}

void LimbHint(const Skeleton& skeleton, int32_t top, int32_t mid, int32_t end, const float4& hint, float weight,
              SkeletonPose& local, SkeletonPose& global, float threshold)
{
    const float4 A = global[end].t - global[top].t;
    const float len = Length4(A);
    if (!(len > 0.0f))
        return;
    const float4 n = A * (1.0f / len);
    const float4 m = global[mid].t - global[top].t;
    const float4 M = m - n * Dot4(m, n);
    const float lm = Length4(M);
    if (!(lm > 0.0f))
        return;
    const float4 k = hint - global[top].t;
    const float4 K = k - n * Dot4(k, n);
    const float lk = Length4(K);
    if (!(lk > 0.0f))
        return;
    const float lim = threshold * (Length4(global[mid].t - global[top].t) + Length4(global[end].t - global[mid].t));
    if (lm <= lim)
        return;
    const float f = lm > 2.0f * lim ? 1.0f : 1.0f - (2.0f * lim - lm) / (2.0f * lim - lim);
    const float4 q = ShortestArc(M, K, weight * f);
    global[top].q = QuatNormalizeSafe(QuatMul(q, global[top].q));
    SkeletonPoseComputeLocalChain(skeleton, global, local, top, top);
}

void LimbEndRotation(const HumanDescription& human, const float4& rotation, int32_t goalIndex, SkeletonPose& local,
                     SkeletonPose& global, SkeletonPose& work)
{
    const int32_t* chain = kGoalChain[goalIndex];
    const int32_t e = human.Node(chain[0]);
    if (e < 0 || human.Node(chain[2]) < 0)
        return;
    const int32_t p = human.GetSkeleton().Parent(e);
    if (p < 0)
        return;
    local[e].q = QuatNormalizeSafe(QuatMul(QuatConj(global[p].q), rotation));
    TwistTransfer(human, local, work, chain[2], chain[0], 0.05f, 1);
}
} // namespace human
} // namespace strovan
