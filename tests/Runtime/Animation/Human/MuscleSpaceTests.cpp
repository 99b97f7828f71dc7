#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/MuscleSpace.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace MuscleSpaceTestsFile
{
using namespace strovan;
using namespace strovan::human;
using animation::Axes;
using animation::SkeletonPose;
using humantest::AxisAngle;
using humantest::HumanoidAvatar;
using humantest::HumanoidOptions;
using humantest::RotationDistance;

namespace
{
constexpr float kHalfPi = 1.57079637f;
// Rotations follow the fast half-angle sine and cosine, whose error reaches 3.9e-4; read back
// through the exact arc tangent, angles and muscle values agree to about that.
constexpr float kAngleTolerance = 5e-4f;
constexpr float kValueTolerance = 5e-4f;

float4 Expected(const Axes& axes, const float4& q)
{
    return math::Normalize4(math::QuatMul(math::QuatMul(axes.m_PreQ, q), math::QuatConj(axes.m_PostQ)));
}

// The tangent-form rotation of a type from exact tangents of the half angles.
float4 TangentForm(int type, float ax, float ay, float az)
{
    const float tx = std::tan(ax * 0.5f), ty = std::tan(ay * 0.5f), tz = std::tan(az * 0.5f);
    if (type == 1)
        return math::Normalize4(float4(tx, ty + tx * tz, tz - tx * ty, 1));
    if (type == 2)
        return math::Normalize4(float4(tx, ty - tx * tz, tz + tx * ty, 1));
    return math::Normalize4(float4(tx, ty, tz, 1));
}
} // namespace

TEST(MuscleSpace, SetDoFTurnsMuscleValuesThroughTheAxes)
{
    struct Row
    {
        const char* name;
        int type;
        float4 dof;
        float4 pre;
        float4 post;
        float4 sign;
        float4 limitMax;
        float4 expectedCore; // before pre and post
    };
    const float4 id(0, 0, 0, 1);
    const float4 pre = AxisAngle(0, 1, 0, 0.3f);
    const float4 post = AxisAngle(0, 0, 1, 0.2f);
    const float4 one(1, 1, 1, 0);
    const Row rows[] = {
        {"quarter turn about X", 0, {1, 0, 0, 0}, id, id, {1, 1, 1, 1}, {kHalfPi, 1, 1, 0}, AxisAngle(1, 0, 0, kHalfPi)},
        {"with pre and post", 0, {1, 0, 0, 0}, pre, post, {1, 1, 1, 1}, {kHalfPi, 1, 1, 0}, AxisAngle(1, 0, 0, kHalfPi)},
        {"wrong-signed limit passes the value", 0, {0.7f, 0, 0, 0}, id, id, {1, 1, 1, 1}, {-0.5f, 1, 1, 0},
         AxisAngle(1, 0, 0, 0.7f)},
        {"negative sign mirrors", 0, {0, 0, 0.5f, 0}, id, id, {1, 1, -1, 1}, one, AxisAngle(0, 0, 1, -0.5f)},
        {"negative value reaches min", 0, {0, -0.5f, 0, 0}, id, id, {1, 1, 1, 1}, one, AxisAngle(0, 1, 0, -0.4f)},
        {"type 1 cross terms", 1, {0.5f, 0.4f, -0.3f, 0}, id, id, {1, 1, 1, 1}, one,
         TangentForm(1, 0.5f, 0.4f, -0.24f)},
        {"type 2 cross terms", 2, {0.5f, 0.4f, -0.3f, 0}, pre, post, {1, 1, 1, 1}, one,
         TangentForm(2, 0.5f, 0.4f, -0.24f)},
        {"type 3 half turn about Z, no clamp", 3, {0, 0, 3.14159274f, 0}, id, id, {1, 1, 1, 1}, one,
         AxisAngle(0, 0, 1, 3.14159274f)},
        {"type 3 X then Y then Z", 3, {0.3f, 0.2f, 0.1f, 0}, id, id, {1, 1, 1, 1}, one,
         math::QuatMul(AxisAngle(0, 0, 1, 0.1f), math::QuatMul(AxisAngle(0, 1, 0, 0.2f), AxisAngle(1, 0, 0, 0.3f)))},
    };
    HumanoidAvatar avatar;
    const int32_t node = avatar.Node(kLeftUpperArm);
    for (const Row& row : rows)
    {
        Axes& axes = avatar.AxesOf(kLeftUpperArm);
        axes.m_Type = row.type;
        axes.m_PreQ = row.pre;
        axes.m_PostQ = row.post;
        axes.m_Sgn = row.sign;
        axes.m_LimitMin = float4(-0.8f, -0.8f, -0.8f, 0);
        axes.m_LimitMax = row.limitMax;
        SkeletonPose& pose = avatar.NewHumanPose();
        pose[node].t = float4(1, 2, 3, 0);
        pose[node].s = float4(2, 2, 2, 1);
        SkeletonSetDoF(avatar.HumanSkeleton(), pose, row.dof, node);
        EXPECT_LT(RotationDistance(pose[node].q, Expected(axes, row.expectedCore)), kAngleTolerance) << row.name;
        // Only the rotation is written.
        EXPECT_EQ(pose[node].t.y, 2.0f) << row.name;
        EXPECT_EQ(pose[node].s.x, 2.0f) << row.name;
    }
}

TEST(MuscleSpace, GetDoFReadsBackTheValues)
{
    const float4 vectors[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0.3f, -0.7f, 0.5f, 0}, {-1, 1, -1, 0}, {0.9f, 0.2f, -0.95f, 0}};
    HumanoidAvatar avatar;
    const int32_t node = avatar.Node(kRightLowerLeg);
    for (int type : {1, 2, 0, 7})
        for (const float4& v : vectors)
        {
            Axes& axes = avatar.AxesOf(kRightLowerLeg);
            axes.m_Type = type;
            axes.m_PreQ = AxisAngle(1, 1, 0, 0.4f);
            axes.m_PostQ = AxisAngle(0, 1, 1, -0.25f);
            axes.m_Sgn = float4(1, -1, 1, 1);
            axes.m_LimitMin = float4(-1.2f, -0.7f, -2.5f, 0);
            axes.m_LimitMax = float4(0.9f, 1.4f, 2.0f, 0);
            SkeletonPose& pose = avatar.NewHumanPose();
            SkeletonSetDoF(avatar.HumanSkeleton(), pose, v, node);
            const float4 back = SkeletonGetDoF(avatar.HumanSkeleton(), pose, node);
            EXPECT_NEAR(back.x, v.x, kValueTolerance) << "type " << type;
            EXPECT_NEAR(back.y, v.y, kValueTolerance) << "type " << type;
            EXPECT_NEAR(back.z, v.z, kValueTolerance) << "type " << type;
            EXPECT_EQ(back.w, 0.0f);
        }
}

