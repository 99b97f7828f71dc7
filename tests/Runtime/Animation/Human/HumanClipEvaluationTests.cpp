#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/ClipRootMotion.h"
#include "Runtime/Animation/Human/HumanClipEvaluation.h"
#include "Runtime/Animation/Human/HumanPoseArithmetic.h"
#include "tests/Runtime/Animation/Controller/EvaluationHarness.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace HumanClipEvaluationTestsFile
{
using namespace controllertest;
using strovan::float4;
using strovan::xform;
using strovan::human::HumanPose;
using strovan::memory::ChainedAllocator;
using humantest::AxisAngle;
using humantest::RotationDistance;

namespace
{
// Root (curves 0-6), left foot (7-13) and right foot (14-20) goals and the first muscle
// (21) over two dense frames at times 0 and 1.
struct Frame
{
    float4 rootT;
    float4 rootQ{0, 0, 0, 1};
    float4 leftT;
    float4 rightT;
    float muscle = 0.0f;
};

std::vector<float> Row(const Frame& f)
{
    return {f.rootT.x, f.rootT.y, f.rootT.z, f.rootQ.x, f.rootQ.y, f.rootQ.z, f.rootQ.w,
            f.leftT.x, f.leftT.y, f.leftT.z, 0, 0, 0, 1,
            f.rightT.x, f.rightT.y, f.rightT.z, 0, 0, 0, 1,
            f.muscle};
}

struct HumanClip
{
    ChainedAllocator allocator{32768};
    ClipMuscleConstant* clip;
    ClipSamplingCache cache;
    MotionOutput motion;
    HumanPose pose;
    std::vector<float> samples;

    HumanClip(const Frame& first, const Frame& last, bool loop)
    {
        ClipRows rows;
        rows.loop = loop;
        rows.dense = {Row(first), Row(last)};
        for (size_t i = 0; i < rows.dense[0].size(); ++i)
            rows.deltas.push_back({rows.dense[0][i], rows.dense[1][i]});
        clip = BuildClip(rows, allocator);
        for (int32_t i = 0; i < 7; ++i)
        {
            clip->m_IndexArray[7 + i] = i;      // root
            clip->m_IndexArray[14 + i] = 7 + i; // left foot goal
            clip->m_IndexArray[21 + i] = 14 + i;
        }
        clip->m_IndexArray[42] = 21;
        // Start root and the delta root that turns it into the stop root.
        clip->m_StartX.t = first.rootT;
        clip->m_StartX.q = first.rootQ;
        xform stop;
        stop.t = last.rootT;
        stop.q = last.rootQ;
        clip->m_DeltaPose.m_RootX = strovan::math::XformMul(strovan::math::XformInverse(stop), clip->m_StartX);
        clip->m_LeftFootStartX.t = first.leftT;
        clip->m_RightFootStartX.t = first.rightT;
        cache.time = -std::numeric_limits<float>::infinity();
        samples.resize(22);
    }

    MotionOutput& Play(float from, float to, float timeScale = 1.0f, float targetTime = 1.0f, int32_t target = 0)
    {
        ClipInput input;
        input.previousTime = from;
        input.time = to;
        input.timeScale = timeScale;
        input.targetTime = targetTime;
        input.targetGoalIndex = target;
        strovan::human::EvaluatePreviousTransforms(*clip, input, motion, cache);
        // Sample the curves at the current clip time the evaluation uses.
        const bool backward = std::signbit(timeScale);
        float whole;
        float w = clip->m_LoopTime ? std::modf(to, &whole) + (to < 0 ? 1.0f : 0.0f) : std::fmin(std::fmax(to, 0.f), 1.f);
        if (backward)
            w = 1.0f - w;
        EvaluateClip(*clip->m_Clip, w, cache, samples.data());
        strovan::human::EvaluateHumanClip(*clip, input, samples.data(), uint32_t(samples.size()), motion, pose, cache);
        return motion;
    }
};

Frame At(float x, float y = 1.0f)
{
    Frame f;
    f.rootT = float4(x, y, 0, 0);
    f.leftT = float4(-0.1f, -0.9f, 0, 0);
    f.rightT = float4(0.1f, -0.9f, 0, 0);
    return f;
}
} // namespace

TEST(HumanClipEvaluation, StepsAcrossCyclesAndDirections)
{
    struct Row
    {
        const char* name;
        bool loop;
        float from, to, timeScale;
        float expectedStep; // root travel in x over the step
        float expectedDt;
        float expectedMotionX;
    };
    // 2 units a cycle.
    const Row rows[] = {
        {"within a cycle", true, 0.2f, 0.4f, 1, 0.4f, 0.2f, 0.8f},
        {"across the loop", true, 0.9f, 1.1f, 1, 0.4f, 0.2f, 0.2f},
        {"one whole cycle between", true, 0.9f, 2.1f, 1, 2.4f, 1.2f, 0.2f},
        {"not looping past the end samples the last frame", false, 0.9f, 1.5f, 1, 0.2f, 0.6f, 2.0f},
        {"backwards across the loop", true, 0.9f, 1.1f, -1, -0.4f, 0.2f, 1.8f},
        {"zero direction", true, 0.2f, 0.4f, 0, 0.0f, 0.0f, 0.8f},
    };
    for (const Row& row : rows)
    {
        HumanClip c(At(0), At(2), row.loop);
        const MotionOutput& out = c.Play(row.from, row.to, row.timeScale);
        EXPECT_NEAR(out.m_DeltaTime, row.expectedDt, 1e-5f) << row.name;
        EXPECT_NEAR(out.m_Velocity.x * out.m_DeltaTime, row.expectedStep, 1e-4f) << row.name;
        EXPECT_NEAR(out.m_MotionX.t.x, row.expectedMotionX, 1e-5f) << row.name;
        if (row.expectedDt == 0.0f)
        {
            EXPECT_EQ(out.m_Velocity.x, 0.0f) << row.name;
            EXPECT_EQ(out.m_AngularVelocity.y, 0.0f) << row.name;
        }
    }
}

TEST(HumanClipEvaluation, MotionTakesPositionAndYawAndThePoseKeepsTheTilt)
{
    Frame first = At(0);
    first.rootQ = strovan::math::QuatMul(AxisAngle(0, 1, 0, 0.6f), AxisAngle(1, 0, 0, 0.3f));
    first.muscle = 0.25f;
    Frame last = first;
    last.rootT.x = 2;
    HumanClip c(first, last, true);
    const MotionOutput& out = c.Play(0.0f, 0.0f);
    EXPECT_NEAR(out.m_MotionX.t.y, 1.0f, 1e-5f);
    EXPECT_LT(RotationDistance(out.m_MotionX.q, AxisAngle(0, 1, 0, 0.6f)), 1e-4f);
    EXPECT_NEAR(c.pose.m_RootX.t.x, 0.0f, 1e-5f);
    EXPECT_NEAR(c.pose.m_RootX.t.y, 0.0f, 1e-5f);
    EXPECT_LT(RotationDistance(c.pose.m_RootX.q, AxisAngle(1, 0, 0, 0.3f)), 1e-4f);
    EXPECT_EQ(c.pose.m_DoFArray[0], 0.25f);
    EXPECT_EQ(out.m_PivotXZWeight, 1.0f);
    // The goals follow the pose root.
    EXPECT_NEAR(c.pose.m_GoalArray[0].m_X.t.y,
                strovan::math::XformMul(c.pose.m_RootX, xform{first.leftT, {0, 0, 0, 1}, {1, 1, 1, 1}}).t.y, 1e-5f);
}

TEST(HumanClipEvaluation, HeightFromFeet)
{
    struct Row
    {
        const char* name;
        float rootY, leftY, rightY; // feet relative to the root
        bool keepY, loopBlendY;
        float expected;
    };
    const Row rows[] = {
        {"root above both feet takes the lower foot", 1.0f, -0.9f, -0.8f, false, false, 0.1f},
        {"root below both feet keeps its height", 0.1f, 0.5f, 0.3f, false, false, 0.1f},
        {"keeping the original height gives 0 at the start", 1.0f, -0.9f, -0.8f, true, false, 0.0f},
        {"loop-blended height is the start height", 1.0f, -0.9f, -0.8f, false, true, 0.1f},
    };
    for (const Row& row : rows)
    {
        Frame f;
        f.rootT = float4(0, row.rootY, 0, 0);
        f.leftT = float4(-0.1f, row.leftY, 0, 0);
        f.rightT = float4(0.1f, row.rightY, 0, 0);
        Frame g = f;
        g.rootT.x = 1.0f;
        g.rootT.y = row.rootY + 0.3f; // the stop height differs: only the start height counts below
        HumanClip c(f, g, true);
        c.clip->m_HeightFromFeet = true;
        c.clip->m_KeepOriginalPositionY = row.keepY;
        c.clip->m_LoopBlendPositionY = row.loopBlendY;
        const MotionOutput& out = c.Play(0.0f, 0.0f);
        EXPECT_NEAR(out.m_MotionX.t.y, row.expected, 1e-5f) << row.name;
        if (row.loopBlendY)
        {
            const MotionOutput& later = c.Play(0.0f, 0.5f);
            EXPECT_NEAR(later.m_MotionX.t.y, row.expected, 1e-5f) << row.name;
        }
    }
}

TEST(HumanClipEvaluation, MatchTargetHeightUsesTheHigherFoot)
{
    Frame f;
    f.rootT = float4(0, 0.5f, 0, 0);
    f.leftT = float4(-0.1f, -0.3f, 0, 0); // world 0.2
    f.rightT = float4(0.1f, 0.3f, 0, 0);  // world 0.8
    Frame g = f;
    g.rootT.x = 1.0f;
    HumanClip c(f, g, true);
    c.clip->m_HeightFromFeet = true;
    const MotionOutput& out = c.Play(0.0f, 0.0f, 1.0f, 0.0f, 0);
    EXPECT_NEAR(out.m_MotionX.t.y, 0.2f, 1e-5f);
    // The target's motion has height 0.5 before it is made relative to the current motion.
    EXPECT_NEAR(out.m_TargetX.t.y, 0.3f, 1e-5f);
}

TEST(HumanClipEvaluation, MotionCurvesIgnoreTheBakingSettings)
{
    ClipRows rows;
    rows.loop = true;
    rows.dense = {{0, 0, 0, 0, 0, 0, 1}, {3, 0, 0, 0, 0, 0, 1}};
    rows.deltas = {{0, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}};
    rows.motionCurves = 0;
    for (bool settings : {false, true})
    {
        ChainedAllocator allocator(16384);
        ClipMuscleConstant* clip = BuildClip(rows, allocator);
        clip->m_LoopBlendOrientation = clip->m_LoopBlendPositionXZ = clip->m_HeightFromFeet = settings;
        clip->m_Level = settings ? 5.0f : 0.0f;
        ClipSamplingCache cache;
        cache.time = -std::numeric_limits<float>::infinity();
        ClipInput input;
        input.previousTime = 0.1f;
        input.time = 0.5f;
        MotionOutput motion;
        HumanPose pose;
        strovan::human::EvaluatePreviousTransforms(*clip, input, motion, cache);
        strovan::human::EvaluateHumanClip(*clip, input, nullptr, 0, motion, pose, cache);
        EXPECT_NEAR(motion.m_MotionX.t.x, 1.5f, 1e-5f);
        EXPECT_NEAR(motion.m_MotionX.t.y, 0.0f, 1e-5f);
        EXPECT_NEAR(motion.m_Velocity.x * motion.m_DeltaTime, 1.2f, 1e-4f);
    }
}

TEST(HumanClipEvaluation, MirrorTwiceGivesThePoseBack)
{
    HumanPose pose;
    for (int i = 0; i < strovan::human::kBodyDoFCount; ++i)
        pose.m_DoFArray[i] = 0.01f * float(i);
    pose.m_LeftHandPose.m_DoFArray[3] = 0.7f;
    pose.m_GoalArray[0].m_X.t = float4(0.3f, 0.1f, 0.2f, 0);
    pose.m_GoalArray[2].m_X.q = AxisAngle(1, 2, 3, 0.4f);
    pose.m_RootX.t = float4(1, 2, 3, 0);
    HumanPose mirrored = pose;
    strovan::human::HumanPoseMirror(mirrored);
    EXPECT_EQ(mirrored.m_DoFArray[1], -0.01f);
    EXPECT_EQ(mirrored.m_DoFArray[18], pose.m_DoFArray[26]);
    EXPECT_EQ(mirrored.m_DoFArray[43], pose.m_DoFArray[34]);
    EXPECT_EQ(mirrored.m_RightHandPose.m_DoFArray[3], 0.7f);
    EXPECT_EQ(mirrored.m_GoalArray[1].m_X.t.x, -0.3f);
    EXPECT_EQ(mirrored.m_RootX.t.x, -1.0f);
    strovan::human::HumanPoseMirror(mirrored);
    for (int i = 0; i < strovan::human::kBodyDoFCount; ++i)
        EXPECT_EQ(mirrored.m_DoFArray[i], pose.m_DoFArray[i]);
    EXPECT_EQ(mirrored.m_GoalArray[0].m_X.t.x, 0.3f);
    EXPECT_LT(RotationDistance(mirrored.m_GoalArray[2].m_X.q, pose.m_GoalArray[2].m_X.q), 1e-4f);
}

TEST(HumanClipEvaluation, FootSpeedsRaiseTheAllowanceToTheirLargest)
{
    MotionOutput motion;
    motion.m_DeltaTime = 0.5f;
    HumanPose pose;
    pose.m_GoalArray[0].m_X.t = float4(1, 0, 0, 0);
    pose.m_GoalArray[1].m_X.q = AxisAngle(0, 1, 0, 0.5f);
    float allowance[4] = {0.0f, 0.0f, 5.0f, 0.0f};
    strovan::human::RaiseFootSpeedAllowance(motion, pose, allowance);
    EXPECT_NEAR(allowance[0], 2.0f, 1e-5f);
    EXPECT_NEAR(allowance[1], 0.0f, 1e-6f);
    EXPECT_EQ(allowance[2], 5.0f); // a larger speed of another leaf stays
    EXPECT_NEAR(allowance[3], 1.0f, 1e-4f);
    // The avatar's own motion over the step counts: moving with the foot leaves it still.
    motion.m_Velocity = float4(2, 0, 0, 0);
    float still[4] = {};
    pose.m_GoalArray[0].m_X.t = float4(0, 0, 0, 0);
    motion.m_PrevLeftFootX.t = float4(1, 0, 0, 0);
    strovan::human::RaiseFootSpeedAllowance(motion, pose, still);
    EXPECT_NEAR(still[0], 0.0f, 1e-5f);
    motion.m_DeltaTime = 0.0f;
    float none[4] = {};
    strovan::human::RaiseFootSpeedAllowance(motion, pose, none);
    EXPECT_EQ(none[3], 0.0f);
}

TEST(HumanClipEvaluation, AdditiveLeavesAreTheDifferenceFromTheStartPose)
{
    Frame first = At(0);
    first.muscle = 0.2f;
    Frame last = At(2);
    last.muscle = 0.6f;
    HumanClip c(first, last, true);
    c.Play(0.4f, 0.5f);
    strovan::human::HumanClipAdditiveDelta(*c.clip, c.motion, c.pose);
    EXPECT_NEAR(c.pose.m_DoFArray[0], 0.4f - 0.2f, 1e-5f);
    // The root at half the cycle, relative to the start root.
    EXPECT_NEAR(c.pose.m_RootX.t.x, 1.0f, 1e-5f);
    EXPECT_EQ(c.pose.m_GoalArray[0].m_X.t.y, 0.0f);
    EXPECT_EQ(c.motion.m_DeltaTime, 0.0f);
    HumanPose same = c.pose;
    strovan::human::HumanPoseSub(same, same, c.pose);
    EXPECT_EQ(same.m_DoFArray[0], 0.0f);
    EXPECT_NEAR(same.m_RootX.t.x, 0.0f, 1e-6f);
    EXPECT_NEAR(same.m_RootX.q.w, 1.0f, 1e-6f);
}
} // namespace HumanClipEvaluationTestsFile
