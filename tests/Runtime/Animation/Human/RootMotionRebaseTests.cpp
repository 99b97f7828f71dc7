// Generic root motion taken out of the root-motion node's chain: the node keeps its
// root-space place once the motion transform moves the root, unbound channels come from the
// default pose and are never written, and a chain of the root alone is left alone.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ControllerEvaluation.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Controller/ValueArray.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/RootMotionRebase.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace RootMotionRebaseTestsFile
{
using namespace strovan::animation;
using strovan::float4;
using strovan::xform;
using humantest::AxisAngle;
using humantest::Distance;
using humantest::RotationDistance;

namespace
{
// root -> A -> B, B carrying the root motion; A's position and B's position and rotation
// are animated.
class RootMotionRebaseTest : public ::testing::Test
{
protected:
    RootMotionRebaseTest()
    {
        nodes = {{-1, -1}, {0, -1}, {1, -1}};
        ids = {0, 11, 22};
        skeleton.m_Count = 3;
        skeleton.m_Node = nodes.data();
        skeleton.m_ID = ids.data();
        defaults[1].t = float4(9, 9, 9, 0); // animated: never read
        defaults[1].q = AxisAngle(0, 0, 1, 0.3f);
        defaults[2].s = float4(2, 2, 2, 0);
        defaultPose.m_Count = 3;
        defaultPose.m_X = defaults;
        avatar.m_AvatarSkeleton = &skeleton;
        avatar.m_AvatarSkeletonPose = &defaultPose;
        avatar.m_RootMotionNodeIndex = 2;
        avatar.m_RootMotionSkeleton = &skeleton;
        avatar.m_RootMotionToAvatarCount = 3;
        avatar.m_RootMotionToAvatarIndex = toAvatar;
        context.avatar = &avatar;
        context.skeletonBindings = bindings;
        positions = {float4(0, 1, 0, 0), float4(0, 0, 1, 0)};
        rotations = {AxisAngle(1, 0, 0, 0.4f)};
        values.m_PositionValues.count = 2;
        values.m_PositionValues.data = positions.data();
        values.m_QuaternionValues.count = 1;
        values.m_QuaternionValues.data = rotations.data();
        local.m_Count = global.m_Count = 3;
        local.m_X = localX;
        global.m_X = globalX;
    }
    // The node's new local transform: its root-space place under the moved root.
    xform Expected(const xform& motion) const
    {
        const xform a = Node(1);
        return XformInverseMul(strovan::math::XformMul(motion, a), strovan::math::XformMul(a, Node(2)));
    }
    xform Node(int i) const
    {
        xform x = defaults[i];
        if (i == 1)
        {
            x.t = positions[0];
        }
        else
        {
            x.t = positions[1];
            x.q = rotations[0];
        }
        return x;
    }

    std::vector<SkeletonNode> nodes;
    std::vector<uint32_t> ids;
    Skeleton skeleton;
    xform defaults[3];
    SkeletonPose defaultPose;
    int32_t toAvatar[3] = {0, 1, 2};
    // {position, rotation, scale} per node.
    int32_t bindings[9] = {-1, -1, -1, 0, -1, -1, 1, 0, -1};
    AvatarConstant avatar;
    EvaluationContext context;
    std::vector<float4> positions;
    std::vector<float4> rotations;
    ValueArray values;
    xform localX[3];
    xform globalX[3];
    SkeletonPose local;
    SkeletonPose global;
};
} // namespace

TEST_F(RootMotionRebaseTest, NodeKeepsItsRootSpacePlaceUnderTheMovedRoot)
{
    struct Row
    {
        const char* name;
        xform motion;
    };
    Row rows[3];
    rows[0].name = "identity";
    rows[1].name = "translation";
    rows[1].motion.t = float4(1, 0, 0, 0);
    rows[2].name = "translation and turn";
    rows[2].motion.t = float4(0.5f, 0, -2, 0);
    rows[2].motion.q = AxisAngle(0, 1, 0, 1.2f);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        positions = {float4(0, 1, 0, 0), float4(0, 0, 1, 0)};
        rotations = {AxisAngle(1, 0, 0, 0.4f)};
        values.m_PositionValues.data = positions.data();
        values.m_QuaternionValues.data = rotations.data();
        const xform a = Node(1);
        const xform rootSpaceB = strovan::math::XformMul(a, Node(2));
        const xform expected = Expected(row.motion);
        RootMotionRebase(context, row.motion, values, local, global);
        // A is above the node: it keeps its values.
        EXPECT_LT(Distance(positions[0], float4(0, 1, 0, 0)), 1e-6f);
        EXPECT_LT(Distance(positions[1], expected.t), 1e-5f);
        EXPECT_LT(RotationDistance(rotations[0], expected.q), 1e-4f);
        // Moving the root by the motion puts the node back where it was in root space.
        const xform moved = strovan::math::XformMul(strovan::math::XformMul(row.motion, a), Node(2));
        EXPECT_LT(Distance(moved.t, rootSpaceB.t), 1e-5f);
    }
}