TEST(MuscleSpace, NodeWithoutAxesUsesThePlainMapping)
{
    HumanoidAvatar avatar;
    SkeletonPose& pose = avatar.NewHumanPose();
    // Node 0, the root, has no axes.
    SkeletonSetDoF(avatar.HumanSkeleton(), pose, float4(1, 0, 0, 0), 0);
    EXPECT_LT(RotationDistance(pose[0].q, math::Normalize4(float4(1, 0, 0, 1))), kAngleTolerance);
    const float4 back = SkeletonGetDoF(avatar.HumanSkeleton(), pose, 0);
    EXPECT_NEAR(back.x, 1.0f, kValueTolerance);
    EXPECT_NEAR(back.y, 0.0f, kValueTolerance);
    EXPECT_NEAR(back.z, 0.0f, kValueTolerance);
    EXPECT_EQ(back.w, 0.0f);
}

TEST(MuscleSpace, EulerAtThePoleGivesTheProjectedQuarterTurn)
{
    HumanoidAvatar avatar;
    const int32_t node = avatar.Node(kHead);
    Axes& axes = avatar.AxesOf(kHead);
    axes.m_Type = 3;
    axes.m_LimitMin = float4(-1, -0.5f, -1, 0);
    SkeletonPose& pose = avatar.NewHumanPose();
    // A quarter turn back about Y puts x*z - w*y at 0.5.
    pose[node].q = AxisAngle(0, 1, 0, -kHalfPi);
    const float4 dof = SkeletonGetDoF(avatar.HumanSkeleton(), pose, node);
    EXPECT_NEAR(dof.y, 1.57079637f / -0.5f, kValueTolerance);
    EXPECT_EQ(dof.z, 0.0f);
}

