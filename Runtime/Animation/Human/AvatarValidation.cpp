#include "Runtime/Animation/Human/AvatarValidation.h"
#include <cstdint>
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"

namespace strovan
{
namespace animation
{
namespace
{
struct Check
{
    const char* reason = nullptr;
    bool operator()(bool holds, const char* why)
    {
        if (!holds && reason == nullptr)
            reason = why;
        return holds;
    }
};

bool InRange(int32_t index, uint32_t count)
{
    return index >= -1 && (index < 0 || uint32_t(index) < count);
}

// Parents come before their children (the global pose is built in index order).
bool SkeletonHolds(const Skeleton& skeleton, Check& check)
{
    if (!check(skeleton.m_Count == 0 || (!skeleton.m_Node.IsNull() && !skeleton.m_ID.IsNull()),
               "a skeleton lacks its nodes or their IDs"))
        return false;
    if (!check(skeleton.m_AxesArray.count == 0 || !skeleton.m_AxesArray.data.IsNull(), "a skeleton lacks its axes"))
        return false;
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
    {
        const SkeletonNode& node = skeleton.m_Node.Get()[i];
        if (!check(InRange(node.m_ParentId, i), "a skeleton node's parent does not come before it") ||
            !check(InRange(node.m_AxesId, skeleton.m_AxesArray.count), "a skeleton node's axes index is outside"))
            return false;
    }
    return true;
}

uint32_t CountOf(const OffsetPtr<Skeleton>& skeleton)
{
    return skeleton.IsNull() ? 0 : skeleton->m_Count;
}

bool PoseFits(const OffsetPtr<SkeletonPose>& pose, uint32_t nodes, bool required, Check& check)
{
    if (pose.IsNull())
        return check(!required || nodes == 0, "a skeleton lacks its pose");
    return check(pose->m_Count == nodes && (nodes == 0 || !pose->m_X.IsNull()),
                 "a pose does not have one transform per skeleton node");
}

bool MapFits(uint32_t count, const OffsetPtr<int32_t>& map, uint32_t expected, uint32_t targets, Check& check)
{
    if (!check(count == expected && (count == 0 || !map.IsNull()), "a node map does not have one entry per node"))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!check(InRange(map.Get()[i], targets), "a node map entry is outside the skeleton"))
            return false;
    return true;
}

bool HumanHolds(const human::HumanDescription& human, Check& check)
{
    if (!check(!human.m_Skeleton.IsNull(), "the human description lacks its skeleton") ||
        !SkeletonHolds(human.GetSkeleton(), check))
        return false;
    const uint32_t nodes = human.GetSkeleton().m_Count;
    if (!PoseFits(human.m_SkeletonPose, nodes, true, check))
        return false;
    for (int32_t bone = 0; bone < human::kBoneCount; ++bone)
        if (!check(InRange(human.m_HumanBoneIndex[bone], nodes), "a human bone index is outside the skeleton"))
            return false;
    // Every humanoid stage starts from the hips.
    if (!check(nodes == 0 || human.Node(human::kHips) >= 0, "the human description has no hips"))
        return false;
    for (const human::HandDescription* hand : {&human.m_LeftHand, &human.m_RightHand})
        for (int32_t index : hand->m_HandBoneIndex)
            if (!check(InRange(index, nodes), "a finger bone index is outside the skeleton"))
                return false;
    return true;
}
} // namespace

bool ValidateAvatarConstant(const AvatarConstant& avatar, const char** reason)
{
    Check check;
    const uint32_t avatarNodes = CountOf(avatar.m_AvatarSkeleton);
    const human::HumanDescription* human = avatar.m_Humanoid.Get();
    const uint32_t humanNodes = human != nullptr ? CountOf(human->m_Skeleton) : 0;
    const uint32_t rootMotionNodes = CountOf(avatar.m_RootMotionSkeleton);
    const bool valid =
        (avatar.m_AvatarSkeleton.IsNull() || SkeletonHolds(*avatar.m_AvatarSkeleton, check)) &&
        PoseFits(avatar.m_AvatarSkeletonPose, avatarNodes, true, check) &&
        (avatar.m_SecondSkeletonPose.IsNull() || PoseFits(avatar.m_SecondSkeletonPose, avatarNodes, false, check)) &&
        (human == nullptr || HumanHolds(*human, check)) &&
        MapFits(avatar.m_HumanoidToAvatarCount, avatar.m_HumanoidToAvatarIndex, humanNodes, avatarNodes, check) &&
        (avatar.m_AvatarToHumanoidCount == 0 ||
         MapFits(avatar.m_AvatarToHumanoidCount, avatar.m_AvatarToHumanoidIndex, avatarNodes, humanNodes, check)) &&
        check(InRange(avatar.m_RootMotionNodeIndex, avatarNodes), "the root-motion node is outside the skeleton") &&
        (avatar.m_RootMotionSkeleton.IsNull() || SkeletonHolds(*avatar.m_RootMotionSkeleton, check)) &&
        (avatar.m_RootMotionToAvatarCount == 0 || MapFits(avatar.m_RootMotionToAvatarCount,
                                                           avatar.m_RootMotionToAvatarIndex, rootMotionNodes,
                                                           avatarNodes, check));
    if (reason != nullptr)
        *reason = check.reason;
    return valid;
}
} // namespace animation
} // namespace strovan
