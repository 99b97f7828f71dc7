#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include "tests/TestSupport/LogCapture.h"
#include "ParticleSystemTestSupport.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/IPhysics.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRenderArrays.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/Serialize/TransferUtility.h"

namespace
{
// Emission off, one shot of particles: what the core does to each particle alone.
void SilenceEmission(ParticleSystem& system)
{
    system.GetEmissionModule().GetRate().scalar = 0.0f;
}

template <class T> bool SameBytes(const dynamic_array<T>& a, const dynamic_array<T>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}
} // namespace

using ParticleSystemTest = ParticleSystemFixture;

TEST(ParticleSystemStep, SubStepsAreEqualAndAtMostThirtyMilliseconds)
{
    EXPECT_FLOAT_EQ(0.025f, ParticleSystem::ComputeSubStep(0, 0.1f));
    EXPECT_FLOAT_EQ(0.03f, ParticleSystem::ComputeSubStep(0, 0.03f));
    EXPECT_FLOAT_EQ(0.02f, ParticleSystem::ComputeSubStep(0, 0.04f / 2.0f));
    EXPECT_FLOAT_EQ(0.1f / 4.0f, ParticleSystem::ComputeSubStep(0, 0.1f));
}

TEST_F(ParticleSystemTest, StoredSettingsAreClampedAfterLoad)
{
    struct Case
    {
        float lengthInSec, startDelay, speed, rate, burstTime;
        float wantLength;
    };
    const Case cases[] = {
        {0.0f, -1.0f, -2.0f, -3.0f, -1.0f, 0.1f},
        {1e9f, 0.5f, 1.5f, 4.0f, 2.0f, 100000.0f},
    };
    for (const Case& c : cases)
    {
        ParticleSystem& source = MakeSystem();
        // Written as they stand: the write pass clamps after writing.
        source.GetMainSettings().lengthInSec = c.lengthInSec;
        source.GetMainSettings().startDelay = c.startDelay;
        source.GetMainSettings().speed = c.speed;
        source.GetEmissionModule().GetRate().scalar = c.rate;
        source.GetEmissionModule().SetBurstCount(1);
        source.GetEmissionModule().SetBurst(0, c.burstTime, 5);
        dynamic_array<uint8_t> data(kMemTempAlloc);
        WriteObjectToVector(source, data);
        ParticleSystem& read = MakeSystem();
        ASSERT_TRUE(ReadObjectFromVector(read, data));
        EXPECT_FLOAT_EQ(c.wantLength, read.GetMainSettings().lengthInSec);
        EXPECT_EQ(std::max(0.0f, c.startDelay), read.GetMainSettings().startDelay);
        EXPECT_EQ(std::max(0.0f, c.speed), read.GetMainSettings().speed);
        EXPECT_EQ(std::max(0.0f, c.rate), read.GetEmissionModule().GetRate().scalar);
        EXPECT_EQ(std::max(0.0f, c.burstTime), read.GetEmissionModule().GetBurstTime(0));
        EXPECT_EQ(5, read.GetEmissionModule().GetBurstParticleCount(0));
    }
}

