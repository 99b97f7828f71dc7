#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Controller/RecordRelease.h"
#include "Runtime/Animation/Controller/ValueArrayOperations.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace strovan
{
namespace animation
{
AvatarFrameInput* AllocAvatarFrameInput(memory::Allocator& allocator)
{
    AvatarFrameInput* input = memory::New<AvatarFrameInput>(allocator);
    if (input == nullptr)
        ErrorString("Animator frame input could not be allocated");
    return input;
}

AvatarScratch* AllocAvatarScratch(const AvatarConstant* avatar, memory::Allocator& allocator)
{
    // A humanoid avatar gets the local, global and work poses of its human skeleton.
    AvatarScratch* scratch = memory::New<AvatarScratch>(allocator);
    bool made = scratch != nullptr;
    if (made && IsHumanoidAvatar(avatar))
    {
        const Skeleton& skeleton = avatar->m_Humanoid->GetSkeleton();
        made = (scratch->humanPoseA = CreateSkeletonPose(skeleton, allocator)) != nullptr &&
               (scratch->humanPoseB = CreateSkeletonPose(skeleton, allocator)) != nullptr &&
               (scratch->humanPoseC = CreateSkeletonPose(skeleton, allocator)) != nullptr;
    }
    // A generic avatar's root-motion chain gets the local and global poses of its re-basing.
    else if (made && HasRootMotionNode(avatar) && !avatar->m_RootMotionSkeleton.IsNull())
    {
        const Skeleton& chain = *avatar->m_RootMotionSkeleton;
        made = (scratch->rootMotionPoseA = CreateSkeletonPose(chain, allocator)) != nullptr &&
               (scratch->rootMotionPoseB = CreateSkeletonPose(chain, allocator)) != nullptr;
    }
    if (!made)
    {
        ErrorString("Animator avatar scratch could not be allocated");
        ReleaseAvatarScratch(scratch, allocator);
        return nullptr;
    }
    return scratch;
}

AvatarResult* AllocAvatarResult(const AvatarConstant* avatar, const ValueArrayConstant* outputSet,
                                bool wantMotion, memory::Allocator& allocator, bool hasTransformHierarchy)
{
    AvatarResult* result = memory::New<AvatarResult>(allocator);
    bool made = result != nullptr;
    if (made)
    {
        result->values = CreateValueArray(outputSet, allocator);
        made = result->values != nullptr;
        if (made && wantMotion)
            made = (result->motion = memory::New<MotionOutput>(allocator)) != nullptr;
    }
    const bool humanoid = IsHumanoidAvatar(avatar);
    if (made && humanoid)
        made = (result->humanPoseA = memory::New<human::HumanPose>(allocator)) != nullptr &&
               (result->humanPoseB = memory::New<human::HumanPose>(allocator)) != nullptr;
    if (made && avatar != nullptr && !avatar->m_AvatarSkeleton.IsNull() &&
        avatar->m_AvatarSkeleton->m_Count != 0 && (humanoid || !hasTransformHierarchy))
        made = (result->skeletonPose = CreateSkeletonPose(*avatar->m_AvatarSkeleton, allocator)) != nullptr;
    if (!made)
    {
        ErrorString("Animator evaluation result could not be allocated");
        ReleaseAvatarResult(result, allocator);
        return nullptr;
    }
    return result;
}

void CopyBoundDefaults(const ValueArray& defaults, AvatarResult& result, ControllerMemory& memory)
{
    if (result.values != nullptr)
        ValueArrayCopy(defaults, *result.values);
    for (uint32_t i = 0; !memory.m_BlendingStateArray.IsNull() && i < memory.m_LayerCount; ++i)
        if (ValueArray* values = memory.m_BlendingStateArray.Get()[i].m_DynamicValuesBlending.Get())
            ValueArrayCopy(defaults, *values);
}
} // namespace animation
} // namespace strovan