TEST(MuscleSpace, ZeroRotationReadsAsZeroMusclesOfTheIdentity)
{
    HumanoidAvatar avatar;
    const int32_t node = avatar.Node(kSpine);
    SkeletonPose& pose = avatar.NewHumanPose();
    pose[node].q = float4(0, 0, 0, 0);
    const float4 dof = SkeletonGetDoF(avatar.HumanSkeleton(), pose, node);
    EXPECT_FALSE(std::isnan(dof.x) || std::isnan(dof.y) || std::isnan(dof.z));
    EXPECT_NEAR(dof.x, 0.0f, 1e-6f);
    // Degenerate axes make a zero quaternion: the rotation becomes the identity, not NaN.
    Axes& axes = avatar.AxesOf(kSpine);
    axes.m_PreQ = float4(0, 0, 0, 0);
    SkeletonSetDoF(avatar.HumanSkeleton(), pose, float4(0.2f, 0, 0, 0), node);
    EXPECT_EQ(pose[node].q.w, 1.0f);
}

TEST(MuscleSpace, BonesTakeTheirMusclesFromTheTable)
{
    // bone: x (twist), y, z muscles; -1 none.
    struct Row
    {
        int32_t bone, x, y, z;
    };
    const Row rows[] = {
        {kLeftUpperLeg, 20, 19, 18},  {kRightUpperLeg, 28, 27, 26}, {kLeftLowerLeg, 22, -1, 21},
        {kRightLowerLeg, 30, -1, 29}, {kLeftFoot, -1, 24, 23},      {kRightFoot, -1, 32, 31},
        {kSpine, 2, 1, 0},            {kChest, 5, 4, 3},            {kNeck, 8, 7, 6},
        {kHead, 11, 10, 9},           {kLeftShoulder, -1, 35, 34},  {kRightShoulder, -1, 44, 43},
        {kLeftUpperArm, 38, 37, 36},  {kRightUpperArm, 47, 46, 45}, {kLeftLowerArm, 40, -1, 39},
        {kRightLowerArm, 49, -1, 48}, {kLeftHand, -1, 42, 41},      {kRightHand, -1, 51, 50},
        {kLeftToes, -1, -1, 25},      {kRightToes, -1, -1, 33},     {kLeftEye, -1, 13, 12},
        {kRightEye, -1, 15, 14},      {kJaw, -1, 17, 16},
    };
    HumanoidAvatar avatar;
    HumanPose humanPose;
    for (int i = 0; i < kBodyDoFCount; ++i)
        humanPose.m_DoFArray[i] = 0.017f * float(i) - 0.4f;
    SkeletonPose& pose = avatar.NewHumanPose();
    HumanPoseToSkeletonPose(avatar.Human(), humanPose, pose);
    auto value = [&](int32_t muscle) { return muscle < 0 ? 0.0f : humanPose.m_DoFArray[muscle]; };
    for (const Row& row : rows)
    {
        const float4 dof = SkeletonGetDoF(avatar.HumanSkeleton(), pose, avatar.Node(row.bone));
        EXPECT_NEAR(dof.x, value(row.x), kValueTolerance) << "bone " << row.bone;
        EXPECT_NEAR(dof.y, value(row.y), kValueTolerance) << "bone " << row.bone;
        EXPECT_NEAR(dof.z, value(row.z), kValueTolerance) << "bone " << row.bone;
    }
    // The hips and the root are not touched.
    EXPECT_EQ(pose[avatar.Node(kHips)].q.w, 1.0f);
    EXPECT_EQ(pose[0].q.w, 1.0f);
}

TEST(MuscleSpace, AllMusclesZeroWithIdentityAxesGiveIdentityRotations)
{
    HumanoidOptions options;
    options.fingers = true;
    HumanoidAvatar avatar(options);
    SkeletonPose& pose = avatar.NewHumanPose();
    for (uint32_t i = 0; i < pose.m_Count; ++i)
        pose[int32_t(i)].q = AxisAngle(1, 2, 3, 0.5f);
    HumanPoseToSkeletonPose(avatar.Human(), HumanPose(), pose);
    for (int32_t bone = 1; bone < kBoneCount; ++bone)
        EXPECT_LT(RotationDistance(pose[avatar.Node(bone)].q, float4(0, 0, 0, 1)), kAngleTolerance) << bone;
    for (int32_t node : avatar.Human().m_RightHand.m_HandBoneIndex)
        EXPECT_LT(RotationDistance(pose[node].q, float4(0, 0, 0, 1)), kAngleTolerance);
}

