#pragma once
// The per-limb IK operations: a little stretch near the limb's reach, the analytic two-bone
// bend and swing towards a position goal blended by its weight, the hint that turns the knee
// or elbow about the top-to-end axis, and the end rotation with its twist moved into the mid
// bone. L and G are the local and global human skeleton poses, kept in step by the caller.
#include <cstdint>

namespace strovan
{
struct float4;
struct xform;
namespace animation
{
struct Skeleton;
struct SkeletonPose;
}
namespace human
{
struct HumanDescription;
using animation::Skeleton;
using animation::SkeletonPose;

// Scales L[mid].t and L[end].t; nothing for a limb of zero length.
void LimbStretch(const Skeleton& skeleton, int32_t top, int32_t mid, int32_t end, const float4& target,
                 const float4& stretch, SkeletonPose& local, SkeletonPose& global);
// Only goal.t is read. A limb with a zero-length segment is left untouched.
void TwoBoneIK(const Skeleton& skeleton, int32_t top, int32_t mid, int32_t end, const xform& goal, float weight,
               SkeletonPose& local, SkeletonPose& global);
void LimbHint(const Skeleton& skeleton, int32_t top, int32_t mid, int32_t end, const float4& hint, float weight,
              SkeletonPose& local, SkeletonPose& global, float threshold);
// goalIndex 0 LeftFoot, 1 RightFoot, 2 LeftHand, 3 RightHand; nothing when the limb lacks a bone.
void LimbEndRotation(const HumanDescription& human, const float4& rotation, int32_t goalIndex, SkeletonPose& local,
                     SkeletonPose& global, SkeletonPose& work);

// (end, top, mid, end) human bones of each goal.
const int32_t* HumanGoalChain(int32_t goalIndex);
} // namespace human
} // namespace strovan
