#include <gtest/gtest.h>
#include "ParticleSystemTestSupport.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/ParticleSystem/ParticlesModule.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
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

TEST_F(ParticleFrameTest, OnTheJobQueueCollidingSystemsAreDoneBeforeLateUpdateAndTheRestByTheFlush)
{
    const bool ownsQueue = GetJobQueue() == nullptr;
    if (ownsQueue)
        CreateJobQueue(2);
    playertest::ScriptedClockScope clock(0.0);
    TimeManager& time = GetTimeManager();
    time.ResetClocks(TimeManager::kResetPlaying);
    ParticleSystem& colliding = MakeSystem();
    colliding.GetCollisionModule().SetEnabled(true);
    colliding.GetCollisionModule().type = CollisionModule::kPlanes;
    ParticleSystem& other = MakeSystem();
    for (ParticleSystem* system : {&colliding, &other})
    {
        system->GetEmissionModule().GetRate().scalar = 100.0f;
        system->Play();
    }
    clock.Advance(0.02);
    time.Update();
    ParticleSystem::BeginUpdateAll();
    // Read before the flush: only the colliding system's job is waited for here.
    const size_t collidingBeforeFlush = colliding.GetParticleCount();
    ParticleSystem::EndUpdateAll();
    const size_t otherAfterFlush = other.GetParticleCount();
    if (ownsQueue)
        DestroyJobQueue();
    EXPECT_EQ(collidingBeforeFlush, 2u);
    EXPECT_EQ(otherAfterFlush, 2u);
    EXPECT_FALSE(GetParticleSystemManagerPtr()->jobsOutstanding);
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

TEST_F(ParticleFrameTest, ALoadedSceneRunsOneParticleFrameAndCleanupRemovesTheHook)
{
    playertest::ScriptedClockScope clock(0.0);
    TimeManager& time = GetTimeManager();
    time.ResetClocks(TimeManager::kResetPlaying);
    clock.Advance(0.02);
    time.Update();
    // The module started in a table of the test's own; what it changes is put back after.
    IParticleSystem* previousInterface = GetParticlesInterface();
    const PlayerLoopCallbacks previousHooks = GetPlayerLoopCallbacks();
    const CallbackArray<GlobalCallback> previousLoadCallbacks = GetGlobalCallbacks().didLoadLevel;
    ModuleCallbackTable table;
    RegisterParticlesModule(table);
    for (ModuleInitializeCallback start : table.initialize.slots)
        if (start != nullptr)
            start(nullptr);
    ParticleSystem& system = MakeSystem();
    system.GetEmissionModule().GetRate().scalar = 100.0f;
    system.Play();
    GetGlobalCallbacks().didLoadLevel.Invoke();
    const float afterLoad = system.GetState().time;
    for (ModuleCleanupCallback stop : table.cleanup.slots)
        if (stop != nullptr)
            stop();
    GetGlobalCallbacks().didLoadLevel.Invoke();
    SetParticlesInterface(previousInterface);
    GetPlayerLoopCallbacks() = previousHooks;
    GetGlobalCallbacks().didLoadLevel = previousLoadCallbacks;
    EXPECT_NEAR(afterLoad, time.GetDeltaTime(), 1e-5f);
    EXPECT_GT(system.GetParticleCount(), 0u);
    EXPECT_FALSE(GetParticleSystemManagerPtr()->jobsOutstanding);
    EXPECT_EQ(afterLoad, system.GetState().time) << "after cleanup a load runs no particle frame";
}
