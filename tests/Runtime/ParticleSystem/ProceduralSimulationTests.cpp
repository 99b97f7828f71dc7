// A system simulated to a time at once in closed form: every particle is where its age puts it,
// exactly, with the modules' integrals; the stepped path only approaches the same values.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <functional>
#include <vector>
#include "ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystem/Modules/PiecewiseCubic.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class ProceduralSimulationTest : public ParticleSystemFixture
{
protected:
    // Ten particles a second along +z at speed 2, living 10 s, no shape, no gravity.
    ParticleSystem& MakeStraightSystem()
    {
        ParticleSystem& system = MakeSystem();
        system.GetShapeModule().SetEnabled(false);
        system.GetEmissionModule().GetRate().scalar = 10.0f;
        system.GetInitialModule().startLifetime.scalar = 10.0f;
        system.GetInitialModule().startSpeed.scalar = 2.0f;
        system.GetInitialModule().startRotation.scalar = 0.0f;
        system.GetInitialModule().gravityModifier = 0.0f;
        return system;
    }
    static void Refresh(ParticleSystem& system)
    {
        system.GetStateForChange().supportsProcedural = system.ComputeSupportsProcedural();
    }
};

struct ProceduralCase
{
    const char* name;
    std::function<void(ParticleSystem&)> configure;
    // Expected position, velocity (own plus animated) and rotation at age a.
    std::function<Vector3f(float)> position;
    std::function<Vector3f(float)> velocity;
    std::function<float(float)> rotation;
};

TEST_F(ProceduralSimulationTest, ParticlesAreWhereTheirAgePutsThem)
{
    LogCapture log; // the missing-physics warning for gravity, once per process
    const float g = 9.81f;
    const std::vector<ProceduralCase> cases = {
        {"speed only", [](ParticleSystem&) {}, [](float a) { return Vector3f(0, 0, 2 * a); },
         [](float) { return Vector3f(0, 0, 2); }, [](float) { return 0.0f; }},
        {"gravity",
         [](ParticleSystem& s) { s.GetInitialModule().gravityModifier = 1.0f; },
         [g](float a) { return Vector3f(0, -0.5f * g * a * a, 2 * a); },
         [g](float a) { return Vector3f(0, -g * a, 2); }, [](float) { return 0.0f; }},
        {"velocity over lifetime",
         [](ParticleSystem& s) {
             VelocityModule& v = s.GetVelocityModule();
             v.SetEnabled(true);
             v.x.scalar = 1.0f;
             v.y.scalar = 0.0f;
             v.z.scalar = 0.0f;
         },
         [](float a) { return Vector3f(a, 0, 2 * a); }, [](float) { return Vector3f(1, 0, 2); },
         [](float) { return 0.0f; }},
        {"velocity curve rising 0 to 2 over the lifetime",
         [](ParticleSystem& s) {
             VelocityModule& v = s.GetVelocityModule();
             v.SetEnabled(true);
             v.x.minMaxState = kMMCCurve;
             v.x.maxCurve = AnimationCurveTpl<float>();
             v.x.maxCurve.AddKey(KeyframeTpl<float>(0.0f, 0.0f, 2.0f, 2.0f));
             v.x.maxCurve.AddKey(KeyframeTpl<float>(1.0f, 2.0f, 2.0f, 2.0f));
             v.y.scalar = 0.0f;
             v.z.scalar = 0.0f;
         },
         // 10 s times the integral of 2t up to a / 10.
         [](float a) { return Vector3f(a * a / 10, 0, 2 * a); },
         [](float a) { return Vector3f(a / 5, 0, 2); }, [](float) { return 0.0f; }},
        {"force over lifetime",
         [](ParticleSystem& s) {
             ForceModule& f = s.GetForceModule();
             f.SetEnabled(true);
             f.x.scalar = 0.0f;
             f.y.scalar = 2.0f;
             f.z.scalar = 0.0f;
         },
         [](float a) { return Vector3f(0, a * a, 2 * a); }, [](float a) { return Vector3f(0, 2 * a, 2); },
         [](float) { return 0.0f; }},
        {"rotation over lifetime",
         [](ParticleSystem& s) {
             s.GetRotationModule().SetEnabled(true);
             s.GetRotationModule().curve.scalar = 3.0f;
         },
         [](float a) { return Vector3f(0, 0, 2 * a); }, [](float) { return Vector3f(0, 0, 2); },
         [](float a) { return 3 * a; }},
    };
    for (const ProceduralCase& c : cases)
    {
        ParticleSystem& system = MakeStraightSystem();
        c.configure(system);
        Refresh(system);
        ASSERT_TRUE(system.CanUseProcedural()) << c.name;
        system.Simulate(3.0f, true);
        const ParticleArrays& p = system.GetParticles();
        EXPECT_NEAR(double(p.GetCount()), 30.0, 1.0) << c.name;
        EXPECT_FALSE(system.GetState().emissionHistory.empty()) << c.name;
        for (size_t i = 0; i < p.GetCount(); ++i)
        {
            const float a = p.startLifetime[i] - p.lifetime[i];
            ASSERT_GE(a, 0.0f) << c.name;
            const Vector3f pos = c.position(a), vel = c.velocity(a);
            const Vector3f gotVel = p.velocity[i] + p.animatedVelocity[i];
            EXPECT_NEAR(p.position[i].x, pos.x, 2e-4f) << c.name << " particle " << i << " age " << a;
            EXPECT_NEAR(p.position[i].y, pos.y, 2e-4f) << c.name << " particle " << i << " age " << a;
            EXPECT_NEAR(p.position[i].z, pos.z, 2e-4f) << c.name << " particle " << i << " age " << a;
            EXPECT_NEAR(gotVel.x, vel.x, 2e-4f) << c.name << " particle " << i;
            EXPECT_NEAR(gotVel.y, vel.y, 2e-4f) << c.name << " particle " << i;
            EXPECT_NEAR(gotVel.z, vel.z, 2e-4f) << c.name << " particle " << i;
            EXPECT_NEAR(p.rotation[i], c.rotation(a), 2e-4f) << c.name << " particle " << i;
        }
    }
}

