#pragma once
// The look-at stages of the humanoid IK: the target pulled into a cone about the head's
// current look direction, then the spine and chest, the neck and head, and each eye turned
// towards it, each turn a weighted shortest arc about the bone's own position.
namespace strovan
{
struct float4;
namespace animation
{
struct SkeletonPose;
}
namespace human
{
struct HumanDescription;
struct HumanPose;
using animation::SkeletonPose;

// The rotation about pivot that brings the look ray (from origin along -axis in frame)
// closer to target by weight.
float4 AimRotation(const float4& pivot, const float4& origin, const float4& frame, const float4& axis,
                   const float4& target, float weight);
// The look target after the cone clamp of lane x of the pose's look-at weight.
float4 LookAtClampTarget(const HumanDescription& human, const HumanPose& pose, const SkeletonPose& global);
// Stages A to D; a missing head skips them all.
void LookAtSolve(const HumanDescription& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global);
} // namespace human
} // namespace strovan
