#include "Runtime/Animation/Human/MuscleSpace.h"
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/HumanMath.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"

namespace strovan
{
namespace human
{
namespace
{
// z, y, x per bone.
const int32_t kBoneMuscles[kBoneCount][3] = {
    {-1, -1, -1}, {18, 19, 20}, {26, 27, 28}, {21, -1, 22}, {29, -1, 30}, {23, 24, -1}, {31, 32, -1}, {0, 1, 2},
    {3, 4, 5},    {6, 7, 8},    {9, 10, 11},  {34, 35, -1}, {43, 44, -1}, {36, 37, 38}, {45, 46, 47}, {39, -1, 40},
    {48, -1, 49}, {41, 42, -1}, {50, 51, -1}, {25, -1, -1}, {33, -1, -1}, {12, 13, -1}, {14, 15, -1}, {16, 17, -1},
};

float Muscle(const HumanPose& pose, int32_t index)
{
    return index < 0 ? 0.0f : pose.m_DoFArray[index];
}

void Fold(HumanPose& pose, const int32_t (&from)[3], const int32_t (&to)[3])
{
    for (int i = 0; i < 3; ++i)
    {
        pose.m_DoFArray[to[i]] += pose.m_DoFArray[from[i]];
        pose.m_DoFArray[from[i]] = 0.0f;
    }
}

void FoldShoulder(HumanPose& pose, int32_t downUp, int32_t frontBack, int32_t armDownUp, int32_t armFrontBack)
{
    pose.m_DoFArray[armDownUp] += 0.15f * pose.m_DoFArray[downUp];
    pose.m_DoFArray[armFrontBack] += 0.28125f * pose.m_DoFArray[frontBack];
    pose.m_DoFArray[downUp] = 0.0f;
    pose.m_DoFArray[frontBack] = 0.0f;
}
} // namespace

void SkeletonSetDoF(const Skeleton& skeleton, SkeletonPose& pose, const float4& dof, int32_t node)
{
    const Axes* axes = skeleton.AxesOf(node);
    if (axes == nullptr)
        pose[node].q = QuatNormalizeSafe(float4(dof.x, dof.y, dof.z, 1.0f));
    else
        pose[node].q = AxesLocalRotation(*axes, AxesDoFRotation(*axes, dof));
}

float4 SkeletonGetDoF(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node)
{
    // A zero rotation reads as the identity's muscle values.
    const float4 q = QuatNormalizeSafe(pose[node].q);
    const Axes* axes = skeleton.AxesOf(node);
    if (axes == nullptr)
    {
        const float w = q.w == 0.0f ? 0.000001f : q.w;
        return float4(q.x / w, q.y / w, q.z / w, 0.0f);
    }
    return LimitProject(AxesRotationAngles(*axes, q), axes->m_LimitMin, axes->m_LimitMax);
}

const int32_t* BoneMuscles(int32_t bone)
{
    return kBoneMuscles[bone];
}

void BoneDoFToSkeleton(const HumanDescription& human, const HumanPose& humanPose, SkeletonPose& pose, int32_t bone)
{
    const int32_t node = human.Node(bone);
    if (node < 0)
        return;
    const int32_t* m = kBoneMuscles[bone];
    SkeletonSetDoF(human.GetSkeleton(), pose,
                   float4(Muscle(humanPose, m[2]), Muscle(humanPose, m[1]), Muscle(humanPose, m[0]), 0.0f), node);
}

void HandPoseToSkeletonPose(const HandDescription& hand, const Skeleton& skeleton, const HandPose& handPose,
                            SkeletonPose& pose)
{
    for (int f = 0; f < kFingerCount; ++f)
        for (int p = 0; p < kPhalanxCount; ++p)
        {
            const int32_t node = hand.m_HandBoneIndex[kPhalanxCount * f + p];
            if (node < 0)
                continue;
            const float* values = handPose.m_DoFArray + 4 * f;
            // Proximal: "1 Stretched" and "Spread"; then "2 Stretched" and "3 Stretched".
            const float spread = p == 0 ? values[1] : 0.0f;
            const float stretch = p == 0 ? values[0] : values[p + 1];
            SkeletonSetDoF(skeleton, pose, float4(0.0f, spread, stretch, 0.0f), node);
        }
}

void HumanPoseToSkeletonPose(const HumanDescription& human, const HumanPose& humanPose, SkeletonPose& pose)
{
    for (int32_t bone = 1; bone < kBoneCount; ++bone)
        BoneDoFToSkeleton(human, humanPose, pose, bone);
    if (human.m_HasLeftHand)
        HandPoseToSkeletonPose(human.m_LeftHand, human.GetSkeleton(), humanPose.m_LeftHandPose, pose);
    if (human.m_HasRightHand)
        HandPoseToSkeletonPose(human.m_RightHand, human.GetSkeleton(), humanPose.m_RightHandPose, pose);
}

void HumanPoseFoldMissingBones(const HumanDescription& human, HumanPose& humanPose)
{
    if (human.Node(kNeck) < 0)
        Fold(humanPose, {6, 7, 8}, {9, 10, 11});
    if (human.Node(kChest) < 0)
        Fold(humanPose, {3, 4, 5}, {0, 1, 2});
    if (human.Node(kLeftShoulder) < 0)
        FoldShoulder(humanPose, 34, 35, 36, 37);
    if (human.Node(kRightShoulder) < 0)
        FoldShoulder(humanPose, 43, 44, 45, 46);
}
} // namespace human
} // namespace strovan
