#include "Runtime/Animation/Human/HumanTwist.h"
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/HumanMath.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"

namespace strovan
{
namespace human
{
using namespace math;
using animation::SkeletonAlignBoneAxis;
using animation::SkeletonPoseComputeGlobalRotationChain;
using animation::SkeletonPoseComputeLocalRotationChain;

namespace
{
// The node's local rotation with its twist about the bone axis scaled by factor.
float4 ScaleTwist(const Axes& axes, const float4& q0, float factor)
{
    const float4 angles = AxesRotationAngles(axes, q0);
    if (axes.m_Type == 3)
    {
        // Euler values are angles on the way in: scale the twist angle itself.
        return AxesLocalRotation(axes, AxesDoFRotation(axes, float4(angles.x * factor, angles.y, angles.z, 0.0f)));
    }
    float4 m = LimitProject(angles, axes.m_LimitMin, axes.m_LimitMax);
    m.x *= factor;
    return AxesLocalRotation(axes, AxesDoFRotation(axes, m));
}

float EndTwistDegrees(const Axes& axes, const float4& q)
{
    const float4 Q = QuatNormalizeSafe(QuatMul(QuatMul(QuatConj(axes.m_PreQ), q), axes.m_PostQ));
    const float w = Q.w == 0.0f ? 0.000001f : Q.w;
    return std::fabs(2.0f * std::atan(Q.x / w) * 57.2957802f);
}
} // namespace

void TwistSolve(const HumanDescription& human, SkeletonPose& local, SkeletonPose& work, int32_t boneA, int32_t boneB,
                float factor)
{
    const int32_t na = human.Node(boneA);
    const int32_t nb = human.Node(boneB);
    const Skeleton& skeleton = human.GetSkeleton();
    if (na < 0 || nb < 0)
        return;
    const Axes* axes = skeleton.AxesOf(na);
    const int32_t parent = skeleton.Parent(na);
    if (axes == nullptr || parent < 0)
        return;
    work[parent].q = QuatIdentity();
    SkeletonPoseComputeGlobalRotationChain(skeleton, local, work, nb, na);
    const float4 q0 = local[na].q;
    const float4 gb = work[nb].q;
    float4 q = ScaleTwist(*axes, q0, factor);
    SkeletonAlignBoneAxis(skeleton, q0, q, na);
    local[na].q = q;
    SkeletonPoseComputeGlobalRotationChain(skeleton, local, work, nb, na);
    work[nb].q = gb;
    SkeletonPoseComputeLocalRotationChain(skeleton, work, local, nb, nb);
}

void HumanTwistSolve(const HumanDescription& human, SkeletonPose& local, SkeletonPose& work)
{
    TwistSolve(human, local, work, kLeftLowerArm, kLeftHand, human.m_ForeArmTwist);
    TwistSolve(human, local, work, kLeftUpperArm, kLeftLowerArm, human.m_ArmTwist);
    TwistSolve(human, local, work, kRightLowerArm, kRightHand, human.m_ForeArmTwist);
    TwistSolve(human, local, work, kRightUpperArm, kRightLowerArm, human.m_ArmTwist);
    TwistSolve(human, local, work, kLeftLowerLeg, kLeftFoot, human.m_LegTwist);
    TwistSolve(human, local, work, kLeftUpperLeg, kLeftLowerLeg, human.m_UpperLegTwist);
    TwistSolve(human, local, work, kRightLowerLeg, kRightFoot, human.m_LegTwist);
    TwistSolve(human, local, work, kRightUpperLeg, kRightLowerLeg, human.m_UpperLegTwist);
}

void TwistTransfer(const HumanDescription& human, SkeletonPose& local, SkeletonPose& work, int32_t midBone,
                   int32_t endBone, float thresholdDegrees, int32_t iterations)
{
    const int32_t m = human.Node(midBone);
    const int32_t e = human.Node(endBone);
    const Skeleton& skeleton = human.GetSkeleton();
    if (m < 0 || e < 0)
        return;
    const Axes* xm = skeleton.AxesOf(m);
    const Axes* xe = skeleton.AxesOf(e);
    const int32_t parent = skeleton.Parent(m);
    if (xm == nullptr || xe == nullptr || parent < 0)
        return;
    work[parent].q = QuatIdentity();
    SkeletonPoseComputeGlobalRotationChain(skeleton, local, work, e, m);
    const float4 lm = local[m].q;
    const float4 E = work[e].q;
    const float4 zm = AxesZeroRotation(*xm);
    const float4 ze = AxesZeroRotation(*xe);
    float previous = 0.0f;
    for (int32_t i = 0; i < iterations; ++i)
    {
        const float tau = EndTwistDegrees(*xe, local[e].q);
        if (tau < thresholdDegrees || (i >= 2 && tau > previous))
            return;
        previous = tau;
        if (i == 0)
        {
            local[m].q = zm;
            local[e].q = ze;
        }
        else
        {
            // Later passes keep the mid bone and rebuild the end from its swing alone.
            float4 angles = AxesRotationAngles(*xe, local[e].q);
            angles.x = 0.0f;
            if (xe->m_Type == 3)
                local[e].q = AxesLocalRotation(*xe, AxesDoFRotation(*xe, angles));
            else
                local[e].q = AxesLocalRotation(
                    *xe, AxesDoFRotation(*xe, LimitProject(angles, xe->m_LimitMin, xe->m_LimitMax)));
        }
        SkeletonPoseComputeGlobalRotationChain(skeleton, local, work, e, m);
        local[m].q = QuatNormalizeSafe(QuatMul(QuatMul(E, QuatConj(work[e].q)), local[m].q));
        float4 q = local[m].q;
        SkeletonAlignBoneAxis(skeleton, lm, q, m);
        local[m].q = q;
        SkeletonPoseComputeGlobalRotationChain(skeleton, local, work, e, m);
        work[e].q = E;
        SkeletonPoseComputeLocalRotationChain(skeleton, work, local, e, e);
    }
}
} // namespace human
} // namespace strovan
