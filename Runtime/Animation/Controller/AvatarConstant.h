#pragma once
// The avatar as the controller evaluation sees it: its skeleton and default pose, for a
// humanoid its human description with the node maps between the two skeletons, and for a
// generic avatar the root-motion node that decides whether generic root motion runs.
#include <cstdint>
#include "Runtime/Animation/Human/HumanPose.h"

namespace strovan
{
namespace memory
{
class Allocator;
}
namespace human
{
struct HumanDescription;
}
namespace animation
{
struct Skeleton;
struct SkeletonPose;

struct alignas(16) AvatarConstant
{
    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_SecondSkeletonPose;
    OffsetPtr<human::HumanDescription> m_Humanoid;
    uint32_t m_HumanoidToAvatarCount = 0;
    OffsetPtr<int32_t> m_HumanoidToAvatarIndex;
    uint32_t m_AvatarToHumanoidCount = 0;
    OffsetPtr<int32_t> m_AvatarToHumanoidIndex;
    int32_t m_RootMotionNodeIndex = -1;
    xform m_RootMotionNodeX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    uint32_t m_RootMotionToAvatarCount = 0;
    OffsetPtr<int32_t> m_RootMotionToAvatarIndex;

    // Stored form: Runtime/Animation/Human/AvatarConstantTransfer.h.
    static const char* GetTypeString() { return "AvatarConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// The avatar record over the given skeletons and poses (any may be null), with the node
// maps between the human and the avatar skeleton, or for a generic avatar with a root-motion
// node, between the root-motion chain and the avatar skeleton. Null (with an error) when the
// allocator refuses.
AvatarConstant* BuildAvatarConstant(const Skeleton* avatarSkeleton, const SkeletonPose* avatarPose,
                                    const SkeletonPose* secondPose, const human::HumanDescription* humanoid,
                                    const Skeleton* rootMotionSkeleton, int32_t rootMotionNodeIndex,
                                    const xform& rootMotionNodeX, memory::Allocator& allocator);
// Frees the three node maps, then the record; nothing for null.
void ReleaseAvatarConstant(AvatarConstant* avatar, memory::Allocator& allocator);

// True when the avatar carries a human description whose skeleton has nodes.
bool IsHumanoidAvatar(const AvatarConstant* avatar);

inline bool HasRootMotionNode(const AvatarConstant* avatar)
{
    return avatar != nullptr && avatar->m_RootMotionNodeIndex != -1;
}
} // namespace animation
} // namespace strovan
