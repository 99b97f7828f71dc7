#include <gtest/gtest.h>
#include "ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"

namespace
{
// One frame as the player loop runs the particle hooks.
float RunFrame(playertest::ScriptedClockScope& clock, double seconds)
{
    clock.Advance(seconds);
    TimeManager& time = GetTimeManager();
    time.Update();
    ParticleSystem::BeginUpdateAll();
    ParticleSystem::EndUpdateAll();
    return time.GetDeltaTime();
}
} // namespace

using ParticleFrameTest = ParticleSystemFixture;

TEST_F(ParticleFrameTest, FramesStepListedSystemsByTheFrameDelta)
{
    playertest::ScriptedClockScope clock(0.0);
    GetTimeManager().ResetClocks(TimeManager::kResetPlaying);
    ParticleSystem& system = MakeSystem();
    system.GetEmissionModule().GetRate().scalar = 50.0f;
    system.Play();
    float elapsed = 0.0f;
    for (int frame = 0; frame < 10; ++frame)
        elapsed += RunFrame(clock, 0.02);
    ASSERT_GT(elapsed, 0.1f);
    EXPECT_NEAR(elapsed, system.GetState().time, 1e-4f);
    EXPECT_NEAR(50.0f * elapsed, float(system.GetParticleCount()), 2.0f);
    EXPECT_FALSE(GetParticleSystemManagerPtr()->jobsOutstanding) << "the frame's updates were finished";
}

TEST_F(ParticleFrameTest, AFrameWithoutTimeChangesNothing)
{
    playertest::ScriptedClockScope clock(0.0);
    TimeManager& time = GetTimeManager();
    time.ResetClocks(TimeManager::kResetPlaying);
    ParticleSystem& system = MakeSystem();
    system.GetEmissionModule().GetRate().scalar = 50.0f;
    system.Play();
    RunFrame(clock, 0.02);
    const float before = system.GetState().time;
    const size_t count = system.GetParticleCount();
    time.SetTimeScale(0.0f);
    const float dt = RunFrame(clock, 0.02);
    time.SetTimeScale(1.0f);
    ASSERT_LT(dt, 0.0001f);
    EXPECT_EQ(before, system.GetState().time);
    EXPECT_EQ(count, system.GetParticleCount());
}
