#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/SkeletonNodeMaps.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace strovan
{
namespace animation
{
AvatarConstant* BuildAvatarConstant(const Skeleton* avatarSkeleton, const SkeletonPose* avatarPose,
                                    const SkeletonPose* secondPose, const human::HumanDescription* humanoid,
                                    const Skeleton* rootMotionSkeleton, int32_t rootMotionNodeIndex,
                                    const xform& rootMotionNodeX, memory::Allocator& allocator)
{
    AvatarConstant* avatar = memory::New<AvatarConstant>(allocator);
    if (avatar == nullptr)
    {
        ErrorString("Avatar constant could not be allocated");
        return nullptr;
    }
    // The records are shared and read-only: the offset pointers only lead to them.
    avatar->m_AvatarSkeleton = const_cast<Skeleton*>(avatarSkeleton);
    avatar->m_AvatarSkeletonPose = const_cast<SkeletonPose*>(avatarPose);
    avatar->m_SecondSkeletonPose = const_cast<SkeletonPose*>(secondPose);
    avatar->m_Humanoid = const_cast<human::HumanDescription*>(humanoid);
    avatar->m_RootMotionSkeleton = const_cast<Skeleton*>(rootMotionSkeleton);
    avatar->m_RootMotionNodeIndex = rootMotionNodeIndex;
    avatar->m_RootMotionNodeX = rootMotionNodeX;
    const uint32_t avatarCount = avatarSkeleton != nullptr ? avatarSkeleton->m_Count : 0;
    bool made = true;
    if (humanoid != nullptr && !humanoid->m_Skeleton.IsNull())
    {
        const Skeleton& human = humanoid->GetSkeleton();
        int32_t* toAvatar = human.m_Count != 0 ? memory::NewArray<int32_t>(allocator, human.m_Count) : nullptr;
        int32_t* toHuman = avatarCount != 0 ? memory::NewArray<int32_t>(allocator, avatarCount) : nullptr;
        made = (human.m_Count == 0 || toAvatar != nullptr) && (avatarCount == 0 || toHuman != nullptr);
        if (made && toAvatar != nullptr)
        {
            // Without an avatar skeleton no human node has an avatar node.
            if (avatarSkeleton != nullptr)
                MapSkeletonNodes(toAvatar, human, *avatarSkeleton);
            else
                for (uint32_t i = 0; i < human.m_Count; ++i)
                    toAvatar[i] = -1;
        }
        if (made && toHuman != nullptr)
            ReverseNodeMap(toHuman, toAvatar, human, *avatarSkeleton);
        avatar->m_HumanoidToAvatarCount = toAvatar != nullptr ? human.m_Count : 0;
        avatar->m_HumanoidToAvatarIndex = toAvatar;
        avatar->m_AvatarToHumanoidCount = toHuman != nullptr ? avatarCount : 0;
        avatar->m_AvatarToHumanoidIndex = toHuman;
    }
    else if (rootMotionNodeIndex != -1 && rootMotionSkeleton != nullptr && rootMotionSkeleton->m_Count != 0 &&
             avatarSkeleton != nullptr)
    {
        int32_t* toAvatar = memory::NewArray<int32_t>(allocator, rootMotionSkeleton->m_Count);
        made = toAvatar != nullptr;
        if (made)
            MapSkeletonNodes(toAvatar, *rootMotionSkeleton, *avatarSkeleton);
        avatar->m_RootMotionToAvatarCount = made ? rootMotionSkeleton->m_Count : 0;
        avatar->m_RootMotionToAvatarIndex = toAvatar;
    }
    if (!made)
    {
        ErrorString("Avatar constant could not be allocated");
        ReleaseAvatarConstant(avatar, allocator);
        return nullptr;
    }
    return avatar;
}

void ReleaseAvatarConstant(AvatarConstant* avatar, memory::Allocator& allocator)
{
    if (avatar == nullptr)
        return;
    for (int32_t* map : {avatar->m_HumanoidToAvatarIndex.Get(), avatar->m_AvatarToHumanoidIndex.Get(),
                         avatar->m_RootMotionToAvatarIndex.Get()})
        if (map != nullptr)
            allocator.Deallocate(map);
    allocator.Deallocate(avatar);
}

bool IsHumanoidAvatar(const AvatarConstant* avatar)
{
    if (avatar == nullptr || avatar->m_Humanoid.IsNull())
        return false;
    const Skeleton* skeleton = avatar->m_Humanoid->m_Skeleton.Get();
    return skeleton != nullptr && skeleton->m_Count != 0;
}
} // namespace animation
} // namespace strovan
