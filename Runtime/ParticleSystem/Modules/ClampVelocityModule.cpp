#include "Runtime/ParticleSystem/Modules/ClampVelocityModule.h"
#include <cmath>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleRandom.h"
#include "Runtime/ParticleSystem/ParticleSpaceConversion.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

namespace
{
float Dampen(float amount, float limit, float dampen)
{
    return amount > limit ? amount * (1.0f - dampen) + limit * dampen : amount;
}

float AxisDampen(float value, float limit, float dampen)
{
    const float sign = value < 0.0f ? -1.0f : 1.0f;
    return sign * Dampen(std::fabs(value), limit, dampen);
}

} // namespace

ClampVelocityModule::ClampVelocityModule() : ParticleSystemModule(false) {}

void ClampVelocityModule::Update(const ParticleMainSettings& settings, const ParticleRunState& state,
                                 ParticleArrays& p, size_t from, size_t to) const
{
    if (!separateAxis)
    {
        for (size_t i = from; i < to; ++i)
        {
            ParticleRandom random;
            random.SetSeed(p.randomSeed[i] + ParticleSeedOffset::kClampVelocity);
            const float limit = magnitude.Evaluate(NormalisedAge(p, i), random.GetFloat());
            const Vector3f v = p.velocity[i] + p.animatedVelocity[i];
            const float speed = Magnitude(v);
            const Vector3f direction = speed > 0.00001f ? v * (1.0f / speed) : Vector3f(0, 0, 0);
            p.velocity[i] = direction * Dampen(speed, limit, dampen) - p.animatedVelocity[i];
        }
        return;
    }
    Matrix4x4f toSimulation, toModule;
    // The limits belong to the module's axes: the velocity is clamped there and carried back.
    const bool convert =
        GetTransformationMatrices(toSimulation, toModule, !settings.moveWithTransform, inWorldSpace, state.localToWorld);
    for (size_t i = from; i < to; ++i)
    {
        ParticleRandom random;
        random.SetSeed(p.randomSeed[i] + ParticleSeedOffset::kClampVelocity);
        const float rx = random.GetFloat(), ry = random.GetFloat(), rz = random.GetFloat();
        const float t = NormalisedAge(p, i);
        Vector3f v = p.velocity[i] + p.animatedVelocity[i];
        if (convert)
            v = toModule.MultiplyVector3(v);
        v = Vector3f(AxisDampen(v.x, x.Evaluate(t, rx), dampen), AxisDampen(v.y, y.Evaluate(t, ry), dampen),
                     AxisDampen(v.z, z.Evaluate(t, rz), dampen));
        if (convert)
            v = toSimulation.MultiplyVector3(v);
        p.velocity[i] = v - p.animatedVelocity[i];
    }
}

void ClampVelocityModule::CheckConsistency()
{
    dampen = dampen > 0.0f ? (dampen < 1.0f ? dampen : 1.0f) : 0.0f;
    for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
    {
        curve->scalar = curve->scalar > 0.0f ? curve->scalar : 0.0f;
        curve->BuildFastCurves();
    }
}
