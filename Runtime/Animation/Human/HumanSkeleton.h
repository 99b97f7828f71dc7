#pragma once
// The skeleton records of an avatar and of its human description: nodes with their parents
// and joint axes, poses as arrays of transforms, and the description that maps the human
// bones and finger phalanges onto skeleton nodes.
#include <cstdint>
#include "Runtime/Animation/Human/HumanPose.h"

namespace strovan
{
namespace animation
{
struct SkeletonNode
{
    int32_t m_ParentId = -1;
    int32_t m_AxesId = -1;
    static const char* GetTypeString() { return "SkeletonNode"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// The joint frame and limits that turn muscle values into a node's local rotation.
struct Axes
{
    float4 m_PreQ{0, 0, 0, 1};
    float4 m_PostQ{0, 0, 0, 1};
    float4 m_Sgn{1, 1, 1, 1};
    float4 m_LimitMin;
    float4 m_LimitMax;
    float m_Length = 1.0f;
    int32_t m_Type = 0;
    static const char* GetTypeString() { return "Axes"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct Skeleton
{
    uint32_t m_Count = 0;
    OffsetPtr<SkeletonNode> m_Node;
    OffsetPtr<uint32_t> m_ID;
    BlobArray<Axes> m_AxesArray;
    static const char* GetTypeString() { return "Skeleton"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    int32_t Parent(int32_t node) const { return m_Node.Get()[node].m_ParentId; }
    // Null for a node without axes.
    const Axes* AxesOf(int32_t node) const
    {
        const int32_t a = m_Node.Get()[node].m_AxesId;
        return a < 0 || uint32_t(a) >= m_AxesArray.count ? nullptr : &m_AxesArray[size_t(a)];
    }
};

struct SkeletonPose
{
    uint32_t m_Count = 0;
    OffsetPtr<xform> m_X;
    static const char* GetTypeString() { return "SkeletonPose"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    xform& operator[](int32_t i) const { return m_X.Get()[i]; }
};

} // namespace animation

namespace human
{
using animation::Axes;
using animation::Skeleton;
using animation::SkeletonNode;
using animation::SkeletonPose;

enum Bone : int32_t
{
    kHips,
    kLeftUpperLeg,
    kRightUpperLeg,
    kLeftLowerLeg,
    kRightLowerLeg,
    kLeftFoot,
    kRightFoot,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kRightShoulder,
    kLeftUpperArm,
    kRightUpperArm,
    kLeftLowerArm,
    kRightLowerArm,
    kLeftHand,
    kRightHand,
    kLeftToes,
    kRightToes,
    kLeftEye,
    kRightEye,
    kJaw,
    kBoneCount
};

constexpr int kFingerCount = 5;
constexpr int kPhalanxCount = 3;
constexpr int kHandBoneCount = kFingerCount * kPhalanxCount;

// Finger-major: thumb, index, middle, ring, little; proximal, intermediate, distal.
struct HandDescription
{
    int32_t m_HandBoneIndex[kHandBoneCount];
    static const char* GetTypeString() { return "HandDescription"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    HandDescription()
    {
        for (int32_t& i : m_HandBoneIndex)
            i = -1;
    }
};

struct HumanDescription
{
    xform m_RootX;
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose;
    HandDescription m_LeftHand;
    HandDescription m_RightHand;
    int32_t m_HumanBoneIndex[kBoneCount];
    float m_HumanBoneMass[kBoneCount] = {};
    float m_Scale = 1.0f;
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0.0f;
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;
    static const char* GetTypeString() { return "HumanDescription"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    HumanDescription()
    {
        for (int32_t& i : m_HumanBoneIndex)
            i = -1;
    }
    int32_t Node(int32_t bone) const { return m_HumanBoneIndex[bone]; }
    const Skeleton& GetSkeleton() const { return *m_Skeleton.Get(); }
};
} // namespace human
} // namespace strovan
