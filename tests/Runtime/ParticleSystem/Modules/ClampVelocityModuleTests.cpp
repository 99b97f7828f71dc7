#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/ParticleSystem/Modules/ClampVelocityModule.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleSpaceConversion.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

namespace
{
ParticleArrays OneParticle(const Vector3f& velocity, const Vector3f& animated = Vector3f(0, 0, 0))
{
    ParticleArrays p;
    p.Resize(1);
    p.velocity[0] = velocity;
    p.animatedVelocity[0] = animated;
    p.randomSeed[0] = 42;
    p.lifetime[0] = 1.0f;
    p.startLifetime[0] = 2.0f;
    return p;
}

void ExpectVector(const Vector3f& want, const Vector3f& got)
{
    EXPECT_NEAR(want.x, got.x, 1e-5f);
    EXPECT_NEAR(want.y, got.y, 1e-5f);
    EXPECT_NEAR(want.z, got.z, 1e-5f);
}
} // namespace

TEST(ClampVelocityModule, SpeedIsPulledTowardsTheLimit)
{
    ClampVelocityModule module;
    module.magnitude.scalar = 1.0f;
    module.dampen = 0.5f;
    ParticleArrays p = OneParticle(Vector3f(0, 5, 0));
    module.Update(ParticleMainSettings(), ParticleRunState(), p, 0, 1);
    ExpectVector(Vector3f(0, 3, 0), p.velocity[0]);
}

TEST(ClampVelocityModule, TheAnimatedPartStaysAsItWas)
{
    ClampVelocityModule module;
    module.magnitude.scalar = 1.0f;
    ParticleArrays p = OneParticle(Vector3f(0, 0, 3), Vector3f(0, 0, 1));
    module.Update(ParticleMainSettings(), ParticleRunState(), p, 0, 1);
    // Total 4 is cut to 1, of which the animated velocity is 1.
    ExpectVector(Vector3f(0, 0, 0), p.velocity[0]);
    ExpectVector(Vector3f(0, 0, 1), p.animatedVelocity[0]);
}

TEST(ClampVelocityModule, PerAxisKeepsSigns)
{
    ClampVelocityModule module;
    module.separateAxis = true;
    ParticleArrays p = OneParticle(Vector3f(-3, 0.5f, 2));
    module.Update(ParticleMainSettings(), ParticleRunState(), p, 0, 1);
    ExpectVector(Vector3f(-1, 0.5f, 1), p.velocity[0]);
}

TEST(ClampVelocityModule, WorldAxesOfALocalSimulation)
{
    ClampVelocityModule module;
    module.separateAxis = true;
    module.inWorldSpace = true;
    module.x.scalar = 10.0f;
    module.y.scalar = 1.0f;
    module.z.scalar = 10.0f;
    ParticleRunState state;
    // Local x points along world y: a local x velocity meets the world y limit.
    state.localToWorld.SetTRS(Vector3f(0, 0, 0), Quaternionf(0, 0, 0.70710678f, 0.70710678f), Vector3f(1, 1, 1));
    ParticleArrays p = OneParticle(Vector3f(5, 0, 0));
    module.Update(ParticleMainSettings(), state, p, 0, 1);
    ExpectVector(Vector3f(1, 0, 0), p.velocity[0]);
}

TEST(ClampVelocityModule, ClampsStoredValues)
{
    ClampVelocityModule module;
    module.dampen = 1.7f;
    module.magnitude.scalar = -2.0f;
    module.x.scalar = std::nanf("");
    module.CheckConsistency();
    EXPECT_EQ(1.0f, module.dampen);
    EXPECT_EQ(0.0f, module.magnitude.scalar);
    EXPECT_EQ(0.0f, module.x.scalar);
    module.dampen = -0.5f;
    module.CheckConsistency();
    EXPECT_EQ(0.0f, module.dampen);
}

TEST(ParticleSpaceConversion, MatricesFollowTheTwoSpaces)
{
    Matrix4x4f localToWorld;
    localToWorld.SetTRS(Vector3f(1, 2, 3), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    Matrix4x4f toSimulation, toModule;
    EXPECT_FALSE(GetTransformationMatrices(toSimulation, toModule, true, true, localToWorld));
    EXPECT_TRUE(toSimulation.IsIdentity(0.0f));
    EXPECT_TRUE(GetTransformationMatrices(toSimulation, toModule, true, false, localToWorld));
    EXPECT_NEAR(1.0f, toSimulation.MultiplyPoint3(Vector3f(0, 0, 0)).x, 1e-6f);
    EXPECT_NEAR(-1.0f, toModule.MultiplyPoint3(Vector3f(0, 0, 0)).x, 1e-6f);
    EXPECT_TRUE(GetTransformationMatrices(toSimulation, toModule, false, true, localToWorld));
    EXPECT_NEAR(-2.0f, toSimulation.MultiplyPoint3(Vector3f(0, 0, 0)).y, 1e-6f);
}
