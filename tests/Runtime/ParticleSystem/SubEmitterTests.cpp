// Sub-emitters fed by a parent's particles: while they live, when they die, in the parent's
// frame, and through the queue of a threaded update.
#include <gtest/gtest.h>
#include <cmath>
#include "ParticleSystemTestSupport.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"

namespace
{
class SubEmitterTest : public ParticleSystemFixture
{
protected:
    // A parent with one particle at the origin moving along velocity, living lifetime seconds.
    ParticleSystem& MakeParent(float lifetime, const Vector3f& velocity)
    {
        ParticleSystem& parent = MakeSystem();
        parent.GetShapeModule().SetEnabled(false);
        parent.GetEmissionModule().GetRate().scalar = 0.0f;
        parent.GetInitialModule().startLifetime.scalar = lifetime;
        parent.GetInitialModule().startSpeed.scalar = 0.0f;
        parent.GetMainSettings().moveWithTransform = false;
        parent.GetSubModule().SetEnabled(true);
        parent.Emit(1);
        parent.GetParticles().velocity[0] = velocity;
        return parent;
    }
    // A sub-emitter in world space whose particles fly along its emitter's +z at speed 1.
    ParticleSystem& MakeChild()
    {
        ParticleSystem& child = MakeSystem();
        child.GetShapeModule().SetEnabled(false);
        child.GetMainSettings().moveWithTransform = false;
        child.GetInitialModule().startSpeed.scalar = 1.0f;
        child.GetInitialModule().startLifetime.scalar = 10.0f;
        child.GetInitialModule().maxNumParticles = 100000;
        return child;
    }
};

TEST_F(SubEmitterTest, BirthSubEmittersRunOnlyWithinTheirDelayAndDuration)
{
    ParticleSystem& parent = MakeParent(2.0f, Vector3f(0, 0, 0));
    ParticleSystem& child = MakeChild();
    child.GetMainSettings().startDelay = 0.5f;
    child.GetMainSettings().lengthInSec = 1.0f;
    child.GetMainSettings().looping = false;
    child.GetEmissionModule().GetRate().scalar = 100.0f;
    // The first birth reference is empty: the second becomes birth sub-emitter 0.
    parent.GetSubModule().emitters[SubModule::kBirth][1] = PPtr<ParticleSystem>(&child);
    EXPECT_EQ(parent.GetSubModule().GetSubEmitterCount(SubModule::kBirth), 1);
    std::vector<size_t> counts;
    for (int frame = 0; frame < 19; ++frame)
    {
        parent.UpdateSynchronous(0.1f, 0, false, 0);
        child.UpdateSynchronous(0.0f, 0, false, 0);
        counts.push_back(child.GetParticleCount());
    }
    EXPECT_TRUE(child.GetState().isSubEmitter);
    EXPECT_TRUE(child.GetState().stopEmitting) << "it never emits on its own";
    EXPECT_EQ(counts[3], 0u) << "age 0.4: before the delay";
    EXPECT_GT(counts[7], counts[5]) << "emitting between ages 0.5 and 1.5";
    EXPECT_NEAR(float(counts[16]), 100.0f, 3.0f) << "one second at 100 per second";
    EXPECT_EQ(counts[16], counts[18]) << "nothing after age 1.5";
}

TEST_F(SubEmitterTest, AParticleBornWithinAStepFeedsItsBirthSubEmitterForItsPartOfTheStep)
{
    ParticleSystem& parent = MakeSystem();
    parent.GetShapeModule().SetEnabled(false);
    parent.GetInitialModule().startLifetime.scalar = 10.0f;
    parent.GetMainSettings().moveWithTransform = false;
    // Three particles from the rate in a step of 0.02, spread over it.
    parent.GetEmissionModule().GetRate().scalar = 150.0f;
    parent.GetSubModule().SetEnabled(true);
    ParticleSystem& child = MakeChild();
    child.GetEmissionModule().GetRate().scalar = 1000.0f;
    parent.GetSubModule().emitters[SubModule::kBirth][0] = PPtr<ParticleSystem>(&child);
    parent.Play();
    parent.UpdateSynchronous(0.02f, 0, false, 0);
    const ParticleArrays& p = parent.GetParticles();
    ASSERT_EQ(p.GetCount(), 3u);
    float ages = 0.0f;
    for (size_t i = 0; i < p.GetCount(); ++i)
        ages += p.startLifetime[i] - p.lifetime[i];
    ASSERT_GT(ages, 0.01f);
    child.UpdateSynchronous(0.0f, 0, false, 0);
    // Each newborn emits over its own age; each may leave a fraction of a particle behind.
    EXPECT_NEAR(float(child.GetParticleCount()), 1000.0f * ages, 3.0f);
}

TEST_F(SubEmitterTest, ADyingParticleFiresItsDeathBurstWhereItWasAlongItsMotion)
{
    ParticleSystem& parent = MakeParent(0.05f, Vector3f(2, 0, 0));
    ParticleSystem& child = MakeChild();
    child.GetEmissionModule().GetRate().scalar = 0.0f;
    child.GetEmissionModule().SetBurstCount(1);
    child.GetEmissionModule().SetBurst(0, 0.0f, 10);
    parent.GetSubModule().emitters[SubModule::kDeath][0] = PPtr<ParticleSystem>(&child);
    parent.GetSubModule().emitters[SubModule::kCollision][1] = PPtr<ParticleSystem>(&child);
    EXPECT_EQ(parent.GetSubModule().GetSubEmitterCount(SubModule::kCollision), 1);
    for (int frame = 0; frame < 3 && parent.GetParticleCount() > 0; ++frame)
        parent.UpdateSynchronous(0.02f, 0, false, 0);
    ASSERT_EQ(parent.GetParticleCount(), 0u);
    // Emitted into the staged store mid-update; merged by the child's next update.
    child.UpdateSynchronous(0.0f, 0, false, 0);
    ASSERT_EQ(child.GetParticleCount(), 10u);
    const ParticleArrays& p = child.GetParticles();
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_NEAR(p.position[i].x, 0.08f, 0.05f) << i;
        EXPECT_NEAR(p.velocity[i].x, 1.0f, 1e-4f) << "the child's +z follows the parent particle";
        EXPECT_NEAR(p.velocity[i].y, 0.0f, 1e-4f);
        EXPECT_NEAR(p.velocity[i].z, 0.0f, 1e-4f);
    }
}