TEST_F(ParticleSystemTest, ReadCurvesTakeTheirFastFormWithTheRepairedScalar)
{
    ParticleSystem& source = MakeSystem();
    const KeyframeTpl<float> ramp[2] = {KeyframeTpl<float>(0, 1, 1, 1), KeyframeTpl<float>(1, 2, 1, 1)};
    MinMaxCurve& lifetime = source.GetInitialModule().startLifetime;
    lifetime.minMaxState = kMMCCurve;
    lifetime.maxCurve.Assign(ramp, ramp + 2);
    lifetime.scalar = 0.01f; // raised to 0.05 after the read
    MinMaxCurve& rate = source.GetEmissionModule().GetRate();
    rate.minMaxState = kMMCCurve;
    rate.maxCurve.Assign(ramp, ramp + 2);
    rate.scalar = -3.0f; // raised to 0
    const KeyframeTpl<float> four[4] = {KeyframeTpl<float>(0, 1, 0, 0), KeyframeTpl<float>(0.3f, 2, 0, 0),
                                        KeyframeTpl<float>(0.6f, 1, 0, 0), KeyframeTpl<float>(1, 2, 0, 0)};
    MinMaxCurve& size = source.GetInitialModule().startSize;
    size.minMaxState = kMMCCurve;
    size.maxCurve.Assign(four, four + 4);
    dynamic_array<uint8_t> data(kMemTempAlloc);
    WriteObjectToVector(source, data);
    ParticleSystem& read = MakeSystem();
    ASSERT_TRUE(ReadObjectFromVector(read, data));
    const MinMaxCurve& readLifetime = read.GetInitialModule().startLifetime;
    EXPECT_TRUE(readLifetime.isOptimized);
    EXPECT_NEAR(0.05f * readLifetime.maxCurve.EvaluateWithoutCache(0.5f), readLifetime.Evaluate(0.5f, 0.3f), 1e-6f);
    EXPECT_TRUE(read.GetEmissionModule().GetRate().isOptimized);
    EXPECT_EQ(0.0f, read.GetEmissionModule().GetRate().Evaluate(0.5f, 0.3f));
    const MinMaxCurve& readSize = read.GetInitialModule().startSize;
    EXPECT_FALSE(readSize.isOptimized) << "four keys evaluate through the key curve";
    EXPECT_NEAR(readSize.maxCurve.EvaluateWithoutCache(0.45f), readSize.Evaluate(0.45f, 0.3f), 1e-6f);
}

TEST_F(ParticleSystemTest, SheetAndSpeedModulesAreRepairedAfterLoad)
{
    ParticleSystem& source = MakeSystem();
    UVModule& uv = source.GetUVModule();
    uv.cycles = 2.7f;
    uv.tilesY = 0;
    uv.rowIndex = 5;
    source.GetColorBySpeedModule().range = Vector2f(5, 5);
    source.GetRotationBySpeedModule().range = Vector2f(5, 5);
    source.GetSizeModule().SetEnabled(true);
    source.GetSizeModule().curve.scalar = 0.25f;
    dynamic_array<uint8_t> data(kMemTempAlloc);
    WriteObjectToVector(source, data);
    ParticleSystem& read = MakeSystem();
    ASSERT_TRUE(ReadObjectFromVector(read, data));
    EXPECT_EQ(2.0f, read.GetUVModule().cycles);
    EXPECT_EQ(1, read.GetUVModule().tilesY);
    EXPECT_EQ(0, read.GetUVModule().rowIndex) << "one row left";
    EXPECT_FLOAT_EQ(4.999f, read.GetColorBySpeedModule().range.x);
    EXPECT_FLOAT_EQ(5.001f, read.GetRotationBySpeedModule().range.y);
    EXPECT_TRUE(read.GetSizeModule().GetEnabled());
    EXPECT_EQ(0.25f, read.GetSizeModule().curve.scalar);
}

TEST_F(ParticleSystemTest, RotationModulesTurnParticlesByTheirSummedSpeed)
{
    ParticleSystem& system = MakeSystem();
    SilenceEmission(system);
    system.GetShapeModule().SetEnabled(false);
    system.GetInitialModule().startLifetime.scalar = 10.0f;
    system.GetInitialModule().startRotation.scalar = 0.0f;
    system.GetRotationModule().SetEnabled(true);
    system.GetRotationBySpeedModule().SetEnabled(true);
    system.GetRotationBySpeedModule().curve.scalar = 2.0f;
    system.Emit(1);
    RunFrames(system, 10, 0.02f);
    ASSERT_EQ(1u, system.GetParticleCount());
    EXPECT_NEAR(system.GetParticles().rotation[0], 3.0f * 0.2f, 1e-4f);
}

