// Generic root motion of one clip between two normalized times: loop wraps, clamping,
// reverse play, zero time scale and the root-curve settings.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/ClipRootMotion.h"
#include "tests/Runtime/Animation/Controller/EvaluationHarness.h"

namespace ClipRootMotionTestsFile
{
using namespace controllertest;
using strovan::memory::ChainedAllocator;

namespace
{
// Seven motion (or root) curves in a dense clip of two frames: x from 0 to distance, and a
// turn about y from none to angle radians.
ClipRows MovingClip(bool loop, float distance, float angle = 0.0f, bool rootCurves = false)
{
    ClipRows rows;
    rows.loop = loop;
    const float s = std::sin(0.5f * angle), c = std::cos(0.5f * angle);
    rows.dense = {{0, 0, 0, 0, 0, 0, 1}, {distance, 0, 0, 0, s, 0, c}};
    rows.deltas = {{0, distance}, {0, 0}, {0, 0}, {0, 0}, {0, s}, {0, 0}, {1, c}};
    rows.motionCurves = rootCurves ? -1 : 0;
    return rows;
}

struct Motion
{
    ChainedAllocator allocator{16384};
    ClipMuscleConstant* clip;
    ClipSamplingCache cache;
    MotionOutput out;

    explicit Motion(const ClipRows& rows, bool rootCurves = false)
    {
        clip = BuildClip(rows, allocator);
        if (rootCurves)
            for (int32_t i = 0; i < 7; ++i)
                clip->m_IndexArray[7 + i] = i;
        cache.time = -std::numeric_limits<float>::infinity();
    }
    MotionOutput& Play(float from, float to, float timeScale = 1.0f)
    {
        ClipInput input;
        input.previousTime = from;
        input.time = to;
        input.timeScale = timeScale;
        ComputeClipRootMotion(*clip, input, out, cache);
        return out;
    }
};
} // namespace

TEST(ClipRootMotion, StepsAcrossLoopWraps)
{
    struct Case
    {
        float from, to;
        float distance; // root travel over the step
        float dt;
        float currentX;
    };
    // 2 units a cycle: 0.5 → 1.6 is the last half cycle and then 0.6 of one.
    const Case cases[] = {
        {0.5f, 0.6f, 0.2f, 0.1f, 1.2f},
        {0.5f, 1.6f, 2.2f, 1.1f, 1.2f},
        {0.5f, 2.6f, 4.2f, 2.1f, 1.2f},
        {0.5f, 1.0f, 1.0f, 0.5f, 0.0f},
    };
    for (const Case& c : cases)
    {
        Motion motion(MovingClip(true, 2.0f));
        const MotionOutput& out = motion.Play(c.from, c.to);
        EXPECT_NEAR(out.m_DeltaTime, c.dt, 1e-5f) << c.from << " → " << c.to;
        EXPECT_NEAR(out.m_Velocity.x * out.m_DeltaTime, c.distance, 1e-4f) << c.from << " → " << c.to;
        EXPECT_NEAR(out.m_MotionX.t.x, c.currentX, 1e-5f) << c.from << " → " << c.to;
        EXPECT_NEAR(out.m_MotionStopX.t.x, 2.0f, 1e-6f);
    }
}

TEST(ClipRootMotion, NonLoopingClipClamps)
{
    Motion motion(MovingClip(false, 2.0f));
    const MotionOutput& out = motion.Play(0.9f, 1.3f);
    EXPECT_NEAR(out.m_MotionX.t.x, 2.0f, 1e-6f) << "the stop transform";
    EXPECT_NEAR(out.m_DeltaTime, 0.4f, 1e-6f);
    EXPECT_NEAR(out.m_Velocity.x * out.m_DeltaTime, 0.2f, 1e-5f) << "0.1 of the clip";
}

TEST(ClipRootMotion, ReversePlayAndZeroTimeScale)
{
    Motion backward(MovingClip(true, 2.0f));
    const MotionOutput& reversed = backward.Play(0.5f, 0.6f, -1.0f);
    EXPECT_NEAR(reversed.m_DeltaTime, 0.1f, 1e-6f);
    EXPECT_NEAR(reversed.m_Velocity.x, -2.0f, 1e-3f);
    EXPECT_NEAR(reversed.m_MotionX.t.x, 0.8f, 1e-5f);

    Motion frozen(MovingClip(true, 2.0f, 0.4f));
    const MotionOutput& still = frozen.Play(0.2f, 0.5f, 0.0f);
    EXPECT_EQ(still.m_DeltaTime, 0.0f);
    EXPECT_EQ(still.m_Velocity.x, 0.0f);
    EXPECT_EQ(still.m_AngularVelocity.y, 0.0f);
    EXPECT_NEAR(still.m_MotionX.t.x, 1.0f, 1e-5f) << "the transforms are still written";
}

TEST(ClipRootMotion, TurningClipGivesAnAngularVelocity)
{
    Motion motion(MovingClip(false, 0.0f, 0.2f));
    const MotionOutput& out = motion.Play(0.0f, 1.0f, 2.0f);
    EXPECT_NEAR(out.m_DeltaTime, 0.5f, 1e-6f);
    // 0.2 rad over half a second, through the evaluation's arcsine approximation.
    const float expected = 2.0f * strovan::math::AsinFast(std::sin(0.1f)) / 0.5f;
    EXPECT_NEAR(out.m_AngularVelocity.y, expected, 1e-5f);
    EXPECT_NEAR(out.m_AngularVelocity.y, 0.4f, 1e-2f);
    EXPECT_EQ(out.m_AngularVelocity.w, 0.0f);
}

TEST(ClipRootMotion, RootCurvesFollowTheLoopAndKeepSettings)
{
    Motion blended(MovingClip(true, 1.0f, 0.6f, true), true);
    blended.clip->m_LoopBlendOrientation = true;
    const MotionOutput& a = blended.Play(0.1f, 0.4f);
    EXPECT_NEAR(a.m_AngularVelocity.y, 0.0f, 1e-6f);
    EXPECT_NEAR(a.m_Velocity.x * a.m_DeltaTime, 0.3f, 1e-4f);

    Motion both(MovingClip(true, 1.0f, 0.6f, true), true);
    both.clip->m_LoopBlendOrientation = true;
    both.clip->m_KeepOriginalOrientation = true;
    const MotionOutput& b = both.Play(0.1f, 0.4f);
    for (const xform* x : {&b.m_MotionX, &b.m_MotionStartX, &b.m_MotionStopX})
        EXPECT_NEAR(x->q.w, 1.0f, 1e-6f);
}

TEST(ClipRootMotion, AClipWithoutMotionOrRootCurvesKeepsItsDeltaTime)
{
    ChainedAllocator allocator(4096);
    ClipRows rows;
    rows.constants = {1.0f};
    ClipMuscleConstant* clip = BuildClip(rows, allocator);
    ClipSamplingCache cache;
    MotionOutput out;
    out.m_DeltaTime = 0.7f;
    out.m_Velocity = float4(1, 1, 1, 0);
    ClipInput input;
    input.time = 0.5f;
    ComputeClipRootMotion(*clip, input, out, cache);
    EXPECT_EQ(out.m_DeltaTime, 0.7f);
    EXPECT_EQ(out.m_Velocity.x, 0.0f);
}

TEST(ClipRootMotion, ManyWrapsComposeTheCycleWithoutACallPerCycle)
{
    xform turnAndStep;
    turnAndStep.t = float4(1, 0, 0, 0);
    turnAndStep.q = strovan::math::Normalize4(float4(0, 0.01f, 0, 1));
    xform sequential = turnAndStep;
    for (int i = 1; i < 200; ++i)
        sequential = strovan::math::XformMulNoScale(sequential, turnAndStep);
    const xform squared = ComposeRepeated(turnAndStep, 200);
    EXPECT_NEAR(squared.t.x, sequential.t.x, 1e-3f);
    EXPECT_NEAR(squared.t.z, sequential.t.z, 1e-3f);
    EXPECT_NEAR(squared.q.y, sequential.q.y, 1e-5f);
    EXPECT_EQ(ComposeRepeated(turnAndStep, 0).t.x, 0.0f);

    // Times billions of cycles apart, or not numbers at all, finish.
    Motion far(MovingClip(true, 2.0f));
    far.Play(0.0f, 3e9f);
    Motion nan(MovingClip(true, 2.0f));
    nan.Play(0.0f, std::nanf(""));
    EXPECT_TRUE(std::isnan(nan.out.m_DeltaTime));
}
} // namespace ClipRootMotionTestsFile
