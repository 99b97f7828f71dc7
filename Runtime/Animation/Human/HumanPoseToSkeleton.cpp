#include "Runtime/Animation/Human/HumanPoseToSkeleton.h"
#include <cstring>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/HumanMath.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/MuscleSpace.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"

namespace strovan
{
namespace human
{
using namespace math;

namespace
{
float4 B(const HumanDescription& human, const SkeletonPose& global, int32_t bone)
{
    const int32_t node = human.Node(bone);
    return node < 0 ? float4() : global[node].t;
}

bool Has(const HumanDescription& human, int32_t bone)
{
    return human.Node(bone) >= 0;
}

float4 Mean2(const float4& a, const float4& b)
{
    return (a + b) * 0.5f;
}
} // namespace

void HumanPoseCopyMuscles(HumanPose& destination, const HumanPose& source)
{
    std::memcpy(destination.m_DoFArray, source.m_DoFArray, sizeof(source.m_DoFArray));
    std::memcpy(destination.m_LeftHandPose.m_DoFArray, source.m_LeftHandPose.m_DoFArray,
                sizeof(source.m_LeftHandPose.m_DoFArray));
    std::memcpy(destination.m_RightHandPose.m_DoFArray, source.m_RightHandPose.m_DoFArray,
                sizeof(source.m_RightHandPose.m_DoFArray));
}

void HumanPoseCopyWhole(HumanPose& destination, const HumanPose& source)
{
    destination.m_RootX = source.m_RootX;
    for (int g = 0; g < kGoalCount; ++g)
        destination.m_GoalArray[g].m_X = source.m_GoalArray[g].m_X;
    HumanPoseCopyMuscles(destination, source);
}

float4 HumanBoneMassPoint(const HumanDescription& h, const SkeletonPose& g, int32_t bone)
{
    switch (bone)
    {
    case kHips:
        return (B(h, g, kLeftUpperLeg) + B(h, g, kRightUpperLeg) + B(h, g, kSpine)) * 0.333333343f;
    case kLeftUpperLeg:
    case kRightUpperLeg:
    case kLeftLowerLeg:
    case kRightLowerLeg:
        return Mean2(B(h, g, bone), B(h, g, bone + 2));
    case kSpine:
        if (!Has(h, kChest))
            return B(h, g, kSpine) * 0.1f + (B(h, g, kLeftUpperArm) + B(h, g, kRightUpperArm)) * 0.45f;
        return Mean2(B(h, g, kSpine), B(h, g, kChest));
    case kChest:
        if (!Has(h, kNeck) || !Has(h, kLeftShoulder) || !Has(h, kRightShoulder))
            return (B(h, g, kLeftUpperArm) + B(h, g, kChest) + B(h, g, kRightUpperArm)) * 0.333333343f;
        return (B(h, g, kChest) + B(h, g, kNeck) + B(h, g, kLeftShoulder) + B(h, g, kRightShoulder)) * 0.25f;
    case kNeck:
        return Mean2(B(h, g, kNeck), B(h, g, kHead));
    case kLeftShoulder:
    case kRightShoulder:
    case kLeftUpperArm:
    case kRightUpperArm:
    case kLeftLowerArm:
    case kRightLowerArm:
        return Mean2(B(h, g, bone), B(h, g, bone + 2));
    default:
        return B(h, g, bone);
    }
}

float4 HumanComputeBodyRotation(const HumanDescription& h, const SkeletonPose& g)
{
    const float4 upRaw = Mean2(B(h, g, kLeftUpperArm), B(h, g, kRightUpperArm)) -
                         Mean2(B(h, g, kLeftUpperLeg), B(h, g, kRightUpperLeg));
    const float4 rightRaw =
        (B(h, g, kRightUpperLeg) - B(h, g, kLeftUpperLeg)) + (B(h, g, kRightUpperArm) - B(h, g, kLeftUpperArm));
    const float4 crossRaw = Cross3(rightRaw, upRaw);
    if (!(Dot4(upRaw, upRaw) > 0.0f) || !(Dot4(rightRaw, rightRaw) > 0.0f) ||
        Dot3(crossRaw, crossRaw) <= 1e-12f * Dot4(upRaw, upRaw) * Dot4(rightRaw, rightRaw))
        return QuatNormalizeSafe(g[0].q);
    const float4 up = Normalize4(upRaw);
    const float4 right = Normalize4(rightRaw);
    const float4 forward = Cross3(right, up);
    const float4 x = Cross3(up, forward);
    const float m[3][3] = {{x.x, x.y, x.z}, {up.x, up.y, up.z}, {forward.x, forward.y, forward.z}};
    float4 q;
    if (m[0][0] < 0.0f)
    {
        if (m[1][1] - m[2][2] >= 0.0f)
            q = float4(m[0][1] + m[1][0], 1.0f - m[0][0] + m[1][1] - m[2][2], m[1][2] + m[2][1], m[2][0] - m[0][2]);
        else
            q = float4(m[2][0] + m[0][2], m[1][2] + m[2][1], 1.0f - m[0][0] - m[1][1] + m[2][2], m[0][1] - m[1][0]);
    }
    else if (m[1][1] + m[2][2] >= 0.0f)
        q = float4(m[1][2] - m[2][1], m[2][0] - m[0][2], m[0][1] - m[1][0], 1.0f + m[0][0] + m[1][1] + m[2][2]);
    else
        q = float4(1.0f + m[0][0] - m[1][1] - m[2][2], m[0][1] + m[1][0], m[2][0] + m[0][2], m[1][2] - m[2][1]);
    return QuatNormalizeSafe(QuatMul(QuatNormalizeSafe(q), QuatConj(h.m_RootX.q)));
}

xform HumanComputeBodyX(const HumanDescription& h, const SkeletonPose& g)
{
    float4 sum;
    float total = 0.0f;
    for (int32_t bone = 0; bone < kBoneCount; ++bone)
    {
        if (!Has(h, bone))
            continue;
        sum = sum + HumanBoneMassPoint(h, g, bone) * h.m_HumanBoneMass[bone];
        total += h.m_HumanBoneMass[bone];
    }
    xform body;
    body.t = total > 0.0f ? sum * (1.0f / total) : B(h, g, kHips);
    body.q = HumanComputeBodyRotation(h, g);
    return body;
}

void HumanPoseApplyToSkeleton(const HumanDescription& human, const HumanPose& source, const HumanPose* alternate,
                              const xform& avatarX, HumanPose& destination, SkeletonPose& local, SkeletonPose& global)
{
    HumanPoseCopyWhole(destination, source);
    destination.m_RootX.t = destination.m_RootX.t * human.m_Scale;
    destination.m_RootX = XformMul(avatarX, destination.m_RootX);

    const HumanPose& goals = alternate != nullptr ? *alternate : source;
    const Skeleton& skeleton = human.GetSkeleton();
    for (int g = 0; g < kGoalCount; ++g)
    {
        xform x = goals.m_GoalArray[g].m_X;
        x.t = x.t * human.m_Scale;
        x = XformMul(avatarX, x);
        if (g < 2)
        {
            // The goal stands at the sole: the foot's axes length back along the goal's X.
            const int32_t node = human.Node(g == 0 ? kLeftFoot : kRightFoot);
            const Axes* axes = node < 0 ? nullptr : skeleton.AxesOf(node);
            if (axes != nullptr)
                x.t = x.t + QuatRotate(x.q, float4(-x.s.x * axes->m_Length, 0.0f, 0.0f, 0.0f));
        }
        destination.m_GoalArray[g].m_X = x;
    }

    SkeletonPoseCopy(*human.m_SkeletonPose.Get(), local);
    HumanPoseFoldMissingBones(human, destination);
    HumanPoseToSkeletonPose(human, destination, local);
    SkeletonPoseComputeGlobal(skeleton, local, global);

    const xform body = HumanComputeBodyX(human, global);
    const int32_t hips = human.Node(kHips);
    if (hips >= 0)
    {
        const float4 conjBody = QuatConj(body.q);
        local[hips].t = QuatRotate(conjBody, global[hips].t - body.t);
        local[hips].q = QuatNormalizeSafe(QuatMul(conjBody, global[hips].q));
        local[hips].s = global[hips].s;
    }

    if (alternate != nullptr)
    {
        HumanPoseCopyMuscles(destination, *alternate);
        HumanPoseFoldMissingBones(human, destination);
        HumanPoseToSkeletonPose(human, destination, local);
    }
    local[0] = destination.m_RootX;
}
} // namespace human
} // namespace strovan
