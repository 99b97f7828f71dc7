// The feet pivot and avatar root at the end of a humanoid evaluation: the pivot leans to the
// foot that stays, the root motion is corrected by the pivot's drift, and the avatar root
// takes the scaled motion.
#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Human/AvatarFeetPivot.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace AvatarFeetPivotTestsFile
{
using namespace strovan::animation;
using strovan::float4;
using strovan::xform;
using humantest::AxisAngle;
using humantest::Distance;
using humantest::HumanoidAvatar;
using humantest::HumanoidFrame;

namespace
{
class FeetPivot : public ::testing::Test
{
protected:
    FeetPivot() : frame(avatar)
    {
        frame.result.motion = &motion;
        motion.m_DeltaTime = 0.5f;
        motion.m_PivotXZWeight = 1.0f;
        motion.m_PrevLeftFootX.t = float4(-0.1f, 0, 0, 0);
        motion.m_PrevRightFootX.t = float4(0.1f, 0, 0, 0);
        frame.memory.m_FirstEval = false;
    }
    void Feet(const float4& left, const float4& right)
    {
        frame.poseB.m_GoalArray[0].m_X.t = left;
        frame.poseB.m_GoalArray[1].m_X.t = right;
    }
    void Run() { EvaluateFeetPivotAndRoot(avatar.Avatar(), frame.input, frame.result, frame.memory, frame.scratch); }

    HumanoidAvatar avatar;
    HumanoidFrame frame;
    MotionOutput motion;
};
} // namespace

TEST_F(FeetPivot, PivotWeightLeansToTheFootThatStays)
{
    struct Row
    {
        float leftMove, rightMove, pivotXZWeight, weight;
    };
    const Row rows[] = {
        {0.0f, 0.2f, 1.0f, 0.0f},   // the left foot stays: the pivot goes to it
        {0.2f, 0.0f, 1.0f, 1.0f},   // the right foot stays
        {0.1f, 0.1f, 1.0f, 0.5f},   // equal speeds
        {0.0f, 0.2f, 0.5f, 0.25f},  // half the XZ weight goes half the way
        {0.0f, 0.0f, 1.0f, 0.5f},   // both still: the middle
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.leftMove << " " << row.rightMove << " " << row.pivotXZWeight);
        frame.memory.m_FirstEval = true;
        motion.m_PivotXZWeight = row.pivotXZWeight;
        Feet(float4(-0.1f, 0, row.leftMove, 0), float4(0.1f, 0, row.rightMove, 0));
        Run();
        EXPECT_NEAR(frame.memory.m_PivotWeight, row.weight, 1e-5f);
        const float4 expected(-0.1f + 0.2f * row.weight, 0.0f,
                              row.leftMove + (row.rightMove - row.leftMove) * row.weight, 0.0f);
        EXPECT_LT(Distance(frame.memory.m_Pivot, expected), 1e-5f);
    }
}

TEST_F(FeetPivot, DriftOfThePivotCorrectsTheRootMotionInXZOnly)
{
    // Last frame's pivot stood 0.2 in front of where the previous feet put it now.
    frame.memory.m_PivotWeight = 0.5f;
    frame.memory.m_Pivot = float4(0.0f, 0.3f, 0.2f, 0.0f);
    frame.input.pivotFactor = 0.5f;
    Feet(float4(-0.1f, 0, 0, 0), float4(0.1f, 0, 0, 0));
    Run();
    // c = (0, 0, 0.2) x 0.5: a delta of 0.1 over half a second. y never moves.
    EXPECT_LT(Distance(motion.m_Velocity, float4(0.0f, 0.0f, 0.2f, 0.0f)), 1e-5f);
    EXPECT_LT(Distance(frame.scratch.rootX.t, float4(0.0f, 0.0f, 0.1f, 0.0f)), 1e-5f);
}

TEST_F(FeetPivot, FirstEvaluationKeepsTheMotion)
{
    frame.memory.m_FirstEval = true;
    frame.memory.m_Pivot = float4(5.0f, 0.0f, 5.0f, 0.0f);
    motion.m_Velocity = float4(1.0f, 0.0f, 0.0f, 0.0f);
    Run();
    EXPECT_LT(Distance(motion.m_Velocity, float4(1.0f, 0.0f, 0.0f, 0.0f)), 1e-6f);
}

TEST_F(FeetPivot, AvatarRootTakesTheMotionScaledByTheHumanScale)
{
    frame.memory.m_FirstEval = true;
    avatar.Human().m_Scale = 2.0f;
    frame.memory.m_AvatarX.t = float4(1.0f, 0.0f, 0.0f, 0.0f);
    frame.memory.m_AvatarX.q = AxisAngle(0, 1, 0, float(M_PI) / 2.0f);
    motion.m_Velocity = float4(0.0f, 0.0f, 1.0f, 0.0f);
    motion.m_AngularVelocity = float4(0.0f, 1.0f, 0.0f, 0.0f);
    Run();
    // Half a second at 1 m/s, doubled, turned a quarter about y: +z becomes +x.
    EXPECT_LT(Distance(frame.scratch.rootX.t, float4(2.0f, 0.0f, 0.0f, 0.0f)), 1e-5f);
    // The motion's turn goes through the fast half-angle sine and cosine.
    EXPECT_LT(humantest::RotationDistance(frame.scratch.rootX.q, AxisAngle(0, 1, 0, float(M_PI) / 2.0f + 0.5f)),
              1e-3f);
}

TEST_F(FeetPivot, ZeroDeltaTimeGivesFiniteStillMotion)
{
    motion.m_DeltaTime = 0.0f;
    frame.memory.m_Pivot = float4(0.0f, 0.0f, 1.0f, 0.0f);
    Feet(float4(-0.1f, 0, 0.3f, 0), float4(0.1f, 0, 0, 0));
    Run();
    EXPECT_EQ(frame.memory.m_PivotWeight, 0.5f);
    EXPECT_EQ(motion.m_Velocity.z, 0.0f);
    EXPECT_TRUE(std::isfinite(frame.scratch.rootX.t.z));
}

TEST_F(FeetPivot, GenericAvatarIsLeftAlone)
{
    AvatarConstant generic;
    frame.memory.m_PivotWeight = 0.3f;
    EvaluateFeetPivotAndRoot(generic, frame.input, frame.result, frame.memory, frame.scratch);
    EXPECT_EQ(frame.memory.m_PivotWeight, 0.3f);
}
} // namespace AvatarFeetPivotTestsFile
