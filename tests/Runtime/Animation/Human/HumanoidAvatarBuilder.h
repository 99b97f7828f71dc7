#pragma once
// A small humanoid avatar built in code for the humanoid tests: a human skeleton (root, hips,
// spine, chest, neck, head, eyes, jaw, both arms and legs, optional fingers) standing in a
// T pose, its joint axes, bone masses, the avatar skeleton (optionally with an armature node
// above the hips and a prop node no human bone maps to), the node maps, and work records.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"

namespace humantest
{
using strovan::float4;
using strovan::xform;

struct HumanoidOptions
{
    // Bones (human bone numbers) the avatar lacks; their children hang from their parent.
    std::vector<int32_t> missingBones;
    bool fingers = false;
    // An extra node between the avatar root and the hips, with this transform.
    bool armature = false;
    xform armatureX;
};

class HumanoidAvatar
{
public:
    explicit HumanoidAvatar(const HumanoidOptions& options = HumanoidOptions());
    HumanoidAvatar(const HumanoidAvatar&) = delete;
    HumanoidAvatar& operator=(const HumanoidAvatar&) = delete;

    strovan::animation::AvatarConstant& Avatar() { return *m_Avatar; }
    strovan::human::HumanDescription& Human() { return *m_Human; }
    const strovan::animation::Skeleton& HumanSkeleton() const { return m_HumanSkeleton; }
    const strovan::animation::Skeleton& AvatarSkeleton() const { return m_AvatarSkeleton; }
    strovan::animation::SkeletonPose& DefaultPose() { return m_HumanDefault; }
    strovan::animation::SkeletonPose& AvatarDefaultPose() { return m_AvatarDefault; }
    // Skeleton node of a human bone, -1 when missing.
    int32_t Node(int32_t bone) const { return m_Human->Node(bone); }
    // The axes of a bone's node (the bone must exist and have axes).
    strovan::animation::Axes& AxesOf(int32_t bone);
    // The avatar node of a named extra node.
    int32_t ArmatureNode() const { return m_ArmatureNode; }
    int32_t PropNode() const { return m_PropNode; }

    // A new pose of the human skeleton (copy of the default pose) owned by the avatar.
    strovan::animation::SkeletonPose& NewHumanPose();
    strovan::animation::SkeletonPose& NewAvatarPose();

private:
    strovan::animation::SkeletonPose& NewPose(uint32_t count, const std::vector<xform>& from);

    std::vector<strovan::animation::SkeletonNode> m_HumanNodes;
    std::vector<uint32_t> m_HumanIds;
    std::vector<strovan::animation::Axes> m_AxesStore;
    std::vector<int32_t> m_AxesOfNode;
    std::vector<xform> m_HumanDefaultX;
    std::vector<strovan::animation::SkeletonNode> m_AvatarNodes;
    std::vector<uint32_t> m_AvatarIds;
    std::vector<xform> m_AvatarDefaultX;
    std::vector<int32_t> m_HumanToAvatar;
    std::vector<int32_t> m_AvatarToHuman;
    strovan::animation::Skeleton m_HumanSkeleton;
    strovan::animation::Skeleton m_AvatarSkeleton;
    strovan::animation::SkeletonPose m_HumanDefault;
    strovan::animation::SkeletonPose m_AvatarDefault;
    std::unique_ptr<strovan::human::HumanDescription> m_Human;
    std::unique_ptr<strovan::animation::AvatarConstant> m_Avatar;
    std::deque<std::vector<xform>> m_PoseStore;
    std::deque<strovan::animation::SkeletonPose> m_Poses;
    int32_t m_ArmatureNode = -1;
    int32_t m_PropNode = -1;
};

// The per-Animator evaluation records of one humanoid Animator, wired to its avatar.
struct HumanoidFrame
{
    explicit HumanoidFrame(HumanoidAvatar& avatar, uint32_t layerCount = 1);

    strovan::animation::AvatarFrameInput input;
    strovan::animation::AvatarResult result;
    strovan::animation::AvatarMemory memory;
    strovan::animation::AvatarScratch scratch;
    strovan::human::HumanPose poseA;
    strovan::human::HumanPose poseB;
    strovan::animation::ControllerConstant controller;
    std::vector<strovan::PointerSlot<strovan::animation::LayerConstant>> layerSlots;
    std::vector<strovan::animation::LayerConstant> layers;
};

// Quaternion from an axis (need not be unit) and an angle in radians.
float4 AxisAngle(float x, float y, float z, float radians);
// The angle between two rotations (radians), either sign of the quaternions.
float RotationDistance(const float4& a, const float4& b);
float Distance(const float4& a, const float4& b);
} // namespace humantest