TEST_F(SubEmitterTest, ALocalSpaceSubEmitterGetsPositionsInItsOwnFrame)
{
    ParticleSystem& parent = MakeParent(0.01f, Vector3f(0, 0, 1));
    parent.GetParticles().position[0] = Vector3f(5, 0, 0);
    ParticleSystem& child = MakeChild();
    child.GetMainSettings().moveWithTransform = true;
    child.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(3, 0, 0));
    child.GetEmissionModule().GetRate().scalar = 0.0f;
    child.GetEmissionModule().SetBurstCount(1);
    child.GetEmissionModule().SetBurst(0, 0.0f, 1);
    child.UpdateSynchronous(0.0f, 0, false, 0);
    parent.GetSubModule().emitters[SubModule::kDeath][0] = PPtr<ParticleSystem>(&child);
    parent.UpdateSynchronous(0.02f, 0, false, 0);
    child.UpdateSynchronous(0.0f, 0, false, 0);
    ASSERT_EQ(child.GetParticleCount(), 1u);
    EXPECT_NEAR(child.GetParticles().position[0].x, 2.0f, 1e-3f);
}

TEST_F(SubEmitterTest, AThreadedUpdateQueuesItsEventsAndTheFinishEmitsThem)
{
    playertest::ScriptedClockScope clock(0.0);
    TimeManager& time = GetTimeManager();
    time.ResetClocks(TimeManager::kResetPlaying);
    ParticleSystem& parent = MakeParent(0.01f, Vector3f(0, 1, 0));
    ParticleSystem& child = MakeChild();
    child.GetEmissionModule().GetRate().scalar = 0.0f;
    child.GetEmissionModule().SetBurstCount(1);
    child.GetEmissionModule().SetBurst(0, 0.0f, 4);
    parent.GetSubModule().emitters[SubModule::kDeath][0] = PPtr<ParticleSystem>(&child);
    // A system naming itself is not its own sub-emitter.
    parent.GetSubModule().emitters[SubModule::kDeath][1] = PPtr<ParticleSystem>(&parent);
    clock.Advance(0.02);
    time.Update();
    ParticleSystem::BeginUpdateAll();
    ParticleSystem::SyncJobs();
    EXPECT_EQ(parent.GetParticleCount(), 0u);
    EXPECT_EQ(child.GetParticleCount(), 4u) << "emitted on the main thread when the frame finished";
    EXPECT_TRUE(child.IsInUpdateList());
    EXPECT_TRUE(parent.GetSubEmitterState().queue.empty());
    ParticleSystem::EndUpdateAll();
}

