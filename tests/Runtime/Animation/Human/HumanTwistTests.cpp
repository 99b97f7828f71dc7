#include <gtest/gtest.h>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/HumanTwist.h"
#include "Runtime/Animation/Human/MuscleSpace.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace HumanTwistTestsFile
{
using namespace strovan;
using namespace strovan::human;
using animation::SkeletonPose;
using humantest::AxisAngle;
using humantest::Distance;
using humantest::HumanoidAvatar;
using humantest::RotationDistance;

namespace
{
// Rebuilt rotations follow the fast sine and cosine (error up to 3.9e-4).
constexpr float kApproxTolerance = 5e-4f;

float4 GlobalRotation(HumanoidAvatar& avatar, const SkeletonPose& local, int32_t bone)
{
    SkeletonPose& global = avatar.NewHumanPose();
    animation::SkeletonPoseComputeGlobal(avatar.HumanSkeleton(), local, global);
    return global[avatar.Node(bone)].q;
}

// A limb pose away from the straight T pose, every joint inside its limits.
void BendLimbs(HumanoidAvatar& avatar, SkeletonPose& local)
{
    for (int32_t bone : {kLeftUpperArm, kLeftLowerArm, kLeftHand, kRightUpperArm, kRightLowerArm, kRightHand,
                         kLeftUpperLeg, kLeftLowerLeg, kLeftFoot, kRightUpperLeg, kRightLowerLeg, kRightFoot})
    {
        avatar.AxesOf(bone).m_LimitMin = float4(-1.5f, -1.5f, -1.5f, 0);
        avatar.AxesOf(bone).m_LimitMax = float4(1.5f, 1.5f, 1.5f, 0);
        SkeletonSetDoF(avatar.HumanSkeleton(), local, float4(0.3f, -0.2f, 0.4f, 0), avatar.Node(bone));
    }
}
} // namespace

TEST(HumanTwist, FactorOneLeavesThePose)
{
    HumanoidAvatar avatar;
    HumanDescription& human = avatar.Human();
    human.m_ArmTwist = human.m_ForeArmTwist = human.m_UpperLegTwist = human.m_LegTwist = 1.0f;
    SkeletonPose& local = avatar.NewHumanPose();
    BendLimbs(avatar, local);
    SkeletonPose& before = avatar.NewHumanPose();
    animation::SkeletonPoseCopy(local, before);
    HumanTwistSolve(human, local, avatar.NewHumanPose());
    for (uint32_t i = 0; i < local.m_Count; ++i)
        EXPECT_LT(RotationDistance(local[int32_t(i)].q, before[int32_t(i)].q), kApproxTolerance) << i;
}

TEST(HumanTwist, FactorZeroMovesTheForearmTwistIntoTheHand)
{
    HumanoidAvatar avatar;
    for (int32_t bone : {kLeftLowerArm, kLeftHand})
    {
        avatar.AxesOf(bone).m_LimitMin = float4(-1.5f, -1.5f, -1.5f, 0);
        avatar.AxesOf(bone).m_LimitMax = float4(1.5f, 1.5f, 1.5f, 0);
    }
    const int32_t lower = avatar.Node(kLeftLowerArm);
    const int32_t hand = avatar.Node(kLeftHand);
    SkeletonPose& local = avatar.NewHumanPose();
    // Bone axis is X (identity post-rotation): 60 degrees of twist about it.
    local[lower].q = AxisAngle(1, 0, 0, 1.0471976f);
    local[hand].q = AxisAngle(0, 1, 1, 0.4f);
    const float4 handBefore = GlobalRotation(avatar, local, kLeftHand);
    const float4 axisBefore = animation::QuatXAxis(local[lower].q);
    TwistSolve(avatar.Human(), local, avatar.NewHumanPose(), kLeftLowerArm, kLeftHand, 0.0f);
    EXPECT_NEAR(SkeletonGetDoF(avatar.HumanSkeleton(), local, lower).x, 0.0f, 1e-3f);
    EXPECT_LT(Distance(animation::QuatXAxis(local[lower].q), axisBefore), 1e-4f);
    EXPECT_LT(RotationDistance(GlobalRotation(avatar, local, kLeftHand), handBefore), 1e-4f);
}

TEST(HumanTwist, TwistTransferBelowTheThresholdChangesNothing)
{
    HumanoidAvatar avatar;
    const int32_t lower = avatar.Node(kRightLowerArm);
    const int32_t hand = avatar.Node(kRightHand);
    SkeletonPose& local = avatar.NewHumanPose();
    local[lower].q = AxisAngle(0, 0, 1, 0.5f);
    local[hand].q = AxisAngle(1, 0, 0, 0.04f * 3.14159265f / 180.0f);
    const xform lowerBefore = local[lower];
    const xform handBefore = local[hand];
    TwistTransfer(avatar.Human(), local, avatar.NewHumanPose(), kRightLowerArm, kRightHand, 0.05f, 1);
    EXPECT_EQ(local[lower].q.z, lowerBefore.q.z);
    EXPECT_EQ(local[lower].q.w, lowerBefore.q.w);
    EXPECT_EQ(local[hand].q.x, handBefore.q.x);
    EXPECT_EQ(local[hand].q.w, handBefore.q.w);
}

TEST(HumanTwist, TwistTransferMovesTheEndTwistIntoTheMidBone)
{
    struct Row
    {
        const char* name;
        int32_t iterations;
        float swing; // of the foot besides its twist
    };
    for (const Row& row : {Row{"one pass", 1, 0.0f}, Row{"three passes", 3, 0.0f}, Row{"none", 0, 0.0f},
                           Row{"one pass with swing", 1, 0.2f}, Row{"three passes with swing", 3, 0.2f}})
    {
        HumanoidAvatar avatar;
        const int32_t lower = avatar.Node(kRightLowerLeg);
        const int32_t foot = avatar.Node(kRightFoot);
        // The leg's bone axis is -Y: give its post-rotation a quarter turn about Z.
        for (int32_t bone : {kRightLowerLeg, kRightFoot})
            avatar.AxesOf(bone).m_PostQ = AxisAngle(0, 0, 1, -1.5707963f);
        SkeletonPose& local = avatar.NewHumanPose();
        local[lower].q = AxisAngle(1, 0, 0, 0.4f);
        local[foot].q = math::QuatMul(AxisAngle(1, 0, 0, row.swing), AxisAngle(0, 1, 0, 0.7f));
        const float4 post = avatar.AxesOf(kRightLowerLeg).m_PostQ;
        const float4 midAxis = animation::QuatXAxis(math::QuatMul(local[lower].q, post));
        const float4 E = math::QuatMul(local[lower].q, local[foot].q);
        const float4 lowerBefore = local[lower].q;
        TwistTransfer(avatar.Human(), local, avatar.NewHumanPose(), kRightLowerLeg, kRightFoot, 0.05f, row.iterations);
        EXPECT_LT(RotationDistance(math::QuatMul(local[lower].q, local[foot].q), E), 1e-4f) << row.name;
        EXPECT_LT(Distance(animation::QuatXAxis(math::QuatMul(local[lower].q, post)), midAxis), 1e-4f) << row.name;
        if (row.iterations == 0)
        {
            EXPECT_EQ(local[lower].q.w, lowerBefore.w);
        }
        else if (row.swing == 0.0f)
        {
            // 0.7 rad of twist about the foot's axis moved into the lower leg.
            EXPECT_NEAR(RotationDistance(local[lower].q, lowerBefore), 0.7f, 1e-3f) << row.name;
            EXPECT_NEAR(SkeletonGetDoF(avatar.HumanSkeleton(), local, foot).x, 0.0f, 1e-3f) << row.name;
        }
    }
}

TEST(HumanTwist, MissingBonesAreSkipped)
{
    humantest::HumanoidOptions options;
    options.missingBones = {kLeftLowerArm};
    HumanoidAvatar avatar(options);
    SkeletonPose& local = avatar.NewHumanPose();
    local[avatar.Node(kLeftHand)].q = AxisAngle(1, 0, 0, 0.5f);
    HumanTwistSolve(avatar.Human(), local, avatar.NewHumanPose());
    TwistTransfer(avatar.Human(), local, avatar.NewHumanPose(), kLeftLowerArm, kLeftHand, 0.05f, 1);
    EXPECT_LT(RotationDistance(local[avatar.Node(kLeftHand)].q, AxisAngle(1, 0, 0, 0.5f)), 1e-6f);
}
} // namespace HumanTwistTestsFile
