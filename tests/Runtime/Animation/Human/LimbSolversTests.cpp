#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/LimbSolvers.h"
#include "Runtime/Animation/Human/MuscleSpace.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace LimbSolversTestsFile
{
using namespace strovan;
using namespace strovan::human;
using animation::SkeletonPose;
using math::operator+;
using math::operator-;
using math::operator*;
using humantest::AxisAngle;
using humantest::Distance;
using humantest::HumanoidAvatar;
using humantest::RotationDistance;

namespace
{
struct LeftArm
{
    HumanoidAvatar avatar;
    SkeletonPose& local;
    SkeletonPose& global;
    int32_t top, mid, end;

    explicit LeftArm(float elbowBend = 0.0f)
        : local(avatar.NewHumanPose()), global(avatar.NewHumanPose()), top(avatar.Node(kLeftUpperArm)),
          mid(avatar.Node(kLeftLowerArm)), end(avatar.Node(kLeftHand))
    {
        if (elbowBend != 0.0f)
            SkeletonSetDoF(avatar.HumanSkeleton(), local, float4(0, 0, elbowBend, 0), mid);
        Update();
    }
    void Update() { animation::SkeletonPoseComputeGlobal(avatar.HumanSkeleton(), local, global); }
    float Reach() const { return 0.5f; }
};
} // namespace

TEST(LimbSolvers, StretchGrowsTheLimbNearItsReach)
{
    struct Row
    {
        const char* name;
        float stretch;
        float reachFactor;
        float expectedFactor;
    };
    const Row rows[] = {
        {"no stretch", 0.0f, 1.5f, 1.0f},
        {"0.1 at 1.05 times the reach", 0.1f, 1.05f, 1.05625f},
        {"0.1 well inside the reach", 0.1f, 0.5f, 1.0f},
        {"0.1 far beyond: full stretch", 0.1f, 3.0f, 1.1f},
    };
    for (const Row& row : rows)
    {
        LeftArm arm;
        const float4 target = arm.global[arm.top].t + float4(-row.reachFactor * arm.Reach(), 0, 0, 0);
        const float midBefore = arm.local[arm.mid].t.x;
        const float endBefore = arm.local[arm.end].t.x;
        LimbStretch(arm.avatar.HumanSkeleton(), arm.top, arm.mid, arm.end, target,
                    float4(row.stretch, row.stretch, row.stretch, row.stretch), arm.local, arm.global);
        EXPECT_NEAR(arm.local[arm.mid].t.x, midBefore * row.expectedFactor, 1e-6f) << row.name;
        EXPECT_NEAR(arm.local[arm.end].t.x, endBefore * row.expectedFactor, 1e-6f) << row.name;
    }
    // A limb of zero length is left alone.
    LeftArm folded;
    folded.global[folded.mid].t = folded.global[folded.top].t;
    folded.global[folded.end].t = folded.global[folded.top].t;
    LimbStretch(folded.avatar.HumanSkeleton(), folded.top, folded.mid, folded.end, float4(9, 9, 9, 0),
                float4(0.1f, 0.1f, 0.1f, 0.1f), folded.local, folded.global);
    EXPECT_EQ(folded.local[folded.mid].t.x, -0.25f);
}

TEST(LimbSolvers, TwoBoneReachesAReachableGoal)
{
    struct Row
    {
        const char* name;
        float elbowBend;
        float4 offset; // of the goal from the upper arm
    };
    const Row rows[] = {
        {"straight arm, goal in front", 0.0f, {-0.3f, -0.1f, 0.2f, 0}},
        {"bent arm, goal below", 0.4f, {-0.2f, -0.3f, 0.0f, 0}},
        {"bent arm, goal near the shoulder", -0.5f, {-0.1f, 0.05f, 0.1f, 0}},
    };
    for (const Row& row : rows)
    {
        LeftArm arm(row.elbowBend);
        xform goal;
        goal.t = arm.global[arm.top].t + row.offset;
        TwoBoneIK(arm.avatar.HumanSkeleton(), arm.top, arm.mid, arm.end, goal, 1.0f, arm.local, arm.global);
        arm.Update();
        EXPECT_LT(Distance(arm.global[arm.end].t, goal.t), 2e-3f) << row.name;
        EXPECT_FALSE(std::isnan(arm.local[arm.mid].q.w)) << row.name;
    }
}

TEST(LimbSolvers, TwoBoneWithZeroWeightKeepsTheLimb)
{
    LeftArm arm(0.3f);
    arm.local[arm.top].q = AxisAngle(0, 1, 1, 0.4f);
    arm.Update();
    const float4 lt = arm.local[arm.top].q;
    const float4 lm = arm.local[arm.mid].q;
    xform goal;
    goal.t = arm.global[arm.top].t + float4(0.1f, -0.3f, 0.2f, 0);
    TwoBoneIK(arm.avatar.HumanSkeleton(), arm.top, arm.mid, arm.end, goal, 0.0f, arm.local, arm.global);
    EXPECT_LT(RotationDistance(arm.local[arm.mid].q, lm), 1e-5f);
    EXPECT_LT(RotationDistance(arm.local[arm.top].q, lt), 1e-3f);
}

TEST(LimbSolvers, TwoBoneBeyondReachStraightensTowardsTheGoal)
{
    LeftArm arm(0.5f);
    xform goal;
    goal.t = arm.global[arm.top].t + float4(-2, 0, 1, 0);
    TwoBoneIK(arm.avatar.HumanSkeleton(), arm.top, arm.mid, arm.end, goal, 1.0f, arm.local, arm.global);
    arm.Update();
    const float4 toGoal = math::Normalize4(goal.t - arm.global[arm.top].t);
    const float4 toHand = math::Normalize4(arm.global[arm.end].t - arm.global[arm.top].t);
    EXPECT_LT(Distance(toGoal, toHand), 2e-2f);
    EXPECT_NEAR(Distance(arm.global[arm.end].t, arm.global[arm.top].t), 0.5f, 2e-3f);
}

TEST(LimbSolvers, HintTurnsTheElbowUnlessTheArmIsStraight)
{
    struct Row
    {
        const char* name;
        float elbowBend;
        bool turns;
    };
    // A bend of 0.02 rad keeps the elbow within 5 % of the reach off the axis.
    const Row rows[] = {{"almost straight", 0.02f, false}, {"bent", 1.0f, true}};
    for (const Row& row : rows)
    {
        LeftArm arm(row.elbowBend);
        const float4 elbowBefore = arm.global[arm.mid].t;
        const float4 hint = arm.global[arm.mid].t + float4(0, 0, 1, 0);
        LimbHint(arm.avatar.HumanSkeleton(), arm.top, arm.mid, arm.end, hint, 1.0f, arm.local, arm.global, 0.05f);
        arm.Update();
        if (!row.turns)
        {
            EXPECT_LT(Distance(arm.global[arm.mid].t, elbowBefore), 1e-6f) << row.name;
            continue;
        }
        // The elbow now points at the hint: it lies in the plane of the top-to-end axis and the hint.
        const float4 axis = math::Normalize4(arm.global[arm.end].t - arm.global[arm.top].t);
        const float4 m = arm.global[arm.mid].t - arm.global[arm.top].t;
        const float4 k = hint - arm.global[arm.top].t;
        const float4 M = math::Normalize4(m - axis * math::Dot4(m, axis));
        const float4 K = math::Normalize4(k - axis * math::Dot4(k, axis));
        EXPECT_GT(math::Dot4(M, K), 0.9999f) << row.name;
        // The hand stays where it was: the turn is about the top-to-end axis.
        EXPECT_GT(Distance(arm.global[arm.mid].t, elbowBefore), 0.01f) << row.name;
    }
}

TEST(LimbSolvers, EndRotationSetsTheHandAndMovesItsTwist)
{
    LeftArm arm(0.6f);
    const float4 wanted = math::QuatMul(AxisAngle(1, 0, 0, 0.8f), AxisAngle(0, 1, 0, 0.3f));
    LimbEndRotation(arm.avatar.Human(), wanted, 2, arm.local, arm.global, arm.avatar.NewHumanPose());
    arm.Update();
    EXPECT_LT(RotationDistance(arm.global[arm.end].q, wanted), 1e-4f);
    // The twist about the forearm's axis (X) left the hand for the forearm.
    EXPECT_LT(std::fabs(SkeletonGetDoF(arm.avatar.HumanSkeleton(), arm.local, arm.end).x), 1e-3f);
    EXPECT_GT(std::fabs(SkeletonGetDoF(arm.avatar.HumanSkeleton(), arm.local, arm.mid).x), 0.1f);
}

TEST(LimbSolvers, ZeroLengthSegmentLeavesTheLimbUntouched)
{
    LeftArm arm(0.3f);
    arm.local[arm.mid].t = float4(0, 0, 0, 0);
    arm.Update();
    const float4 lt = arm.local[arm.top].q;
    const float4 lm = arm.local[arm.mid].q;
    xform goal;
    goal.t = arm.global[arm.top].t + float4(0.1f, -0.1f, 0.1f, 0);
    TwoBoneIK(arm.avatar.HumanSkeleton(), arm.top, arm.mid, arm.end, goal, 1.0f, arm.local, arm.global);
    EXPECT_EQ(arm.local[arm.top].q.w, lt.w);
    EXPECT_EQ(arm.local[arm.mid].q.w, lm.w);
    EXPECT_FALSE(std::isnan(arm.global[arm.end].t.x));
}
} // namespace LimbSolversTestsFile
