#pragma once
// Stored forms of the avatar records: skeletons, poses, the human description and the
// avatar constant, read straight into the owner's allocator (the pass's user data). A
// pointer is stored as its target inline; an empty skeleton, pose or human description
// reads back as none, as an avatar built without them has.
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/BlobArrayTransfer.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"

namespace strovan
{
namespace animation
{
template <class TransferFunction> void SkeletonNode::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ParentId, "m_ParentId");
    transfer.Transfer(m_AxesId, "m_AxesId");
}

template <class TransferFunction> void Axes::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_PreQ, "m_PreQ");
    transfer.Transfer(m_PostQ, "m_PostQ");
    transfer.Transfer(m_Sgn, "m_Sgn");
    transfer.Transfer(m_LimitMin, "m_LimitMin");
    transfer.Transfer(m_LimitMax, "m_LimitMax");
    transfer.Transfer(m_Length, "m_Length");
    transfer.Transfer(m_Type, "m_Type");
}

template <class TransferFunction> void Skeleton::Transfer(TransferFunction& transfer)
{
    TransferBlob(m_Count, m_Node, "m_Node", transfer);
    uint32_t ids = m_Count;
    TransferBlob(ids, m_ID, "m_ID", transfer);
    // Nodes without one ID each cannot be bound: the skeleton reads as broken and the
    // avatar's load check refuses it.
    if (transfer.IsReading() && ids != m_Count)
        m_ID = nullptr;
    TransferBlob(m_AxesArray, "m_AxesArray", transfer);
}

template <class TransferFunction> void SkeletonPose::Transfer(TransferFunction& transfer)
{
    TransferBlob(m_Count, m_X, "m_X", transfer);
}

namespace detail
{
// An inline target that reads back empty is dropped again.
template <class T> void DropEmpty(OffsetPtr<T>& pointer)
{
    if (!pointer.IsNull() && pointer->m_Count == 0)
        pointer = nullptr;
}
} // namespace detail
} // namespace animation

namespace human
{
template <class TransferFunction> void HandDescription::Transfer(TransferFunction& transfer)
{
    TransferStaticArray(m_HandBoneIndex, "m_HandBoneIndex", transfer);
}

template <class TransferFunction> void HumanDescription::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_RootX, "m_RootX");
    TransferInline(m_Skeleton, "m_Skeleton", transfer);
    TransferInline(m_SkeletonPose, "m_SkeletonPose", transfer);
    transfer.Transfer(m_LeftHand, "m_LeftHand");
    transfer.Transfer(m_RightHand, "m_RightHand");
    TransferStaticArray(m_HumanBoneIndex, "m_HumanBoneIndex", transfer);
    TransferStaticArray(m_HumanBoneMass, "m_HumanBoneMass", transfer);
    transfer.Transfer(m_Scale, "m_Scale");
    transfer.Transfer(m_ArmTwist, "m_ArmTwist");
    transfer.Transfer(m_ForeArmTwist, "m_ForeArmTwist");
    transfer.Transfer(m_UpperLegTwist, "m_UpperLegTwist");
    transfer.Transfer(m_LegTwist, "m_LegTwist");
    transfer.Transfer(m_ArmStretch, "m_ArmStretch");
    transfer.Transfer(m_LegStretch, "m_LegStretch");
    transfer.Transfer(m_FeetSpacing, "m_FeetSpacing");
    transfer.Transfer(m_HasLeftHand, "m_HasLeftHand");
    transfer.Transfer(m_HasRightHand, "m_HasRightHand");
    transfer.Align();
    if (transfer.IsReading())
    {
        animation::detail::DropEmpty(m_Skeleton);
        animation::detail::DropEmpty(m_SkeletonPose);
    }
}
} // namespace human

namespace animation
{
template <class TransferFunction> void AvatarConstant::Transfer(TransferFunction& transfer)
{
    TransferInline(m_AvatarSkeleton, "m_AvatarSkeleton", transfer);
    TransferInline(m_AvatarSkeletonPose, "m_AvatarSkeletonPose", transfer);
    TransferInline(m_SecondSkeletonPose, "m_SecondSkeletonPose", transfer);
    TransferInline(m_Humanoid, "m_Humanoid", transfer);
    TransferBlob(m_HumanoidToAvatarCount, m_HumanoidToAvatarIndex, "m_HumanoidToAvatarIndex", transfer);
    TransferBlob(m_AvatarToHumanoidCount, m_AvatarToHumanoidIndex, "m_AvatarToHumanoidIndex", transfer);
    transfer.Transfer(m_RootMotionNodeIndex, "m_RootMotionNodeIndex");
    transfer.Transfer(m_RootMotionNodeX, "m_RootMotionNodeX");
    TransferInline(m_RootMotionSkeleton, "m_RootMotionSkeleton", transfer);
    TransferBlob(m_RootMotionToAvatarCount, m_RootMotionToAvatarIndex, "m_RootMotionToAvatarIndex", transfer);
    if (transfer.IsReading())
    {
        detail::DropEmpty(m_AvatarSkeleton);
        detail::DropEmpty(m_AvatarSkeletonPose);
        detail::DropEmpty(m_SecondSkeletonPose);
        detail::DropEmpty(m_RootMotionSkeleton);
        // A description without a skeleton is no humanoid.
        if (!m_Humanoid.IsNull() && m_Humanoid->m_Skeleton.IsNull())
            m_Humanoid = nullptr;
    }
}
} // namespace animation
} // namespace strovan
