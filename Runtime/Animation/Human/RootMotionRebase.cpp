#include "Runtime/Animation/Human/RootMotionRebase.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ControllerEvaluation.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Controller/ValueArray.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"

namespace strovan
{
namespace animation
{
namespace
{
const BlobArray<float4>& Channel(const ValueArray& values, int c)
{
    return c == 0 ? values.m_PositionValues : c == 1 ? values.m_QuaternionValues : values.m_ScaleValues;
}

float4& Part(xform& x, int c)
{
    return c == 0 ? x.t : c == 1 ? x.q : x.s;
}

// The value index of a channel of the chain node's avatar node; -1 when not animated or
// outside the values.
int32_t BoundIndex(const EvaluationContext& context, const ValueArray& values, int32_t avatarNode, int c)
{
    if (avatarNode < 0)
        return -1;
    const int32_t index = context.skeletonBindings[3 * avatarNode + c];
    return index >= 0 && uint32_t(index) < Channel(values, c).count ? index : -1;
}
} // namespace

void RootMotionRebase(const EvaluationContext& context, const xform& motion, ValueArray& values, SkeletonPose& local,
                      SkeletonPose& global)
{
    const AvatarConstant* avatar = context.avatar;
    if (avatar == nullptr || avatar->m_RootMotionNodeIndex < 0 || avatar->m_RootMotionSkeleton.IsNull() ||
        context.skeletonBindings == nullptr || avatar->m_AvatarSkeleton.IsNull())
        return;
    const Skeleton& chain = *avatar->m_RootMotionSkeleton;
    const int32_t n = int32_t(chain.m_Count);
    const uint32_t avatarNodes = avatar->m_AvatarSkeleton->m_Count;
    if (n < 2 || local.m_Count < uint32_t(n) || global.m_Count < uint32_t(n) ||
        avatar->m_RootMotionToAvatarCount < uint32_t(n))
        return;
    const int32_t* toAvatar = avatar->m_RootMotionToAvatarIndex.Get();
    const SkeletonPose* defaults = avatar->m_AvatarSkeletonPose.Get();
    auto avatarNodeOf = [&](int32_t j) {
        const int32_t k = toAvatar[j];
        return k >= 0 && uint32_t(k) < avatarNodes ? k : -1;
    };

    for (int32_t j = n - 1; j >= 1; --j)
    {
        const int32_t k = avatarNodeOf(j);
        xform x;
        if (k >= 0 && defaults != nullptr && uint32_t(k) < defaults->m_Count)
            x = (*defaults)[k];
        for (int c = 0; c < 3; ++c)
        {
            const int32_t index = BoundIndex(context, values, k, c);
            if (index >= 0)
                Part(x, c) = Channel(values, c)[size_t(index)];
        }
        local[j] = x;
    }
    local[0] = xform();
    SkeletonPoseComputeGlobal(chain, local, global);
    local[0] = motion;
    if (avatar->m_RootMotionNodeIndex > 0)
        SkeletonPoseComputeGlobalChain(chain, local, global, n - 2, 0);
    SkeletonPoseComputeLocalChain(chain, global, local, n - 1, n - 1);
    local[0] = xform();
    for (int32_t j = n - 1; j >= 1; --j)
    {
        const int32_t k = avatarNodeOf(j);
        for (int c = 0; c < 3; ++c)
        {
            const int32_t index = BoundIndex(context, values, k, c);
            if (index >= 0)
                Channel(values, c)[size_t(index)] = Part(local[j], c);
        }
    }
}

void RootMotionRebaseAll(const EvaluationContext& context, const MotionOutput& motion, ValueArray& values,
                         AvatarScratch& scratch)
{
    if (scratch.rootMotionPoseA == nullptr || scratch.rootMotionPoseB == nullptr)
        return;
    SkeletonPose& local = *scratch.rootMotionPoseA;
    SkeletonPose& global = *scratch.rootMotionPoseB;
    if (ControllerScratch* c = scratch.controllerScratch)
    {
        if (c->valuesA != nullptr)
            RootMotionRebase(context, motion.m_MotionStartX, *c->valuesA, local, global);
        if (c->valuesB != nullptr)
            RootMotionRebase(context, motion.m_MotionStopX, *c->valuesB, local, global);
    }
    RootMotionRebase(context, motion.m_MotionX, values, local, global);
}
} // namespace animation
} // namespace strovan