TEST_F(ParticleSystemTest, InitialModuleClampsAfterLoad)
{
    ParticleSystem& source = MakeSystem();
    source.GetInitialModule().startLifetime.scalar = 0.0f;
    source.GetInitialModule().startSize.scalar = -2.0f;
    source.GetInitialModule().maxNumParticles = -5;
    dynamic_array<uint8_t> data(kMemTempAlloc);
    WriteObjectToVector(source, data);
    ParticleSystem& read = MakeSystem();
    ASSERT_TRUE(ReadObjectFromVector(read, data));
    EXPECT_FLOAT_EQ(0.05f, read.GetInitialModule().startLifetime.scalar);
    EXPECT_EQ(0.0f, read.GetInitialModule().startSize.scalar);
    EXPECT_EQ(0, read.GetInitialModule().maxNumParticles);
}

TEST_F(ParticleSystemTest, EmitOnAStoppedSystemPutsParticlesAtTheEmitter)
{
    ParticleSystem& local = MakeSystem();
    ParticleSystem& world = MakeSystem();
    world.GetMainSettings().moveWithTransform = false;
    local.GetShapeModule().SetEnabled(false);
    world.GetShapeModule().SetEnabled(false);
    world.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(1, 2, 3));
    for (ParticleSystem* system : {&local, &world})
    {
        ASSERT_FALSE(system->IsPlaying());
        system->Emit(5);
        ASSERT_EQ(5u, system->GetParticleCount());
        EXPECT_TRUE(system->IsPlaying());
        EXPECT_TRUE(system->GetState().stopEmitting) << "emitting by hand does not start the rate";
        const Vector3f at = system == &world ? Vector3f(1, 2, 3) : Vector3f(0, 0, 0);
        for (size_t i = 0; i < 5; ++i)
        {
            EXPECT_NEAR(at.x, system->GetParticles().position[i].x, 1e-6f);
            EXPECT_NEAR(at.y, system->GetParticles().position[i].y, 1e-6f);
            EXPECT_NEAR(at.z, system->GetParticles().position[i].z, 1e-6f);
        }
    }
    local.Emit(0);
    local.Emit(-3);
    EXPECT_EQ(5u, local.GetParticleCount());
}

TEST_F(ParticleSystemTest, ParticlesMoveAlongTheEmitterAxisByTheirAge)
{
    ParticleSystem& system = MakeSystem();
    ShapeModule& box = system.GetShapeModule();
    box.type = ShapeModule::kBoxVolume;
    box.boxX = box.boxY = box.boxZ = 0.0f;
    system.GetInitialModule().startSpeed.scalar = 2.0f;
    system.GetInitialModule().startLifetime.scalar = 1.0f;
    system.GetEmissionModule().GetRate().scalar = 10.0f;
    system.Play();
    RunFrames(system, 50, 0.02f);
    const ParticleArrays& p = system.GetParticles();
    EXPECT_NEAR(10.0, double(p.GetCount()), 1.0);
    for (size_t i = 0; i < p.GetCount(); ++i)
    {
        const float age = p.startLifetime[i] - p.lifetime[i];
        EXPECT_NEAR(0.0f, p.position[i].x, 1e-4f);
        EXPECT_NEAR(0.0f, p.position[i].y, 1e-4f);
        EXPECT_NEAR(2.0f * age, p.position[i].z, 1e-4f) << i;
    }
}

TEST_F(ParticleSystemTest, GravityModifierAddsGravityEachStep)
{
    LogCapture log; // the missing-physics warning, once per process
    ParticleSystem& system = MakeSystem();
    SilenceEmission(system);
    system.GetInitialModule().gravityModifier = 1.0f;
    system.GetInitialModule().startSpeed.scalar = 0.0f;
    system.Emit(3);
    system.UpdateSynchronous(0.02f, 0, false, 0);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(0.0f, system.GetParticles().velocity[i].x, 1e-6f);
        EXPECT_NEAR(-0.1962f, system.GetParticles().velocity[i].y, 1e-5f);
    }
}

namespace
{
// A physics module with the scene's own gravity and nothing else.
struct GravityOnlyPhysics : IPhysics
{
    Vector3f gravity;
    explicit GravityOnlyPhysics(const Vector3f& g) : gravity(g) {}
    Vector3f GetGravity() override { return gravity; }
    KitMesh* CreateKitMeshFromMesh(Mesh&, bool, const Matrix4x4f&, int) override { return nullptr; }
    void ReleaseTriangleMesh(KitMesh*) override {}
    void ReleaseConvexMesh(KitMesh*) override {}
};
} // namespace

