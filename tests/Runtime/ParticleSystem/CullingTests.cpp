// Which systems may be culled while unseen, and how a culled system is caught up when it is
// seen again.
#include <gtest/gtest.h>
#include "ParticleSystemTestSupport.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"

namespace
{
AnimationCurveTpl<float> ManyKeys(int count)
{
    AnimationCurveTpl<float> curve;
    for (int i = 0; i < count; ++i)
        curve.AddKey(KeyframeTpl<float>(float(i) / float(count - 1), float(i % 2), 0, 0));
    return curve;
}

class CullingTest : public ParticleSystemFixture
{
protected:
    // In frames of 20 ms, as the player would run them (a frame's delta is capped).
    static void AdvanceClock(playertest::ScriptedClockScope& clock, double seconds)
    {
        for (double done = 0.0; done < seconds - 1e-9; done += 0.02)
        {
            clock.Advance(0.02);
            GetTimeManager().Update();
        }
    }
};
} // namespace

TEST_F(CullingTest, DefaultSystemSupportsTheClosedForm)
{
    ParticleSystem& system = MakeSystem();
    EXPECT_TRUE(system.ComputeSupportsProcedural());
}

TEST_F(CullingTest, SurroundingsAndPerStepRandomnessRuleTheClosedFormOut)
{
    struct Case
    {
        const char* what;
        void (*change)(ParticleSystem&);
    };
    const Case cases[] = {
        {"world space", [](ParticleSystem& s) { s.GetMainSettings().moveWithTransform = false; }},
        {"random lifetimes between curves",
         [](ParticleSystem& s) { s.GetInitialModule().startLifetime.minMaxState = kMMCTwoCurves; }},
        {"random lifetimes between constants",
         [](ParticleSystem& s) { s.GetInitialModule().startLifetime.minMaxState = kMMCTwoConstants; }},
        {"external forces", [](ParticleSystem& s) { s.GetExternalForcesModule().SetEnabled(true); }},
        {"clamped velocity", [](ParticleSystem& s) { s.GetClampVelocityModule().SetEnabled(true); }},
        {"rotation by speed", [](ParticleSystem& s) { s.GetRotationBySpeedModule().SetEnabled(true); }},
        {"collision", [](ParticleSystem& s) { s.GetCollisionModule().SetEnabled(true); }},
        {"sub-emitters", [](ParticleSystem& s) { s.GetSubModule().SetEnabled(true); }},
        {"force drawn per frame",
         [](ParticleSystem& s)
         {
             s.GetForceModule().SetEnabled(true);
             s.GetForceModule().randomizePerFrame = true;
         }},
        {"long velocity curve",
         [](ParticleSystem& s)
         {
             s.GetVelocityModule().SetEnabled(true);
             s.GetVelocityModule().y.minMaxState = kMMCCurve;
             s.GetVelocityModule().y.maxCurve = ManyKeys(10);
         }},
        {"long rotation curve",
         [](ParticleSystem& s)
         {
             s.GetRotationModule().SetEnabled(true);
             s.GetRotationModule().curve.minMaxState = kMMCCurve;
             s.GetRotationModule().curve.maxCurve = ManyKeys(12);
         }},
    };
    for (const Case& c : cases)
    {
        ParticleSystem& system = MakeSystem();
        c.change(system);
        EXPECT_FALSE(system.ComputeSupportsProcedural()) << c.what;
    }
}

TEST_F(CullingTest, ModulesWithShortCurvesKeepTheClosedForm)
{
    ParticleSystem& system = MakeSystem();
    system.GetInitialModule().startLifetime.minMaxState = kMMCCurve;
    system.GetVelocityModule().SetEnabled(true);
    system.GetVelocityModule().x.minMaxState = kMMCCurve;
    system.GetVelocityModule().x.maxCurve = ManyKeys(9);
    system.GetForceModule().SetEnabled(true);
    system.GetRotationModule().SetEnabled(true);
    system.GetColorModule().SetEnabled(true);
    system.GetSizeModule().SetEnabled(true);
    EXPECT_TRUE(system.ComputeSupportsProcedural());
}

TEST_F(CullingTest, ReadingTheStoredFormDecidesSupport)
{
    ParticleSystem& source = MakeSystem();
    source.GetCollisionModule().SetEnabled(true);
    dynamic_array<uint8_t> data(kMemTempAlloc);
    WriteObjectToVector(source, data);
    ParticleSystem& read = MakeSystem();
    ASSERT_TRUE(ReadObjectFromVector(read, data));
    EXPECT_FALSE(read.GetState().supportsProcedural);
    EXPECT_FALSE(read.CanUseProcedural());

    source.GetCollisionModule().SetEnabled(false);
    data.clear();
    WriteObjectToVector(source, data);
    ASSERT_TRUE(ReadObjectFromVector(read, data));
    EXPECT_TRUE(read.GetState().supportsProcedural);
    EXPECT_FALSE(read.CanUseProcedural()) << "a read also invalidates until the next restarting play";
    read.Play();
    EXPECT_TRUE(read.CanUseProcedural());
}