TEST_F(RootMotionRebaseTest, UnboundChannelsComeFromTheDefaultPoseAndAreNotWritten)
{
    xform motion;
    motion.t = float4(0, 0, 3, 0);
    motion.q = AxisAngle(0, 1, 0, -0.7f);
    const xform expected = Expected(motion);
    RootMotionRebase(context, motion, values, local, global);
    // A's rotation is not animated: its default turned the chain, and B's scale came from
    // the default too; neither has a value to be written to.
    EXPECT_LT(Distance(positions[1], expected.t), 1e-5f);
    EXPECT_LT(RotationDistance(rotations[0], expected.q), 1e-4f);
    EXPECT_EQ(values.m_PositionValues.count, 2u);
    EXPECT_EQ(values.m_QuaternionValues.count, 1u);
    EXPECT_EQ(values.m_ScaleValues.count, 0u);
    // The root's own work transform is the identity again.
    EXPECT_EQ(localX[0].t.z, 0.0f);
}

TEST_F(RootMotionRebaseTest, ChainOfTheRootAloneIsLeftAlone)
{
    skeleton.m_Count = 1;
    avatar.m_RootMotionNodeIndex = 0;
    xform motion;
    motion.t = float4(5, 5, 5, 0);
    RootMotionRebase(context, motion, values, local, global);
    EXPECT_EQ(positions[1].z, 1.0f);
    EXPECT_EQ(positions[0].y, 1.0f);
}

TEST_F(RootMotionRebaseTest, AllRebasesStartStopAndCurrentValues)
{
    std::vector<float4> startPositions = positions, stopPositions = positions;
    std::vector<float4> startRotations = rotations, stopRotations = rotations;
    ValueArray start = values, stop = values;
    start.m_PositionValues.data = startPositions.data();
    start.m_QuaternionValues.data = startRotations.data();
    stop.m_PositionValues.data = stopPositions.data();
    stop.m_QuaternionValues.data = stopRotations.data();
    ControllerScratch controllerScratch;
    controllerScratch.valuesA = &start;
    controllerScratch.valuesB = &stop;
    AvatarScratch scratch;
    scratch.controllerScratch = &controllerScratch;
    scratch.rootMotionPoseA = &local;
    scratch.rootMotionPoseB = &global;
    MotionOutput motion;
    motion.m_MotionStartX.t = float4(1, 0, 0, 0);
    motion.m_MotionStopX.t = float4(2, 0, 0, 0);
    motion.m_MotionX.t = float4(3, 0, 0, 0);
    const xform expectedStart = Expected(motion.m_MotionStartX);
    const xform expectedStop = Expected(motion.m_MotionStopX);
    const xform expectedNow = Expected(motion.m_MotionX);
    RootMotionRebaseAll(context, motion, values, scratch);
    EXPECT_LT(Distance(startPositions[1], expectedStart.t), 1e-5f);
    EXPECT_LT(Distance(stopPositions[1], expectedStop.t), 1e-5f);
    EXPECT_LT(Distance(positions[1], expectedNow.t), 1e-5f);
}

TEST_F(RootMotionRebaseTest, GenericAvatarScratchHoldsWorkPosesOfTheChain)
{
    strovan::memory::ChainedAllocator allocator(4096);
    AvatarScratch* scratch = AllocAvatarScratch(&avatar, allocator);
    ASSERT_NE(scratch, nullptr);
    ASSERT_NE(scratch->rootMotionPoseA, nullptr);
    ASSERT_NE(scratch->rootMotionPoseB, nullptr);
    EXPECT_EQ(scratch->rootMotionPoseA->m_Count, 3u);
    EXPECT_EQ(scratch->humanPoseA, nullptr);
    humantest::HumanoidAvatar humanoid;
    AvatarScratch* human = AllocAvatarScratch(&humanoid.Avatar(), allocator);
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->rootMotionPoseA, nullptr);
}
} // namespace RootMotionRebaseTestsFile