TEST_F(ParticleSystemTest, GravityComesFromThePhysicsModuleScaledByTheModifier)
{
    GravityOnlyPhysics physics(Vector3f(1.0f, 0.0f, -4.0f));
    IPhysics* previous = GetPhysicsInterface();
    SetPhysicsInterface(&physics);
    ParticleSystem& system = MakeSystem();
    SilenceEmission(system);
    system.GetInitialModule().gravityModifier = 0.5f;
    system.GetInitialModule().startSpeed.scalar = 0.0f;
    system.Emit(2);
    system.UpdateSynchronous(0.02f, 0, false, 0);
    SetPhysicsInterface(previous);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(0.01f, system.GetParticles().velocity[i].x, 1e-6f);
        EXPECT_NEAR(0.0f, system.GetParticles().velocity[i].y, 1e-6f);
        EXPECT_NEAR(-0.04f, system.GetParticles().velocity[i].z, 1e-6f);
    }
}

TEST_F(ParticleSystemTest, BoundsOfOneParticleGrowBySizeMargin)
{
    ParticleSystem& system = MakeSystem();
    // Measured from the particles: the closed form does not hold for this system.
    system.GetStateForChange().invalidateProcedural = true;
    system.UpdateBounds();
    EXPECT_EQ(0.0f, system.GetState().boundsMin.x);
    EXPECT_EQ(0.0f, system.GetState().boundsMax.z);
    system.Emit(1);
    system.GetParticles().position[0] = Vector3f(1, 2, 3);
    system.UpdateBounds();
    const Vector3f lo = system.GetState().boundsMin, hi = system.GetState().boundsMax;
    EXPECT_NEAR(0.29f, lo.x, 1e-5f);
    EXPECT_NEAR(1.29f, lo.y, 1e-5f);
    EXPECT_NEAR(2.29f, lo.z, 1e-5f);
    EXPECT_NEAR(1.71f, hi.x, 1e-5f);
    EXPECT_NEAR(2.71f, hi.y, 1e-5f);
    EXPECT_NEAR(3.71f, hi.z, 1e-5f);
}