TEST_F(CullingTest, StretchedParticlesAreNeverCulled)
{
    ParticleSystem& system = MakeSystem();
    ParticleSystemRenderer* renderer = GetParticleSystemRendererOf(system);
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(system.CanUseProcedural());
    renderer->GetSettingsForChange().renderMode = kParticleRenderStretch;
    EXPECT_FALSE(system.CanUseProcedural());
}

TEST_F(CullingTest, CulledLoopingSystemIsCaughtUpWhenSeenAgain)
{
    playertest::ScriptedClockScope clock(0.0);
    GetTimeManager().ResetClocks(TimeManager::kResetPlaying);
    ParticleSystem& system = MakeSystem();
    system.GetEmissionModule().GetRate().scalar = 10.0f;
    system.GetInitialModule().startLifetime.scalar = 5.0f;
    system.GetMainSettings().lengthInSec = 5.0f;
    system.Play();
    RunFrames(system, 50, 0.02f);
    ASSERT_NEAR(1.0f, system.GetState().time, 1e-3f);
    ASSERT_NEAR(10.0f, float(system.GetParticleCount()), 1.0f);

    AdvanceClock(clock, 1.0);
    system.Cull();
    EXPECT_TRUE(system.GetState().culled);
    EXPECT_EQ(0u, system.GetParticleCount());

    AdvanceClock(clock, 2.0);
    system.Uncull();
    EXPECT_FALSE(system.GetState().culled);
    EXPECT_TRUE(system.GetState().playing);
    EXPECT_NEAR(3.0f, system.GetState().time, 0.05f) << "the cycle went on while unseen";
    EXPECT_NEAR(30.0f, float(system.GetParticleCount()), 2.0f) << "the particles of three seconds";
}

TEST_F(CullingTest, TheRenderersVisibilityCullsAndCatchesUpItsSystem)
{
    playertest::ScriptedClockScope clock(0.0);
    GetTimeManager().ResetClocks(TimeManager::kResetPlaying);
    ParticleSystem& system = MakeSystem();
    ParticleSystemRenderer* renderer = GetParticleSystemRendererOf(system);
    ASSERT_NE(renderer, nullptr);
    system.GetEmissionModule().GetRate().scalar = 10.0f;
    system.GetInitialModule().startLifetime.scalar = 5.0f;
    system.GetMainSettings().lengthInSec = 5.0f;
    system.Play();
    RunFrames(system, 50, 0.02f);
    FlushRendererUpdates();
    ASSERT_NE(renderer->GetSceneHandle(), -1) << "only a renderer in the scene is ever unseen";

    renderer->RendererBecameInvisible();
    EXPECT_TRUE(system.GetState().culled);
    EXPECT_EQ(0u, system.GetParticleCount());
    AdvanceClock(clock, 2.0);
    renderer->RendererBecameVisible();
    EXPECT_FALSE(system.GetState().culled);
    EXPECT_NEAR(3.0f, system.GetState().time, 0.05f);
}

TEST_F(CullingTest, CulledOneShotThatWouldHaveDiedStaysEmpty)
{
    playertest::ScriptedClockScope clock(0.0);
    GetTimeManager().ResetClocks(TimeManager::kResetPlaying);
    ParticleSystem& system = MakeSystem();
    system.GetEmissionModule().GetRate().scalar = 10.0f;
    system.GetInitialModule().startLifetime.scalar = 1.0f;
    system.GetMainSettings().lengthInSec = 1.0f;
    system.GetMainSettings().looping = false;
    system.Play();
    RunFrames(system, 10, 0.02f);
    AdvanceClock(clock, 1.0);
    system.Cull();
    AdvanceClock(clock, 5.0);
    system.Uncull();
    EXPECT_EQ(0u, system.GetParticleCount());
    EXPECT_TRUE(system.GetState().stopEmitting);
    EXPECT_TRUE(system.GetState().needRestart);
}

TEST_F(CullingTest, StoppedSystemIsNotSimulatedWhenSeenAgain)
{
    playertest::ScriptedClockScope clock(0.0);
    GetTimeManager().ResetClocks(TimeManager::kResetPlaying);
    ParticleSystem& system = MakeSystem();
    system.Cull();
    AdvanceClock(clock, 2.0);
    system.Uncull();
    EXPECT_FALSE(system.GetState().culled);
    EXPECT_EQ(0u, system.GetParticleCount());
    EXPECT_FALSE(system.GetState().playing);
}
