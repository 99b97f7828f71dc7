#pragma once
// A blended human pose applied to the human skeleton: root and goals carried into the
// avatar's frame, muscles turned into local rotations, and the hips re-expressed under the
// body transform (the mass-weighted centre and the rotation of hips and shoulders).
#include <cstdint>

namespace strovan
{
struct float4;
struct xform;
namespace animation
{
struct SkeletonPose;
}
namespace human
{
struct HumanDescription;
struct HumanPose;
using animation::SkeletonPose;

// alternate may be null; it then supplies nothing.
void HumanPoseApplyToSkeleton(const HumanDescription& human, const HumanPose& source, const HumanPose* alternate,
                              const xform& avatarX, HumanPose& destination, SkeletonPose& local, SkeletonPose& global);
// Centre of mass and body rotation; a total mass of 0 takes the hips position as the centre.
xform HumanComputeBodyX(const HumanDescription& human, const SkeletonPose& global);
float4 HumanBoneMassPoint(const HumanDescription& human, const SkeletonPose& global, int32_t bone);
// Y along the hips-to-shoulders axis, X along the left-to-right one; when the two are
// parallel (or missing) the global rotation of the skeleton's root node.
float4 HumanComputeBodyRotation(const HumanDescription& human, const SkeletonPose& global);

// Root, goal transforms and all muscle and finger values (whole), or only the values.
void HumanPoseCopyWhole(HumanPose& destination, const HumanPose& source);
void HumanPoseCopyMuscles(HumanPose& destination, const HumanPose& source);
} // namespace human
} // namespace strovan