TEST_F(ParticleSystemTest, ClosedFormBoundsReachAsFarAsAnyParticleCan)
{
    ParticleSystem& system = MakeSystem();
    InitialModule& initial = system.GetInitialModule();
    initial.startLifetime.scalar = 2.0f;
    initial.startSpeed.scalar = 3.0f;
    initial.startSize.scalar = 1.0f;
    system.GetShapeModule().SetEnabled(false);
    system.Emit(1);
    // Wherever the particle is now: the box is the reach over the longest lifetime.
    system.GetParticles().position[0] = Vector3f(0.5f, 0.5f, 0.5f);
    struct Row
    {
        const char* what;
        float gravity;
        bool velocity;
        bool size;
        Vector3f lo, hi;
        bool force = false;
        bool box = false;
    };
    // Margin 0.71 (start size 1), halved by a size curve whose largest value is 0.5.
    const Row rows[] = {
        {"speed only", 0.0f, false, false, Vector3f(-0.71f, -0.71f, -0.71f), Vector3f(0.71f, 0.71f, 6.71f)},
        {"gravity pulls y down by g t^2 / 2", 1.0f, false, false, Vector3f(-0.71f, -0.71f - 19.62f, -0.71f),
         Vector3f(0.71f, 0.71f, 6.71f)},
        // The integral's range is taken up to the last piece's end, 1.01: 2 x 1.01 x 2.
        {"velocity 2 along x adds about 4", 0.0f, true, false, Vector3f(-0.71f, -0.71f, -0.71f),
         Vector3f(4.75f, 0.71f, 6.71f)},
        {"size curve halves the margin", 0.0f, false, true, Vector3f(-0.355f, -0.355f, -0.355f),
         Vector3f(0.355f, 0.355f, 6.355f)},
        // The double integral of 2, sampled up to t = 1, times the lifetime squared.
        {"force 2 along x adds 4", 0.0f, false, false, Vector3f(-0.71f, -0.71f, -0.71f),
         Vector3f(4.71f, 0.71f, 6.71f), true},
        // A box of 1 x 2 x 3 emitting along z: its half sizes, and 6 further along z from its far face.
        {"box shape", 0.0f, false, false, Vector3f(-1.21f, -1.71f, -2.21f), Vector3f(1.21f, 1.71f, 8.21f), false,
         true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        initial.gravityModifier = row.gravity;
        VelocityModule& velocity = system.GetVelocityModule();
        velocity.SetEnabled(row.velocity);
        velocity.x.scalar = 2.0f;
        velocity.y.scalar = 0.0f;
        velocity.z.scalar = 0.0f;
        system.GetSizeModule().SetEnabled(row.size);
        system.GetSizeModule().curve.scalar = 0.5f;
        ForceModule& force = system.GetForceModule();
        force.SetEnabled(row.force);
        force.x.scalar = 2.0f;
        force.y.scalar = 0.0f;
        force.z.scalar = 0.0f;
        ShapeModule& shape = system.GetShapeModule();
        shape.SetEnabled(row.box);
        shape.type = ShapeModule::kBoxVolume;
        shape.boxX = 1.0f;
        shape.boxY = 2.0f;
        shape.boxZ = 3.0f;
        ASSERT_TRUE(system.CanUseProcedural());
        system.UpdateBounds();
        const Vector3f lo = system.GetState().boundsMin, hi = system.GetState().boundsMax;
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_NEAR(row.lo[k], lo[k], 1e-3f) << "axis " << k;
            EXPECT_NEAR(row.hi[k], hi[k], 1e-3f) << "axis " << k;
        }
    }
}

TEST_F(ParticleSystemTest, SameSeedGivesBitIdenticalParticles)
{
    auto run = [this](uint32_t seed) {
        ParticleSystem& system = MakeSystem(seed);
        system.GetEmissionModule().GetRate().scalar = 30.0f;
        system.GetInitialModule().startLifetime.minMaxState = kMMCTwoConstants;
        MinMaxCurve::InitConstantCurve(system.GetInitialModule().startLifetime.minCurve, 0.5f);
        MinMaxCurve::InitConstantCurve(system.GetInitialModule().startLifetime.maxCurve, 3.0f);
        system.GetInitialModule().startSpeed.minMaxState = kMMCTwoConstants;
        MinMaxCurve::InitConstantCurve(system.GetInitialModule().startSpeed.minCurve, 1.0f);
        MinMaxCurve::InitConstantCurve(system.GetInitialModule().startSpeed.maxCurve, 4.0f);
        system.GetInitialModule().gravityModifier = 0.0f;
        system.Play();
        RunFrames(system, 100, 0.02f);
        return &system;
    };
    const ParticleSystem* a = run(1234);
    const ParticleSystem* b = run(1234);
    const ParticleSystem* c = run(99);
    ASSERT_GT(a->GetParticleCount(), 10u);
    const ParticleArrays& pa = a->GetParticles();
    const ParticleArrays& pb = b->GetParticles();
    EXPECT_TRUE(SameBytes(pa.position, pb.position));
    EXPECT_TRUE(SameBytes(pa.velocity, pb.velocity));
    EXPECT_TRUE(SameBytes(pa.lifetime, pb.lifetime));
    EXPECT_TRUE(SameBytes(pa.randomSeed, pb.randomSeed));
    EXPECT_FALSE(SameBytes(pa.randomSeed, c->GetParticles().randomSeed)) << "another seed, other particles";
}