TEST_F(ProceduralSimulationTest, ClosedFormAndSteppedSimulationsAgreeOnTheParticles)
{
    // The collision module rules the closed form out; with no planes it changes nothing.
    ParticleSystem& closed = MakeStraightSystem();
    ParticleSystem& stepped = MakeStraightSystem();
    stepped.GetCollisionModule().SetEnabled(true);
    Refresh(closed);
    Refresh(stepped);
    ASSERT_TRUE(closed.CanUseProcedural());
    ASSERT_FALSE(stepped.CanUseProcedural());
    closed.Simulate(2.5f, true);
    stepped.Simulate(2.5f, true);
    EXPECT_TRUE(stepped.GetState().emissionHistory.empty());
    ASSERT_EQ(closed.GetParticleCount(), stepped.GetParticleCount());
    EXPECT_NEAR(closed.GetState().time, stepped.GetState().time, 1e-5f);
    // Same seed, same draws: the same particles, though not necessarily in the same order.
    std::vector<float> closedDepths, steppedDepths;
    for (size_t i = 0; i < closed.GetParticleCount(); ++i)
    {
        closedDepths.push_back(closed.GetParticles().position[i].z);
        steppedDepths.push_back(stepped.GetParticles().position[i].z);
    }
    std::sort(closedDepths.begin(), closedDepths.end());
    std::sort(steppedDepths.begin(), steppedDepths.end());
    for (size_t i = 0; i < closedDepths.size(); ++i)
        EXPECT_NEAR(closedDepths[i], steppedDepths[i], 1e-3f) << i;
}

TEST_F(ProceduralSimulationTest, BatchesWhoseParticlesHaveAllDiedLeaveTheHistory)
{
    ParticleSystem& system = MakeStraightSystem();
    system.GetInitialModule().startLifetime.scalar = 0.5f;
    system.GetMainSettings().prewarm = false;
    Refresh(system);
    system.Simulate(3.0f, true);
    // Five particles a half second; only batches younger than 0.5 s can still hold one.
    EXPECT_NEAR(double(system.GetParticleCount()), 5.0, 1.0);
    for (const ProceduralEmissionRecord& record : system.GetState().emissionHistory)
        EXPECT_LE(record.age, 0.5f + 0.03f);
}

TEST_F(ProceduralSimulationTest, TheParticleLimitCapsTheRecordedEmission)
{
    ParticleSystem& system = MakeStraightSystem();
    system.GetInitialModule().maxNumParticles = 7;
    Refresh(system);
    system.Simulate(3.0f, true);
    uint64_t recorded = 0;
    for (const ProceduralEmissionRecord& record : system.GetState().emissionHistory)
        recorded += record.count;
    EXPECT_EQ(recorded, 7u);
    EXPECT_EQ(system.GetParticleCount(), 7u);
}

struct IntegralCase
{
    const char* name;
    std::vector<KeyframeTpl<float>> keys;
    float scale;
    float t;
    float integral;
    float doubleIntegral;
};

