#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace SkeletonPoseOpsTestsFile
{
using namespace strovan;
using namespace strovan::animation;
using humantest::AxisAngle;
using humantest::Distance;
using humantest::HumanoidAvatar;
using humantest::RotationDistance;

namespace
{
constexpr float kAngleTolerance = 1e-4f;

xform Marked(float v)
{
    xform x;
    x.t = float4(v, v + 1, v + 2, 0);
    x.q = AxisAngle(1, v, 2, 0.1f * v);
    return x;
}
} // namespace

TEST(SkeletonPoseOps, CopyTakesTheSmallerCount)
{
    std::vector<xform> big(30), small(20);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = Marked(float(i));
    SkeletonPose from, to;
    from.m_Count = 30;
    from.m_X = big.data();
    to.m_Count = 20;
    to.m_X = small.data();
    SkeletonPoseCopy(from, to);
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(to[i].t.x, float(i));
    // Back the other way only the first 20 change.
    for (auto& x : small)
        x.t.x = -1;
    SkeletonPoseCopy(to, from);
    EXPECT_EQ(from[19].t.x, -1.0f);
    EXPECT_EQ(from[20].t.x, 20.0f);
}

TEST(SkeletonPoseOps, ScatterSkipsUnmappedEntries)
{
    std::vector<xform> source(4), destination(3);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = Marked(float(i + 1));
    SkeletonPose from, to;
    from.m_Count = 4;
    from.m_X = source.data();
    to.m_Count = 3;
    to.m_X = destination.data();
    const int32_t index[4] = {2, -1, 0, 7};
    SkeletonPoseScatter(from, to, 4, index);
    EXPECT_EQ(to[2].t.x, 1.0f);
    EXPECT_EQ(to[0].t.x, 3.0f);
    EXPECT_EQ(to[1].t.x, 0.0f);
    SkeletonPoseScatter(from, to, 0, index);
    EXPECT_EQ(to[2].t.x, 1.0f);
}

TEST(SkeletonPoseOps, ChainsMatchTheWholePoseAndInvert)
{
    HumanoidAvatar avatar;
    const Skeleton& skeleton = avatar.HumanSkeleton();
    SkeletonPose& local = avatar.NewHumanPose();
    for (uint32_t i = 0; i < local.m_Count; ++i)
    {
        local[int32_t(i)].q = AxisAngle(float(i % 3) + 0.5f, 1, float(i % 2), 0.2f + 0.05f * float(i));
        local[int32_t(i)].s = float4(1.0f + 0.01f * float(i), 1, 1, 1);
    }
    local[0].t = float4(0.5f, 0, -1, 0);
    SkeletonPose& global = avatar.NewHumanPose();
    SkeletonPoseComputeGlobal(skeleton, local, global);
    const int32_t hand = avatar.Node(strovan::human::kLeftHand);
    SkeletonPose& chain = avatar.NewHumanPose();
    SkeletonPoseComputeGlobalChain(skeleton, local, chain, hand, 0);
    EXPECT_LT(Distance(chain[hand].t, global[hand].t), 1e-5f);
    EXPECT_LT(RotationDistance(chain[hand].q, global[hand].q), kAngleTolerance);

    SkeletonPose& back = avatar.NewHumanPose();
    SkeletonPoseComputeLocalChain(skeleton, global, back, hand, avatar.Node(strovan::human::kLeftUpperArm));
    for (int32_t bone : {strovan::human::kLeftHand, strovan::human::kLeftLowerArm, strovan::human::kLeftUpperArm})
    {
        const int32_t n = avatar.Node(bone);
        EXPECT_LT(Distance(back[n].t, local[n].t), 1e-5f) << bone;
        EXPECT_LT(RotationDistance(back[n].q, local[n].q), kAngleTolerance) << bone;
    }
    // The walk stopped at the upper arm: the shoulder was not written.
    EXPECT_EQ(back[avatar.Node(strovan::human::kLeftShoulder)].q.w, 1.0f);

    // Rotation chains with a = b compute only node a from its parent's global rotation.
    SkeletonPose& rotations = avatar.NewHumanPose();
    const int32_t lower = avatar.Node(strovan::human::kLeftLowerArm);
    rotations[avatar.Node(strovan::human::kLeftUpperArm)].q = AxisAngle(0, 0, 1, 0.5f);
    SkeletonPoseComputeGlobalRotationChain(skeleton, local, rotations, lower, lower);
    EXPECT_LT(RotationDistance(rotations[lower].q, math::QuatMul(AxisAngle(0, 0, 1, 0.5f), local[lower].q)),
              kAngleTolerance);
    EXPECT_EQ(rotations[lower].t.x, avatar.DefaultPose()[lower].t.x);

    // A local rotation chain on the root copies the global rotation and stops.
    SkeletonPose& rootLocal = avatar.NewHumanPose();
    SkeletonPoseComputeLocalRotationChain(skeleton, global, rootLocal, 0, hand);
    EXPECT_EQ(rootLocal[0].q.x, global[0].q.x);
    EXPECT_EQ(rootLocal[0].t.x, 0.0f);
}

TEST(SkeletonPoseOps, AlignBoneAxisKeepsTwistAndRestoresSwing)
{
    HumanoidAvatar avatar;
    const int32_t node = avatar.Node(strovan::human::kRightLowerArm);
    avatar.AxesOf(strovan::human::kRightLowerArm).m_PostQ = AxisAngle(0, 1, 0, 0.3f);
    const float4 post = avatar.AxesOf(strovan::human::kRightLowerArm).m_PostQ;
    const float4 r = AxisAngle(1, 2, 0.5f, 0.7f);
    // Bone axis of r in its own frame: X of r * post.
    const float4 axis = QuatXAxis(math::Normalize4(math::QuatMul(r, post)));
    struct Row
    {
        const char* name;
        float4 q;
        float4 expected;
        bool upToTwist;
    };
    const float4 twisted = math::QuatMul(AxisAngle(axis.x, axis.y, axis.z, 0.9f), r);
    const Row rows[] = {
        {"same rotation", r, r, false},
        {"turned about the bone axis", twisted, twisted, false},
        {"turned off the axis", math::QuatMul(AxisAngle(-axis.y, axis.x, 0, 1.5707963f), r), r, true},
    };
    for (const Row& row : rows)
    {
        float4 q = row.q;
        SkeletonAlignBoneAxis(avatar.HumanSkeleton(), r, q, node);
        const float4 gotAxis = QuatXAxis(math::Normalize4(math::QuatMul(q, post)));
        EXPECT_LT(Distance(gotAxis, axis), 1e-4f) << row.name;
        if (!row.upToTwist)
        {
            EXPECT_LT(RotationDistance(q, row.expected), kAngleTolerance) << row.name;
        }
    }
    // Opposite axes have no shortest arc: the rotation stays as it was.
    float4 opposite = math::QuatMul(AxisAngle(-axis.y, axis.x, 0, 3.14159265f), r);
    const float4 before = opposite;
    SkeletonAlignBoneAxis(avatar.HumanSkeleton(), r, opposite, node);
    EXPECT_FALSE(std::isnan(opposite.w));
    EXPECT_LT(RotationDistance(opposite, before), 1e-3f);
    // A node without axes is left alone.
    float4 root = AxisAngle(0, 1, 0, 1);
    SkeletonAlignBoneAxis(avatar.HumanSkeleton(), r, root, 0);
    EXPECT_EQ(root.y, AxisAngle(0, 1, 0, 1).y);
}
} // namespace SkeletonPoseOpsTestsFile