TEST_F(SubEmitterTest, QueuedEventsAgeWithTheParentsLaterStepsAndTheirParticlesCatchUp)
{
    playertest::ScriptedClockScope clock(0.0);
    TimeManager& time = GetTimeManager();
    time.ResetClocks(TimeManager::kResetPlaying);
    ParticleSystem& parent = MakeParent(0.01f, Vector3f(0, 1, 0));
    ParticleSystem& child = MakeChild();
    child.GetEmissionModule().GetRate().scalar = 0.0f;
    child.GetEmissionModule().SetBurstCount(1);
    child.GetEmissionModule().SetBurst(0, 0.0f, 2);
    parent.GetSubModule().emitters[SubModule::kDeath][0] = PPtr<ParticleSystem>(&child);
    // A frame of 0.02 at speed 5: four steps of 0.025, the particle dies in the first and
    // three more follow.
    parent.GetMainSettings().speed = 5.0f;
    clock.Advance(0.02);
    time.Update();
    ParticleSystem::BeginUpdateAll();
    ParticleSystem::SyncJobs();
    ASSERT_EQ(child.GetParticleCount(), 2u);
    // 0.075 late: three fixed steps of 0.02 at speed 1 along the parent's motion.
    const float fixed = float(time.GetFixedDeltaTime());
    const float steps = std::floor(0.075f / fixed + 1e-4f);
    EXPECT_NEAR(child.GetParticles().position[0].y, steps * fixed, 1e-4f);
    EXPECT_NEAR(child.GetParticles().position[1].y, steps * fixed, 1e-4f);
    ParticleSystem::EndUpdateAll();
}
} // namespace

namespace
{
TEST_F(SubEmitterTest, ALoopOfSubEmittersAddsEachLifetimeOnceAndIsNotFollowedAgain)
{
    ParticleSystem& parent = MakeParent(2.0f, Vector3f(0, 0, 0));
    ParticleSystem& child = MakeChild();
    ParticleSystem& grandchild = MakeChild();
    child.GetInitialModule().startLifetime.scalar = 3.0f;
    grandchild.GetInitialModule().startLifetime.scalar = 4.0f;
    parent.GetSubModule().emitters[SubModule::kDeath][0] = PPtr<ParticleSystem>(&child);
    child.GetSubModule().emitters[SubModule::kBirth][1] = PPtr<ParticleSystem>(&grandchild);
    // Back to the first system: counted once more, then the chain ends.
    grandchild.GetSubModule().emitters[SubModule::kCollision][0] = PPtr<ParticleSystem>(&parent);
    EXPECT_FLOAT_EQ(parent.GetMaxSubEmitterLifetime(2.0f), 2.0f + 3.0f + 4.0f + 2.0f);
    EXPECT_FLOAT_EQ(grandchild.GetMaxSubEmitterLifetime(0.0f), 2.0f + 3.0f + 4.0f);
    // A simulation to a time reaches back as far as the chain's particles live.
    float simulationTime = 0.0f;
    ASSERT_TRUE(parent.ComputeSimulationStart(simulationTime, 20.01f));
    EXPECT_NEAR(simulationTime, 0.01f + 11.0f, 2e-3f);
}
} // namespace