TEST_F(ParticleSystemTest, SimulateWithRestartLandsInTheCycle)
{
    ParticleSystem& system = MakeSystem();
    system.GetInitialModule().startLifetime.scalar = 5.0f;
    system.Simulate(12.0f, true);
    EXPECT_NEAR(2.0f, system.GetState().time, 0.03f);
    EXPECT_FALSE(system.IsPlaying()) << "a simulated system is paused";
    EXPECT_TRUE(system.IsPaused());
    EXPECT_FALSE(system.IsInUpdateList());
    EXPECT_NEAR(5.0, double(system.GetParticleCount()), 1.0) << "one per second over the 5 s lifetime";
}

TEST_F(ParticleSystemTest, ParticleLimitConsumesTheEmission)
{
    ParticleSystem& system = MakeSystem();
    system.GetInitialModule().maxNumParticles = 10;
    system.GetEmissionModule().GetRate().scalar = 0.0f;
    system.Emit(10);
    system.Emit(5);
    EXPECT_EQ(10u, system.GetParticleCount());
}

TEST_F(ParticleSystemTest, DeadParticlesAreSwappedWithTheLast)
{
    ParticleSystem& system = MakeSystem();
    SilenceEmission(system);
    system.GetInitialModule().startSpeed.scalar = 0.0f;
    system.Emit(3);
    ParticleArrays& p = system.GetParticles();
    p.lifetime[0] = 0.001f;
    p.lifetime[1] = 5.0f;
    p.lifetime[2] = 4.0f;
    const uint32_t lastSeed = p.randomSeed[2];
    system.UpdateSynchronous(0.02f, 0, false, 0);
    ASSERT_EQ(2u, p.GetCount());
    EXPECT_EQ(lastSeed, p.randomSeed[0]);
    EXPECT_NEAR(4.0f - 0.02f, p.lifetime[0], 1e-6f);
}

TEST_F(ParticleSystemTest, ADeadParticleSwappedIntoAFreedSlotDiesTooAndTheLivingAgeOnce)
{
    ParticleSystem& system = MakeSystem();
    SilenceEmission(system);
    system.GetInitialModule().startSpeed.scalar = 0.0f;
    system.Emit(5);
    ParticleArrays& p = system.GetParticles();
    const float lifetimes[5] = {0.001f, 5.0f, 0.001f, 4.0f, 0.001f};
    uint32_t seeds[5];
    for (int i = 0; i < 5; ++i)
    {
        p.lifetime[i] = lifetimes[i];
        seeds[i] = p.randomSeed[i];
    }
    system.UpdateSynchronous(0.02f, 0, false, 0);
    // Slot 0 takes the dead last one, then the one with 4 s; the dead one at 2 is then last.
    ASSERT_EQ(2u, p.GetCount());
    EXPECT_EQ(seeds[3], p.randomSeed[0]);
    EXPECT_EQ(seeds[1], p.randomSeed[1]);
    EXPECT_EQ(4.0f - 0.02f, p.lifetime[0]);
    EXPECT_EQ(5.0f - 0.02f, p.lifetime[1]);
}

TEST_F(ParticleSystemTest, AConstantVelocityOverLifetimeIsTheStepsAnimatedVelocity)
{
    ParticleSystem& system = MakeSystem();
    SilenceEmission(system);
    system.GetInitialModule().startSpeed.scalar = 0.0f;
    VelocityModule& velocity = system.GetVelocityModule();
    velocity.SetEnabled(true);
    velocity.x.scalar = 1.5f;
    velocity.y.scalar = -0.0f;
    velocity.z.scalar = 2.25f;
    system.Emit(7);
    ParticleArrays& p = system.GetParticles();
    std::vector<float> startZ(p.GetCount());
    for (size_t i = 0; i < p.GetCount(); ++i)
        startZ[i] = p.position[i].z;
    system.UpdateSynchronous(0.02f, 0, false, 0);
    ASSERT_EQ(7u, p.GetCount());
    for (size_t i = 0; i < p.GetCount(); ++i)
    {
        EXPECT_EQ(1.5f, p.animatedVelocity[i].x);
        // Accumulated onto a zeroed value, as every module does: -0 lands as +0.
        EXPECT_FALSE(std::signbit(p.animatedVelocity[i].y));
        EXPECT_EQ(2.25f, p.animatedVelocity[i].z);
        EXPECT_FLOAT_EQ(startZ[i] + 2.25f * 0.02f, p.position[i].z);
    }
    velocity.SetEnabled(false);
    system.UpdateSynchronous(0.02f, 0, false, 0);
    for (size_t i = 0; i < p.GetCount(); ++i)
        EXPECT_EQ(0.0f, p.animatedVelocity[i].x) << "the next step starts from zero again";
}

