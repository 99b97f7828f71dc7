#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/SkeletonNodeMaps.h"

namespace humantest
{
using namespace strovan::animation;
using namespace strovan::human;
using strovan::human::HumanDescription;

namespace
{
struct BoneRow
{
    int32_t bone;
    int32_t parentBone; // -1: the skeleton root
    float4 t;
    float mass;
};

const BoneRow kBones[] = {
    {kHips, -1, {0, 1, 0, 0}, 0.145f},
    {kLeftUpperLeg, kHips, {-0.1f, 0, 0, 0}, 0.12f},
    {kRightUpperLeg, kHips, {0.1f, 0, 0, 0}, 0.12f},
    {kLeftLowerLeg, kLeftUpperLeg, {0, -0.45f, 0, 0}, 0.05f},
    {kRightLowerLeg, kRightUpperLeg, {0, -0.45f, 0, 0}, 0.05f},
    {kLeftFoot, kLeftLowerLeg, {0, -0.45f, 0, 0}, 0.01f},
    {kRightFoot, kRightLowerLeg, {0, -0.45f, 0, 0}, 0.01f},
    {kSpine, kHips, {0, 0.1f, 0, 0}, 0.1f},
    {kChest, kSpine, {0, 0.15f, 0, 0}, 0.1f},
    {kNeck, kChest, {0, 0.2f, 0, 0}, 0.01f},
    {kHead, kNeck, {0, 0.1f, 0, 0}, 0.06f},
    {kLeftShoulder, kChest, {-0.05f, 0.15f, 0, 0}, 0.01f},
    {kRightShoulder, kChest, {0.05f, 0.15f, 0, 0}, 0.01f},
    {kLeftUpperArm, kLeftShoulder, {-0.1f, 0, 0, 0}, 0.03f},
    {kRightUpperArm, kRightShoulder, {0.1f, 0, 0, 0}, 0.03f},
    {kLeftLowerArm, kLeftUpperArm, {-0.25f, 0, 0, 0}, 0.02f},
    {kRightLowerArm, kRightUpperArm, {0.25f, 0, 0, 0}, 0.02f},
    {kLeftHand, kLeftLowerArm, {-0.25f, 0, 0, 0}, 0.005f},
    {kRightHand, kRightLowerArm, {0.25f, 0, 0, 0}, 0.005f},
    {kLeftToes, kLeftFoot, {0, -0.05f, 0.1f, 0}, 0.0f},
    {kRightToes, kRightFoot, {0, -0.05f, 0.1f, 0}, 0.0f},
    {kLeftEye, kHead, {-0.03f, 0.05f, 0.08f, 0}, 0.0f},
    {kRightEye, kHead, {0.03f, 0.05f, 0.08f, 0}, 0.0f},
    {kJaw, kHead, {0, -0.02f, 0.05f, 0}, 0.0f},
};

constexpr uint32_t kHumanIdBase = 1000;
constexpr uint32_t kFingerIdBase = 2000;
constexpr uint32_t kArmatureId = 5000;
constexpr uint32_t kPropId = 6000;
constexpr uint32_t kRootId = 1;

Axes DefaultAxes(int32_t bone)
{
    Axes axes;
    axes.m_LimitMin = float4(-0.6f, -0.5f, -0.8f, 0);
    axes.m_LimitMax = float4(0.6f, 0.5f, 0.8f, 0);
    axes.m_Length = (bone == kLeftFoot || bone == kRightFoot) ? 0.1f : 0.2f;
    return axes;
}
} // namespace

HumanoidAvatar::HumanoidAvatar(const HumanoidOptions& options)
    : m_Human(std::make_unique<HumanDescription>()), m_Avatar(std::make_unique<AvatarConstant>())
{
    auto missing = [&](int32_t bone) {
        return std::find(options.missingBones.begin(), options.missingBones.end(), bone) != options.missingBones.end();
    };
    // Node 0 is the root: the avatar node the hips hang from.
    m_HumanNodes.push_back({-1, -1});
    m_HumanIds.push_back(options.armature ? kArmatureId : kRootId);
    m_HumanDefaultX.push_back(xform());
    m_AxesOfNode.push_back(-1);
    float4 offset[kBoneCount];
    int32_t parentNode[kBoneCount];
    for (const BoneRow& row : kBones)
    {
        const int32_t parent = row.parentBone < 0 ? 0 : parentNode[row.parentBone];
        const float4 t = row.parentBone < 0 ? row.t : strovan::math::operator+(offset[row.parentBone], row.t);
        if (missing(row.bone))
        {
            // Children of a missing bone hang from its parent at the summed offset.
            parentNode[row.bone] = parent;
            offset[row.bone] = t;
            continue;
        }
        const int32_t node = int32_t(m_HumanNodes.size());
        m_AxesStore.push_back(DefaultAxes(row.bone));
        m_HumanNodes.push_back({parent, int32_t(m_AxesStore.size() - 1)});
        m_HumanIds.push_back(kHumanIdBase + uint32_t(row.bone));
        xform x;
        x.t = t;
        m_HumanDefaultX.push_back(x);
        m_Human->m_HumanBoneIndex[row.bone] = node;
        m_Human->m_HumanBoneMass[row.bone] = row.mass;
        parentNode[row.bone] = node;
        offset[row.bone] = float4();
    }
    if (options.fingers)
        for (int hand = 0; hand < 2; ++hand)
        {
            const int32_t handNode = m_Human->Node(hand == 0 ? kLeftHand : kRightHand);
            if (handNode < 0)
                continue;
            HandDescription& description = hand == 0 ? m_Human->m_LeftHand : m_Human->m_RightHand;
            const float side = hand == 0 ? -1.0f : 1.0f;
            for (int f = 0; f < kFingerCount; ++f)
            {
                int32_t parent = handNode;
                for (int p = 0; p < kPhalanxCount; ++p)
                {
                    const int32_t node = int32_t(m_HumanNodes.size());
                    m_AxesStore.push_back(DefaultAxes(-1));
                    m_HumanNodes.push_back({parent, int32_t(m_AxesStore.size() - 1)});
                    m_HumanIds.push_back(kFingerIdBase + uint32_t(100 * hand + 10 * f + p));
                    xform x;
                    x.t = p == 0 ? float4(side * 0.05f, 0, 0.02f * float(f - 2), 0) : float4(side * 0.025f, 0, 0, 0);
                    m_HumanDefaultX.push_back(x);
                    description.m_HandBoneIndex[kPhalanxCount * f + p] = node;
                    parent = node;
                }
            }
            (hand == 0 ? m_Human->m_HasLeftHand : m_Human->m_HasRightHand) = true;
        }

    // The avatar: its own root, the optional armature, the human nodes below, and a prop.
    const int32_t humanCount = int32_t(m_HumanNodes.size());
    m_AvatarNodes.push_back({-1, -1});
    m_AvatarIds.push_back(kRootId);
    m_AvatarDefaultX.push_back(xform());
    int32_t hipsParent = 0;
    if (options.armature)
    {
        m_ArmatureNode = int32_t(m_AvatarNodes.size());
        m_AvatarNodes.push_back({0, -1});
        m_AvatarIds.push_back(kArmatureId);
        m_AvatarDefaultX.push_back(options.armatureX);
        hipsParent = m_ArmatureNode;
    }
    std::vector<int32_t> avatarOf(size_t(humanCount), 0);
    for (int32_t i = 1; i < humanCount; ++i)
    {
        const int32_t p = m_HumanNodes[size_t(i)].m_ParentId;
        avatarOf[size_t(i)] = int32_t(m_AvatarNodes.size());
        m_AvatarNodes.push_back({p == 0 ? hipsParent : avatarOf[size_t(p)], -1});
        m_AvatarIds.push_back(m_HumanIds[size_t(i)]);
        m_AvatarDefaultX.push_back(m_HumanDefaultX[size_t(i)]);
    }
    const int32_t rightHand = m_Human->Node(kRightHand);
    m_PropNode = int32_t(m_AvatarNodes.size());
    m_AvatarNodes.push_back({rightHand >= 0 ? avatarOf[size_t(rightHand)] : 0, -1});
    m_AvatarIds.push_back(kPropId);
    xform prop;
    prop.t = float4(0.1f, 0.2f, 0.3f, 0);
    prop.q = AxisAngle(0, 0, 1, 0.3f);
    m_AvatarDefaultX.push_back(prop);

    m_HumanSkeleton.m_Count = uint32_t(humanCount);
    m_HumanSkeleton.m_Node = m_HumanNodes.data();
    m_HumanSkeleton.m_ID = m_HumanIds.data();
    m_HumanSkeleton.m_AxesArray.count = uint32_t(m_AxesStore.size());
    m_HumanSkeleton.m_AxesArray.data = m_AxesStore.data();
    m_AvatarSkeleton.m_Count = uint32_t(m_AvatarNodes.size());
    m_AvatarSkeleton.m_Node = m_AvatarNodes.data();
    m_AvatarSkeleton.m_ID = m_AvatarIds.data();
    m_HumanDefault.m_Count = uint32_t(humanCount);
    m_HumanDefault.m_X = m_HumanDefaultX.data();
    m_AvatarDefault.m_Count = uint32_t(m_AvatarDefaultX.size());
    m_AvatarDefault.m_X = m_AvatarDefaultX.data();

    m_Human->m_Skeleton = &m_HumanSkeleton;
    m_Human->m_SkeletonPose = &m_HumanDefault;
    m_Human->m_FeetSpacing = 0.0f;

    m_HumanToAvatar.resize(size_t(humanCount));
    MapSkeletonNodes(m_HumanToAvatar.data(), m_HumanSkeleton, m_AvatarSkeleton);
    m_AvatarToHuman.resize(m_AvatarNodes.size());
    ReverseNodeMap(m_AvatarToHuman.data(), m_HumanToAvatar.data(), m_HumanSkeleton, m_AvatarSkeleton);
    m_Avatar->m_AvatarSkeleton = &m_AvatarSkeleton;
    m_Avatar->m_AvatarSkeletonPose = &m_AvatarDefault;
    m_Avatar->m_Humanoid = m_Human.get();
    m_Avatar->m_HumanoidToAvatarCount = uint32_t(humanCount);
    m_Avatar->m_HumanoidToAvatarIndex = m_HumanToAvatar.data();
    m_Avatar->m_AvatarToHumanoidCount = uint32_t(m_AvatarNodes.size());
    m_Avatar->m_AvatarToHumanoidIndex = m_AvatarToHuman.data();
}

Axes& HumanoidAvatar::AxesOf(int32_t bone)
{
    return m_AxesStore[size_t(m_HumanNodes[size_t(Node(bone))].m_AxesId)];
}

SkeletonPose& HumanoidAvatar::NewPose(uint32_t count, const std::vector<xform>& from)
{
    m_PoseStore.push_back(from);
    m_Poses.emplace_back();
    SkeletonPose& pose = m_Poses.back();
    pose.m_Count = count;
    pose.m_X = m_PoseStore.back().data();
    return pose;
}

SkeletonPose& HumanoidAvatar::NewHumanPose()
{
    return NewPose(m_HumanSkeleton.m_Count, m_HumanDefaultX);
}

SkeletonPose& HumanoidAvatar::NewAvatarPose()
{
    return NewPose(m_AvatarSkeleton.m_Count, m_AvatarDefaultX);
}

HumanoidFrame::HumanoidFrame(HumanoidAvatar& avatar, uint32_t layerCount)
    : layerSlots(layerCount), layers(layerCount)
{
    result.humanPoseA = &poseA;
    result.humanPoseB = &poseB;
    result.skeletonPose = &avatar.NewAvatarPose();
    scratch.humanPoseA = &avatar.NewHumanPose();
    scratch.humanPoseB = &avatar.NewHumanPose();
    scratch.humanPoseC = &avatar.NewHumanPose();
    for (uint32_t i = 0; i < layerCount; ++i)
        layerSlots[i] = &layers[i];
    controller.m_LayerArray.count = layerCount;
    controller.m_LayerArray.data = layerSlots.data();
}

float4 AxisAngle(float x, float y, float z, float radians)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    const float s = std::sin(radians * 0.5f) / length;
    return float4(x * s, y * s, z * s, std::cos(radians * 0.5f));
}

float RotationDistance(const float4& a, const float4& b)
{
    const double la = std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z + double(a.w) * a.w);
    const double lb = std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z + double(b.w) * b.w);
    double d = std::fabs(double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w) / (la * lb);
    d = d > 1.0 ? 1.0 : d;
    return float(2.0 * std::acos(d));
}

float Distance(const float4& a, const float4& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
} // namespace humantest