TEST(PiecewiseCubicTest, IntegralsOfKeyCurves)
{
    const std::vector<IntegralCase> cases = {
        // No keys stands for 0.
        {"empty", {}, 1.0f, 0.7f, 0.0f, 0.0f},
        {"constant 3", {KeyframeTpl<float>(0, 3, 0, 0), KeyframeTpl<float>(1, 3, 0, 0)}, 1.0f, 0.5f, 1.5f, 0.375f},
        // 2t: t^2 and t^3 / 3.
        {"linear", {KeyframeTpl<float>(0, 0, 2, 2), KeyframeTpl<float>(1, 2, 2, 2)}, 1.0f, 0.5f, 0.25f,
         0.125f / 3},
        {"scaled", {KeyframeTpl<float>(0, 0, 2, 2), KeyframeTpl<float>(1, 2, 2, 2)}, 3.0f, 1.0f, 3.0f, 1.0f},
        // Held at 4 until 0.5, then 4 to 0 linearly: 2 + 1 at t = 1.
        {"held start",
         {KeyframeTpl<float>(0.5f, 4, -8, -8), KeyframeTpl<float>(1, 0, -8, -8)},
         1.0f, 1.0f, 3.0f, 0.5f + 2.0f * 0.5f + (4.0f * 0.125f - 8.0f * 0.125f / 6.0f)},
        // A single key holds its value over the whole range.
        {"one key", {KeyframeTpl<float>(0.3f, 2, 0, 0)}, 1.0f, 0.8f, 1.6f, 0.64f},
    };
    for (const IntegralCase& c : cases)
    {
        AnimationCurveTpl<float> curve;
        for (const KeyframeTpl<float>& key : c.keys)
            curve.AddKey(key);
        PiecewiseCubic once, twice;
        ASSERT_TRUE(once.Build(curve, c.scale)) << c.name;
        twice = once;
        once.Integrate();
        twice.DoubleIntegrate();
        EXPECT_NEAR(once.EvaluateIntegrated(c.t), c.integral, 1e-5f) << c.name;
        EXPECT_NEAR(twice.EvaluateDoubleIntegrated(c.t), c.doubleIntegral, 1e-5f) << c.name;
        EXPECT_EQ(once.segmentEndTimes[once.segmentCount - 1], 1.01f) << c.name;
    }
}
} // namespace

namespace
{
AnimationCurveTpl<float> Keys(std::initializer_list<KeyframeTpl<float>> keys)
{
    AnimationCurveTpl<float> curve;
    for (const KeyframeTpl<float>& key : keys)
        curve.AddKey(key);
    return curve;
}

// Speeds between -1 and 3, gravity, velocity and force curves of every mode, and a size curve:
// everything the closed-form bounds have to reach. Without a shape (-1) the particles start at
// the origin without speed, so the modules alone decide how far they get.
void ConfigureReachingSystem(ParticleSystem& system, int shapeType, bool fastForms)
{
    InitialModule& initial = system.GetInitialModule();
    initial.startLifetime.scalar = 2.0f;
    initial.startSpeed.minMaxState = kMMCTwoConstants;
    initial.startSpeed.maxCurve = Keys({KeyframeTpl<float>(0, 3, 0, 0), KeyframeTpl<float>(1, 3, 0, 0)});
    initial.startSpeed.minCurve = Keys({KeyframeTpl<float>(0, -1, 0, 0), KeyframeTpl<float>(1, -1, 0, 0)});
    initial.startSize.scalar = 0.5f;
    initial.gravityModifier = 0.5f;
    system.GetEmissionModule().GetRate().scalar = 50.0f;

    if (shapeType < 0)
    {
        initial.startSpeed.minMaxState = kMMCScalar;
        initial.startSpeed.scalar = 0.0f;
    }
    ShapeModule& shape = system.GetShapeModule();
    shape.SetEnabled(shapeType >= 0);
    shape.type = shapeType;
    shape.radius = 1.5f;
    shape.angle = 30.0f;
    shape.length = 2.0f;
    shape.boxX = 1.0f;
    shape.boxY = 2.0f;
    shape.boxZ = 3.0f;
    shape.randomDirection = shapeType == ShapeModule::kConeInterior;

    VelocityModule& velocity = system.GetVelocityModule();
    velocity.SetEnabled(true);
    velocity.x.minMaxState = kMMCTwoCurves;
    velocity.x.maxCurve = Keys({KeyframeTpl<float>(0, 0, 2, 2), KeyframeTpl<float>(1, 2, 2, 2)});
    velocity.x.minCurve = Keys({KeyframeTpl<float>(0, 0, -1, -1), KeyframeTpl<float>(1, -1, -1, -1)});
    velocity.y.minMaxState = kMMCCurve;
    velocity.y.maxCurve =
        Keys({KeyframeTpl<float>(0, 1, 0, 0), KeyframeTpl<float>(0.4f, -2, 0, 0), KeyframeTpl<float>(1, 0.5f, 3, 3)});
    velocity.z.scalar = 0.3f;

    ForceModule& force = system.GetForceModule();
    force.SetEnabled(true);
    force.x.scalar = 0.0f;
    force.y.minMaxState = kMMCCurve;
    force.y.scalar = 2.0f;
    force.y.maxCurve =
        Keys({KeyframeTpl<float>(0, -1, 4, 4), KeyframeTpl<float>(0.7f, 1, 0, 0), KeyframeTpl<float>(1, -0.5f, 0, 0)});
    force.z.minMaxState = kMMCTwoConstants;
    force.z.maxCurve = Keys({KeyframeTpl<float>(0, 1, 0, 0), KeyframeTpl<float>(1, 1, 0, 0)});
    force.z.minCurve = Keys({KeyframeTpl<float>(0, -1, 0, 0), KeyframeTpl<float>(1, -1, 0, 0)});

    system.GetSizeModule().SetEnabled(true);
    system.GetSizeModule().curve.scalar = 0.8f;

    MinMaxCurve* curves[] = {&velocity.x, &velocity.y, &velocity.z, &force.x, &force.y, &force.z};
    for (MinMaxCurve* curve : curves)
        curve->isOptimized = fastForms && curve->BuildFastCurves();
}
} // namespace

