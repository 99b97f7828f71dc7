#include "Runtime/Animation/Human/SkeletonPoseOps.h"
#include <cstring>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Human/HumanMath.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"

namespace strovan
{
namespace animation
{
using namespace math;

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    SkeletonPose* pose = memory::New<SkeletonPose>(allocator);
    if (pose == nullptr || skeleton.m_Count == 0)
        return pose;
    xform* transforms = memory::NewArray<xform>(allocator, skeleton.m_Count);
    if (transforms == nullptr)
    {
        allocator.Deallocate(pose);
        return nullptr;
    }
    pose->m_Count = skeleton.m_Count;
    pose->m_X = transforms;
    return pose;
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    if (!pose->m_X.IsNull())
        allocator.Deallocate(pose->m_X.Get());
    allocator.Deallocate(pose);
}

xform XformInverseMul(const xform& a, const xform& b)
{
    // The exact inverse of XformMul(a, x) = b: rotate back first, then undo the scale.
    const float4 inverseScale = RcpRefined(a.s);
    xform r;
    r.t = QuatRotate(QuatConj(a.q), b.t - a.t) * inverseScale;
    r.q = human::QuatNormalizeSafe(QuatMul(QuatConj(a.q), b.q));
    r.s = b.s * inverseScale;
    return r;
}

void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination)
{
    const uint32_t n = source.m_Count < destination.m_Count ? source.m_Count : destination.m_Count;
    if (n != 0 && source.m_X.Get() != destination.m_X.Get())
        std::memmove(static_cast<void*>(destination.m_X.Get()), source.m_X.Get(), sizeof(xform) * n);
}

void SkeletonPoseScatter(const SkeletonPose& source, SkeletonPose& destination, uint32_t count, const int32_t* index)
{
    for (uint32_t i = 0; i < count && i < source.m_Count; ++i)
        if (index[i] >= 0 && uint32_t(index[i]) < destination.m_Count)
            destination[index[i]] = source[int32_t(i)];
}

void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    if (skeleton.m_Count == 0)
        return;
    global[0] = local[0];
    for (uint32_t i = 1; i < skeleton.m_Count; ++i)
    {
        const int32_t p = skeleton.Parent(int32_t(i));
        global[int32_t(i)] = p < 0 ? local[int32_t(i)] : XformMul(global[p], local[int32_t(i)]);
    }
}

void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                    int32_t node, int32_t stop)
{
    const int32_t p = skeleton.Parent(node);
    if (p < 0)
    {
        global[node] = local[node];
        return;
    }
    if (node != stop)
        SkeletonPoseComputeGlobalChain(skeleton, local, global, p, stop);
    global[node] = XformMul(global[p], local[node]);
}

void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                   int32_t node, int32_t stop)
{
    for (;;)
    {
        const int32_t p = skeleton.Parent(node);
        if (p < 0)
        {
            local[node] = global[node];
            return;
        }
        local[node] = XformInverseMul(global[p], global[node]);
        if (node == stop)
            return;
        node = p;
    }
}

void SkeletonPoseComputeGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                            int32_t node, int32_t stop)
{
    const int32_t p = skeleton.Parent(node);
    if (p < 0)
    {
        global[node].q = local[node].q;
        return;
    }
    if (node != stop)
        SkeletonPoseComputeGlobalRotationChain(skeleton, local, global, p, stop);
    global[node].q = human::QuatNormalizeSafe(QuatMul(global[p].q, local[node].q));
}

void SkeletonPoseComputeLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                           int32_t node, int32_t stop)
{
    for (;;)
    {
        const int32_t p = skeleton.Parent(node);
        if (p < 0)
        {
            local[node].q = global[node].q;
            return;
        }
        local[node].q = human::QuatNormalizeSafe(QuatMul(QuatConj(global[p].q), global[node].q));
        if (node == stop)
            return;
        node = p;
    }
}

float4 QuatXAxis(const float4& w)
{
    return float4(1.0f - 2.0f * (w.y * w.y + w.z * w.z), 2.0f * (w.x * w.y + w.w * w.z), 2.0f * (w.x * w.z - w.w * w.y),
                  0.0f);
}

void SkeletonAlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& q, int32_t node)
{
    const Axes* axes = skeleton.AxesOf(node);
    if (axes == nullptr)
        return;
    const float4 a = QuatXAxis(human::QuatNormalizeSafe(QuatMul(reference, axes->m_PostQ)));
    const float4 b = QuatXAxis(human::QuatNormalizeSafe(QuatMul(q, axes->m_PostQ)));
    // Opposite axes have no shortest arc: the arc comes out as the identity.
    q = human::QuatNormalizeSafe(QuatMul(human::ShortestArc(b, a), q));
}
} // namespace animation
} // namespace strovan
