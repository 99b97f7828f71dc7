#include <gtest/gtest.h>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/AvatarSkeletonWriteBack.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace AvatarSkeletonWriteBackTestsFile
{
using namespace strovan;
using namespace strovan::human;
using animation::SkeletonPose;
using humantest::AxisAngle;
using humantest::Distance;
using humantest::HumanoidAvatar;
using humantest::HumanoidFrame;
using humantest::HumanoidOptions;
using humantest::RotationDistance;

namespace
{
void FillHumanPose(HumanoidAvatar& avatar, SkeletonPose& local)
{
    for (uint32_t i = 1; i < local.m_Count; ++i)
        local[int32_t(i)].q = AxisAngle(0, 1, 0.5f * float(i % 3), 0.05f * float(i));
    local[0].t = float4(0.3f, 0.0f, -0.2f, 0);
    local[0].q = AxisAngle(0, 1, 0, 0.4f);
    local[avatar.Node(kHips)].t = float4(0.01f, 0.95f, 0.02f, 0);
}
} // namespace

TEST(AvatarSkeletonWriteBack, HipsUnderAnArmatureKeepTheirGlobalTransform)
{
    struct Row
    {
        const char* name;
        bool armature;
        xform armatureX;
    };
    xform armature;
    armature.t = float4(0, 0.2f, 0.1f, 0);
    armature.q = AxisAngle(1, 0, 0, -1.5707963f);
    armature.s = float4(2, 2, 2, 1);
    const Row rows[] = {{"hips under the root", false, xform()}, {"hips under a turned, scaled armature", true, armature}};
    for (const Row& row : rows)
    {
        HumanoidOptions options;
        options.armature = row.armature;
        options.armatureX = row.armatureX;
        HumanoidAvatar avatar(options);
        HumanoidFrame frame(avatar);
        frame.memory.m_AvatarX.t = float4(5, 0, 1, 0);
        frame.memory.m_AvatarX.q = AxisAngle(0, 1, 0, 0.3f);
        FillHumanPose(avatar, *frame.scratch.humanPoseA);
        const SkeletonPose& human = *frame.scratch.humanPoseA;
        animation::AvatarApplyHumanSkeleton(avatar.Avatar(), frame.result, frame.memory, frame.scratch);

        SkeletonPose& global = avatar.NewAvatarPose();
        animation::SkeletonPoseComputeGlobal(avatar.AvatarSkeleton(), *frame.result.skeletonPose, global);
        const int32_t hips = avatar.Avatar().m_HumanoidToAvatarIndex.Get()[avatar.Node(kHips)];
        const xform expected = math::XformMul(human[0], human[avatar.Node(kHips)]);
        EXPECT_LT(Distance(global[hips].t, expected.t), 1e-5f) << row.name;
        EXPECT_LT(RotationDistance(global[hips].q, expected.q), 1e-4f) << row.name;
        // The avatar root is the avatar transform; the armature keeps its default.
        EXPECT_EQ((*frame.result.skeletonPose)[0].t.x, 5.0f) << row.name;
        if (row.armature)
        {
            EXPECT_NEAR((*frame.result.skeletonPose)[avatar.ArmatureNode()].s.x, 2.0f, 1e-6f);
        }
        // Below the hips the human locals are copied through (twist factors 0.5 move only
        // twist, these joints carry little of it) and the unmapped prop keeps its default.
        const xform& prop = (*frame.result.skeletonPose)[avatar.PropNode()];
        EXPECT_EQ(prop.t.z, avatar.AvatarDefaultPose()[avatar.PropNode()].t.z) << row.name;
        const int32_t head = avatar.Node(kHead);
        EXPECT_LT(RotationDistance((*frame.result.skeletonPose)[avatar.Avatar().m_HumanoidToAvatarIndex.Get()[head]].q,
                                   human[head].q),
                  1e-6f)
            << row.name;
    }
}

TEST(AvatarSkeletonWriteBack, UnmappedHumanNodesAreSkipped)
{
    HumanoidAvatar avatar;
    HumanoidFrame frame(avatar);
    FillHumanPose(avatar, *frame.scratch.humanPoseA);
    // The avatar lacks the head: its map entry is -1.
    const int32_t head = avatar.Node(kHead);
    int32_t* map = avatar.Avatar().m_HumanoidToAvatarIndex.Get();
    const int32_t avatarHead = map[head];
    map[head] = -1;
    animation::AvatarApplyHumanSkeleton(avatar.Avatar(), frame.result, frame.memory, frame.scratch);
    EXPECT_EQ((*frame.result.skeletonPose)[avatarHead].q.w, avatar.AvatarDefaultPose()[avatarHead].q.w);
    const int32_t neck = avatar.Node(kNeck);
    EXPECT_LT(RotationDistance((*frame.result.skeletonPose)[map[neck]].q, (*frame.scratch.humanPoseA)[neck].q), 1e-6f);
}

TEST(AvatarSkeletonWriteBack, WithoutAHumanDescriptionNothingIsWritten)
{
    HumanoidAvatar avatar;
    HumanoidFrame frame(avatar);
    (*frame.result.skeletonPose)[3].t.x = 42.0f;
    avatar.Avatar().m_Humanoid = nullptr;
    animation::AvatarApplyHumanSkeleton(avatar.Avatar(), frame.result, frame.memory, frame.scratch);
    EXPECT_EQ((*frame.result.skeletonPose)[3].t.x, 42.0f);
}
} // namespace AvatarSkeletonWriteBackTestsFile