TEST_F(ProceduralSimulationTest, ClosedFormBoundsHoldEveryRebuiltParticle)
{
    LogCapture log; // the missing-physics warning for gravity, once per process
    // What the bounds add for the particles' size: 0.71 of the largest start size (0.5) times the
    // size curve's largest value (0.8).
    const float margin = 0.71f * 0.5f * 0.8f;
    const int shapes[] = {-1, ShapeModule::kSphereVolume, ShapeModule::kHemisphereSurface, ShapeModule::kConeBaseArea,
                          ShapeModule::kConeInterior, ShapeModule::kBoxVolume, ShapeModule::kLineSegment};
    for (int shapeType : shapes)
    {
        for (bool fastForms : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "shape " << shapeType << (fastForms ? ", fast forms" : ", general form"));
            ParticleSystem& system = MakeStraightSystem();
            ConfigureReachingSystem(system, shapeType, fastForms);
            Refresh(system);
            ASSERT_TRUE(system.CanUseProcedural());
            system.Simulate(4.0f, true);
            const ParticleArrays& p = system.GetParticles();
            ASSERT_GT(p.GetCount(), 50u);
            const Vector3f lo = system.GetState().boundsMin, hi = system.GetState().boundsMax;
            for (size_t i = 0; i < p.GetCount(); ++i)
                for (int k = 0; k < 3; ++k)
                {
                    EXPECT_GE(p.position[i][k], lo[k] + margin - 1e-4f) << "particle " << i << " axis " << k;
                    EXPECT_LE(p.position[i][k], hi[k] - margin + 1e-4f) << "particle " << i << " axis " << k;
                }
        }
    }
}

TEST_F(ProceduralSimulationTest, FastCurveFormsRebuildTheSameParticlesAsTheGeneralForm)
{
    LogCapture log;
    ParticleSystem& general = MakeStraightSystem();
    ParticleSystem& fast = MakeStraightSystem();
    ConfigureReachingSystem(general, ShapeModule::kConeBaseArea, false);
    ConfigureReachingSystem(fast, ShapeModule::kConeBaseArea, true);
    Refresh(general);
    Refresh(fast);
    ASSERT_TRUE(fast.GetForceModule().y.isOptimized);
    general.Simulate(3.3f, true);
    fast.Simulate(3.3f, true);
    const ParticleArrays& a = general.GetParticles();
    const ParticleArrays& b = fast.GetParticles();
    ASSERT_EQ(a.GetCount(), b.GetCount());
    ASSERT_GT(a.GetCount(), 50u);
    auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-5f * std::max(1.0f, std::fabs(x)); };
    for (size_t i = 0; i < a.GetCount(); ++i)
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_PRED2(near, a.position[i][k], b.position[i][k]) << "particle " << i << " axis " << k;
            EXPECT_PRED2(near, a.velocity[i][k] + a.animatedVelocity[i][k], b.velocity[i][k] + b.animatedVelocity[i][k])
                << "particle " << i << " axis " << k;
        }
    // The bounds are not compared: the general form's ranges run to its last piece's end, 1.01.
}