TEST_F(ParticleSystemTest, NegativeSpeedSimulatesNothing)
{
    ParticleSystem& system = MakeSystem();
    system.GetMainSettings().speed = -1.0f;
    system.Play();
    RunFrames(system, 10, 0.02f);
    EXPECT_EQ(0u, system.GetParticleCount());
    EXPECT_EQ(0.0f, system.GetState().time);
}

TEST_F(ParticleSystemTest, StartDelayHoldsTheFirstSteps)
{
    ParticleSystem& system = MakeSystem();
    system.GetMainSettings().startDelay = 0.1f;
    system.GetEmissionModule().GetRate().scalar = 100.0f;
    system.Play();
    RunFrames(system, 4, 0.02f);
    EXPECT_EQ(0u, system.GetParticleCount());
    RunFrames(system, 2, 0.02f);
    EXPECT_GT(system.GetParticleCount(), 0u);
    EXPECT_NEAR(0.02f, system.GetState().time, 1e-5f);
}

TEST_F(ParticleSystemTest, NonLoopingCycleStopsEmittingAndLeavesTheListWhenEmpty)
{
    ParticleSystem& system = MakeSystem();
    system.GetMainSettings().looping = false;
    system.GetMainSettings().lengthInSec = 0.2f;
    system.GetInitialModule().startLifetime.scalar = 0.1f;
    system.GetEmissionModule().GetRate().scalar = 50.0f;
    system.Play();
    RunFrames(system, 11, 0.02f);
    EXPECT_TRUE(system.GetState().stopEmitting);
    EXPECT_FLOAT_EQ(0.2f, system.GetState().time);
    RunFrames(system, 10, 0.02f);
    EXPECT_EQ(0u, system.GetParticleCount());
    EXPECT_TRUE(system.IsInUpdateList());
    ParticleSystem::EndUpdateAll();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsInUpdateList());
}

TEST_F(ParticleSystemTest, RemovingFromTheMiddleMovesTheLastSystem)
{
    ParticleSystem& a = MakeSystem();
    ParticleSystem& b = MakeSystem();
    ParticleSystem& c = MakeSystem();
    a.Play();
    b.Play();
    c.Play();
    ASSERT_EQ(1, b.GetUpdateListIndex());
    b.GetGameObject().SetActive(false);
    EXPECT_EQ(-1, b.GetUpdateListIndex());
    EXPECT_EQ(1, c.GetUpdateListIndex());
    EXPECT_EQ(&c, GetParticleSystemManagerPtr()->updateList[1]);
    EXPECT_EQ(2u, GetParticleSystemManagerPtr()->updateList.size());
}

TEST_F(ParticleSystemTest, ClearEmptiesAndAStoppedSystemLeavesTheList)
{
    ParticleSystem& system = MakeSystem();
    system.GetEmissionModule().GetRate().scalar = 50.0f;
    system.Play();
    RunFrames(system, 20, 0.02f);
    ASSERT_GT(system.GetParticleCount(), 0u);
    system.Clear();
    EXPECT_EQ(0u, system.GetParticleCount());
    EXPECT_TRUE(system.IsInUpdateList()) << "still emitting";
    system.Stop();
    system.Clear();
    EXPECT_FALSE(system.IsInUpdateList());
    EXPECT_FALSE(system.IsPlaying());
}