TEST(MuscleSpace, FingersTakeStretchAndSpreadByPhalanx)
{
    HumanoidOptions options;
    options.fingers = true;
    HumanoidAvatar avatar(options);
    HumanPose humanPose;
    for (int i = 0; i < kHandDoFCount; ++i)
    {
        humanPose.m_LeftHandPose.m_DoFArray[i] = 0.04f * float(i) - 0.3f;
        humanPose.m_RightHandPose.m_DoFArray[i] = 0.5f;
    }
    SkeletonPose& pose = avatar.NewHumanPose();
    HumanPoseToSkeletonPose(avatar.Human(), humanPose, pose);
    const float* values = humanPose.m_LeftHandPose.m_DoFArray;
    for (int f = 0; f < kFingerCount; ++f)
    {
        const float expected[3][2] = {{values[4 * f + 1], values[4 * f]}, {0, values[4 * f + 2]}, {0, values[4 * f + 3]}};
        for (int p = 0; p < kPhalanxCount; ++p)
        {
            const int32_t node = avatar.Human().m_LeftHand.m_HandBoneIndex[3 * f + p];
            const float4 dof = SkeletonGetDoF(avatar.HumanSkeleton(), pose, node);
            EXPECT_NEAR(dof.x, 0.0f, kValueTolerance);
            EXPECT_NEAR(dof.y, expected[p][0], kValueTolerance) << f << " " << p;
            EXPECT_NEAR(dof.z, expected[p][1], kValueTolerance) << f << " " << p;
        }
    }
}

TEST(MuscleSpace, MissingBonesFoldTheirMusclesOntoNeighbours)
{
    struct Row
    {
        const char* name;
        int32_t missing;
        int32_t from[3];
        int32_t to[3];
        float weights[3];
    };
    const Row rows[] = {
        {"neck", kNeck, {6, 7, 8}, {9, 10, 11}, {1, 1, 1}},
        {"chest", kChest, {3, 4, 5}, {0, 1, 2}, {1, 1, 1}},
        {"left shoulder", kLeftShoulder, {34, 35, -1}, {36, 37, -1}, {0.15f, 0.28125f, 0}},
        {"right shoulder", kRightShoulder, {43, 44, -1}, {45, 46, -1}, {0.15f, 0.28125f, 0}},
    };
    for (const Row& row : rows)
    {
        HumanoidOptions options;
        options.missingBones = {row.missing};
        HumanoidAvatar avatar(options);
        HumanPose pose;
        for (int i = 0; i < kBodyDoFCount; ++i)
            pose.m_DoFArray[i] = 0.01f * float(i + 1);
        const HumanPose before = pose;
        HumanPoseFoldMissingBones(avatar.Human(), pose);
        for (int k = 0; k < 3; ++k)
        {
            if (row.from[k] < 0)
                continue;
            EXPECT_EQ(pose.m_DoFArray[row.from[k]], 0.0f) << row.name;
            EXPECT_NEAR(pose.m_DoFArray[row.to[k]],
                        before.m_DoFArray[row.to[k]] + row.weights[k] * before.m_DoFArray[row.from[k]], 1e-6f)
                << row.name;
        }
        int changed = 0;
        for (int i = 0; i < kBodyDoFCount; ++i)
            changed += pose.m_DoFArray[i] != before.m_DoFArray[i] ? 1 : 0;
        EXPECT_EQ(changed, row.weights[2] == 0 ? 4 : 6) << row.name;
    }
    // A whole avatar changes nothing.
    HumanoidAvatar whole;
    HumanPose pose;
    pose.m_DoFArray[6] = 0.5f;
    HumanPoseFoldMissingBones(whole.Human(), pose);
    EXPECT_EQ(pose.m_DoFArray[6], 0.5f);
    EXPECT_EQ(pose.m_DoFArray[9], 0.0f);
}

TEST(MuscleSpace, WithoutANeckTheHeadCarriesTheNeckMuscles)
{
    HumanoidOptions options;
    options.missingBones = {kNeck};
    HumanoidAvatar avatar(options);
    HumanPose humanPose;
    humanPose.m_DoFArray[6] = 0.3f;  // neck nod
    humanPose.m_DoFArray[9] = 0.2f;  // head nod
    humanPose.m_DoFArray[11] = -0.1f; // head turn
    humanPose.m_DoFArray[8] = 0.4f;  // neck turn
    HumanPoseFoldMissingBones(avatar.Human(), humanPose);
    SkeletonPose& pose = avatar.NewHumanPose();
    HumanPoseToSkeletonPose(avatar.Human(), humanPose, pose);
    const float4 head = SkeletonGetDoF(avatar.HumanSkeleton(), pose, avatar.Node(kHead));
    EXPECT_NEAR(head.z, 0.5f, kValueTolerance);
    EXPECT_NEAR(head.x, 0.3f, kValueTolerance);
}
} // namespace MuscleSpaceTestsFile
