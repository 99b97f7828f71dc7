#pragma once
// Muscle values to local bone rotations of the human skeleton and back: one node through its
// joint axes, the 23 movable bones from a body pose, the finger phalanges from a hand pose,
// and the folding of the muscles of optional bones an avatar lacks onto their neighbours.
#include <cstdint>

namespace strovan
{
struct float4;
namespace animation
{
struct Skeleton;
struct SkeletonPose;
}
namespace human
{
using animation::Skeleton;
using animation::SkeletonPose;

struct HumanDescription;
struct HandDescription;
struct HumanPose;
struct HandPose;

// Writes only the rotation of pose[node].
void SkeletonSetDoF(const Skeleton& skeleton, SkeletonPose& pose, const float4& dof, int32_t node);
// The muscle vector (x twist, y secondary, z primary, w 0) of pose[node]'s rotation.
float4 SkeletonGetDoF(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node);

// Which muscle feeds the z, y and x components of a bone's vector; -1 for none.
const int32_t* BoneMuscles(int32_t bone);

void BoneDoFToSkeleton(const HumanDescription& human, const HumanPose& humanPose, SkeletonPose& pose, int32_t bone);
void HandPoseToSkeletonPose(const HandDescription& hand, const Skeleton& skeleton, const HandPose& handPose,
                            SkeletonPose& pose);
void HumanPoseToSkeletonPose(const HumanDescription& human, const HumanPose& humanPose, SkeletonPose& pose);
void HumanPoseFoldMissingBones(const HumanDescription& human, HumanPose& humanPose);
} // namespace human
} // namespace strovan