// Writes the fuzz seeds when asked: ORVEX_WRITE_PARTICLE_SEEDS names the corpus folder. The
// first byte picks the read pass (see the fuzz target).
TEST_F(ParticleSystemTest, WritesFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("ORVEX_WRITE_PARTICLE_SEEDS");
    if (folder == nullptr)
        GTEST_SKIP() << "seeds are written on request";
    ParticleSystem& plain = MakeSystem();
    ParticleSystem& busy = MakeSystem();
    busy.GetEmissionModule().SetBurstCount(2);
    busy.GetEmissionModule().SetBurst(1, 0.5f, 12);
    busy.GetShapeModule().type = ShapeModule::kSphereVolume;
    busy.GetInitialModule().startLifetime.minMaxState = kMMCTwoCurves;
    ParticleSystem& sheet = MakeSystem();
    sheet.GetUVModule().SetEnabled(true);
    sheet.GetUVModule().tilesX = 4;
    sheet.GetUVModule().tilesY = 2;
    sheet.GetUVModule().animationType = UVModule::kSingleRow;
    sheet.GetColorModule().SetEnabled(true);
    sheet.GetColorModule().gradient.minMaxState = kMMGTwoColors;
    sheet.GetSizeBySpeedModule().SetEnabled(true);
    sheet.GetSizeBySpeedModule().curve.minMaxState = kMMCTwoConstants;
    sheet.GetRotationModule().SetEnabled(true);
    sheet.GetCollisionModule().SetEnabled(true);
    sheet.GetCollisionModule().type = CollisionModule::kWorld;
    sheet.GetCollisionModule().quality = 1;
    sheet.GetCollisionModule().collisionMessages = true;
    // Renderers are stored free-standing: bit 2 of the first byte picks the class.
    Object* renderer = Object::Produce(ClassID(ParticleSystemRenderer), 0, kMemBaseObject, ObjectCreationMode::Default);
    renderer->Reset();
    static_cast<ParticleSystemRenderer*>(renderer)->GetSettingsForChange().renderMode = kParticleRenderStretch;
    static_cast<ParticleSystemRenderer*>(renderer)->GetSettingsForChange().sortMode = kParticleSortDistance;
    const struct
    {
        const char* name;
        Object* object;
        uint8_t classBit;
    } seeds[] = {{"default", &plain, 0},
                 {"bursts-sphere", &busy, 0},
                 {"sheet-colour-size", &sheet, 0},
                 {"renderer-stretch", renderer, 4}};
    for (const auto& seed : seeds)
    {
        dynamic_array<uint8_t> data(kMemTempAlloc);
        WriteObjectToVector(*seed.object, data);
        for (uint8_t pass : {uint8_t(seed.classBit | 0), uint8_t(seed.classBit | 2)})
        {
            std::ofstream out(std::string(folder) + "/" + seed.name + "-pass" + std::to_string(pass), std::ios::binary);
            out.put(char(pass));
            out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        }
    }
    DestroySingleObject(renderer);
}

TEST_F(ParticleSystemTest, AddedFromCodeItGetsARendererWithOneEmptyMaterialSlot)
{
    ParticleSystem& system = MakeSystem();
    ParticleSystemRenderer* renderer = GetParticleSystemRendererOf(system);
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetMaterialReference(0), PPtr<Material>());
    // A second call finds the renderer and adds nothing.
    system.AddRendererIfMissing();
    Orvex::GameObject& object = *system.GetGameObjectPtr();
    int renderers = 0;
    for (int i = 0; i < object.GetComponentCount(); ++i)
        renderers += object.GetComponentAtIndex(i).GetClassID() == ClassID(ParticleSystemRenderer) ? 1 : 0;
    EXPECT_EQ(renderers, 1);
}

TEST_F(ParticleSystemTest, WithoutASheetItsParticlesShowTheFirstTileOfADrawThatHasOne)
{
    ParticleSystem& system = MakeSystem();
    system.GetShapeModule().SetEnabled(false);
    system.Emit(3);
    ParticleRenderArrays out;
    out.Allocate(5, true);
    for (size_t i = 0; i < 5; ++i)
        out.sheetFrames[i] = 0.75f;
    system.ComputeRenderValues(system.GetParticles(), out, 1, 3);
    const float want[5] = {0.75f, 0.0f, 0.0f, 0.75f, 0.75f};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(out.sheetFrames[i], want[i]) << i;
}
