#pragma once
// Generic root motion taken out of the root-motion node: after a generic clip is sampled,
// the chain from the avatar root to the root-motion node is rewritten in the values so the
// node keeps its place relative to the root once the motion transform moves the root.
namespace strovan
{
struct xform;
namespace animation
{
struct AvatarScratch;
struct EvaluationContext;
struct MotionOutput;
struct SkeletonPose;
struct ValueArray;

// Nothing without a root-motion node, its chain, the per-node value indices or work poses
// of the chain's size; the root's own channels are never written.
void RootMotionRebase(const EvaluationContext& context, const xform& motion, ValueArray& values, SkeletonPose& local,
                      SkeletonPose& global);
// Start values with the motion's start, stop values with its stop, the current values with
// its current transform.
void RootMotionRebaseAll(const EvaluationContext& context, const MotionOutput& motion, ValueArray& values,
                         AvatarScratch& scratch);
} // namespace animation
} // namespace strovan
