#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/ParticleSystem/Modules/VelocityModule.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

namespace
{
ParticleArrays Particles(size_t n)
{
    ParticleArrays p;
    p.Resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        p.velocity[i] = Vector3f(0, 0, 0);
        p.animatedVelocity[i] = Vector3f(0, 0, 0);
        p.randomSeed[i] = uint32_t(i * 7919u);
        p.lifetime[i] = 1.0f;
        p.startLifetime[i] = 2.0f;
    }
    return p;
}

void SetScalars(MinMaxCurve& x, MinMaxCurve& y, MinMaxCurve& z, float vx, float vy, float vz)
{
    x.scalar = vx;
    y.scalar = vy;
    z.scalar = vz;
}
} // namespace

TEST(VelocityModule, AddsToTheStepsAnimatedVelocity)
{
    VelocityModule module;
    SetScalars(module.x, module.y, module.z, 1, 2, 3);
    ParticleArrays p = Particles(3);
    module.Update(ParticleMainSettings(), ParticleRunState(), p, 1, 3);
    EXPECT_EQ(0.0f, p.animatedVelocity[0].y) << "outside the range";
    EXPECT_EQ(2.0f, p.animatedVelocity[1].y);
    EXPECT_EQ(3.0f, p.animatedVelocity[2].z);
    EXPECT_EQ(0.0f, p.velocity[2].z) << "the particle's own velocity is left alone";
}

TEST(VelocityModule, WorldAxesOnALocalSystemAreCarriedIntoLocalSpace)
{
    VelocityModule module;
    module.inWorldSpace = true;
    SetScalars(module.x, module.y, module.z, 0, 1, 0);
    ParticleRunState state;
    state.localToWorld.SetTRS(Vector3f(5, 0, 0), Quaternionf(0, 0, 0.70710678f, 0.70710678f), Vector3f(1, 1, 1));
    ParticleArrays p = Particles(1);
    module.Update(ParticleMainSettings(), state, p, 0, 1);
    // World up is the local +x axis of a system turned +90 degrees about z; no translation.
    EXPECT_NEAR(1.0f, p.animatedVelocity[0].x, 1e-5f);
    EXPECT_NEAR(0.0f, p.animatedVelocity[0].y, 1e-5f);
}

TEST(VelocityModule, RandomBetweenConstantsStaysPerParticle)
{
    VelocityModule module;
    for (MinMaxCurve* c : {&module.x, &module.y, &module.z})
    {
        c->minMaxState = kMMCTwoConstants;
        MinMaxCurve::InitConstantCurve(c->minCurve, -1.0f);
        MinMaxCurve::InitConstantCurve(c->maxCurve, 1.0f);
    }
    ParticleArrays a = Particles(20), b = Particles(20);
    module.Update(ParticleMainSettings(), ParticleRunState(), a, 0, 20);
    module.Update(ParticleMainSettings(), ParticleRunState(), b, 0, 20);
    bool differ = false;
    for (size_t i = 0; i < 20; ++i)
    {
        EXPECT_EQ(a.animatedVelocity[i].x, b.animatedVelocity[i].x) << "the same seed, the same value";
        EXPECT_LE(std::fabs(a.animatedVelocity[i].x), 1.0f);
        differ = differ || a.animatedVelocity[i].x != a.animatedVelocity[0].x;
    }
    EXPECT_TRUE(differ);
}

TEST(ForceModule, IntegratesIntoTheOwnVelocity)
{
    ForceModule module;
    SetScalars(module.x, module.y, module.z, 0, -10, 0);
    ParticleArrays p = Particles(1);
    module.Update(ParticleMainSettings(), ParticleRunState(), p, 0, 1, 0.02f);
    EXPECT_NEAR(-0.2f, p.velocity[0].y, 1e-6f);
    EXPECT_EQ(0.0f, p.animatedVelocity[0].y);
}

TEST(ForceModule, RandomisedPerFrameDrawsNewValuesEachStep)
{
    ForceModule module;
    module.randomizePerFrame = true;
    module.x.minMaxState = kMMCTwoConstants;
    MinMaxCurve::InitConstantCurve(module.x.minCurve, 0.0f);
    MinMaxCurve::InitConstantCurve(module.x.maxCurve, 100.0f);
    ParticleArrays p = Particles(1);
    module.Update(ParticleMainSettings(), ParticleRunState(), p, 0, 1, 1.0f);
    const float first = p.velocity[0].x;
    module.Update(ParticleMainSettings(), ParticleRunState(), p, 0, 1, 1.0f);
    EXPECT_NE(first, p.velocity[0].x - first);
}

TEST(VelocityAndForceModules, ProceduralBoundsCoverTheWholeLifetime)
{
    VelocityModule velocity;
    SetScalars(velocity.x, velocity.y, velocity.z, 2.0f, 0.0f, -1.0f);
    MinMaxAABB box;
    velocity.CalculateProceduralBounds(box, Matrix4x4f::identity, 3.0f);
    // Up to the last piece's end (1.01) times the lifetime.
    EXPECT_NEAR(0.0f, box.m_Min.x, 1e-5f);
    EXPECT_NEAR(6.06f, box.m_Max.x, 1e-4f);
    EXPECT_NEAR(0.0f, box.m_Max.y, 1e-5f);
    EXPECT_NEAR(-3.03f, box.m_Min.z, 1e-4f);
    EXPECT_NEAR(0.0f, box.m_Max.z, 1e-5f);

    ForceModule force;
    SetScalars(force.x, force.y, force.z, 2.0f, 0.0f, 0.0f);
    force.CalculateProceduralBounds(box, Matrix4x4f::identity, 3.0f);
    // The double integral t^2, sampled up to t = 1, times 3 squared.
    EXPECT_NEAR(0.0f, box.m_Min.x, 1e-5f);
    EXPECT_NEAR(9.0f, box.m_Max.x, 1e-3f);

    // A world-space module on a system turned a quarter round z: world x is local -y.
    velocity.inWorldSpace = true;
    SetScalars(velocity.x, velocity.y, velocity.z, 2.0f, 0.0f, 0.0f);
    Matrix4x4f turned;
    turned.SetTR(Vector3f(5, 0, 0), Quaternionf(0, 0, 0.70710678f, 0.70710678f));
    velocity.CalculateProceduralBounds(box, turned, 1.0f);
    EXPECT_NEAR(-2.02f, box.m_Min.y, 1e-3f);
    EXPECT_NEAR(0.0f, box.m_Max.y, 1e-3f);
    EXPECT_NEAR(0.0f, box.m_Min.x, 1e-3f);
    EXPECT_NEAR(0.0f, box.m_Max.x, 1e-3f);
}
