#pragma once
// Operations on skeleton poses the humanoid stages share: local to global conversions of a
// whole pose or of one chain (whole transforms or rotations only), copies, the scatter
// through a node map, and the bone-axis alignment that keeps a rotation's twist while
// restoring its swing. Chain operations may run in place (the same pose as both arguments).
#include <cstdint>

namespace strovan
{
struct float4;
struct xform;
namespace memory
{
class Allocator;
}
namespace animation
{
struct Skeleton;
struct SkeletonPose;

// One identity transform per node; null when the allocator refuses. A skeleton without
// nodes gives a pose without transforms.
SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);

// The first min(source, destination) transforms.
void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination);
// destination[index[i]] = source[i]; entries of -1 or outside the destination are skipped.
void SkeletonPoseScatter(const SkeletonPose& source, SkeletonPose& destination, uint32_t count, const int32_t* index);

void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
// global[a] from its parents' globals, recomputing the chain from a up to stop (inclusive).
void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                    int32_t node, int32_t stop);
// local[i] = inverse(global[parent]) * global[i] from node up to stop (inclusive).
void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                   int32_t node, int32_t stop);

void SkeletonPoseComputeGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                            int32_t node, int32_t stop);
void SkeletonPoseComputeLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                           int32_t node, int32_t stop);

// Turns q so that its bone axis (X of q * post-rotation) becomes that of reference; its twist
// about the axis is kept. Nothing for a node without axes or when the two axes are opposite.
void SkeletonAlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& q, int32_t node);

// x with XformMul(a, x) = b.
xform XformInverseMul(const xform& a, const xform& b);
// The bone axis of a rotation: its X axis.
float4 QuatXAxis(const float4& q);
} // namespace animation
} // namespace strovan
