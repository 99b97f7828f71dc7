#include "Runtime/ParticleSystem/Modules/VelocityModule.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleSpaceConversion.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

namespace
{
bool AllScalar(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z)
{
    return x.minMaxState == kMMCScalar && y.minMaxState == kMMCScalar && z.minMaxState == kMMCScalar;
}

// The three axes at the particle's age with its own three randoms of the module's stream.
Vector3f PerParticleValue(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, const ParticleArrays& p,
                          size_t i, uint32_t offset)
{
    ParticleRandom random;
    random.SetSeed(p.randomSeed[i] + offset);
    const float rx = random.GetFloat(), ry = random.GetFloat(), rz = random.GetFloat();
    const float t = NormalisedAge(p, i);
    return Vector3f(x.Evaluate(t, rx), y.Evaluate(t, ry), z.Evaluate(t, rz));
}
} // namespace

void VelocityModule::Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleArrays& p,
                            size_t from, size_t to) const
{
    Matrix4x4f m;
    const bool transform = GetTransformationMatrix(m, !settings.moveWithTransform, inWorldSpace, state.localToWorld);
    const bool constant = AllScalar(x, y, z);
    const Vector3f fixed(x.scalar, y.scalar, z.scalar);
    for (size_t i = from; i < to; ++i)
    {
        Vector3f value = constant ? fixed : PerParticleValue(x, y, z, p, i, ParticleSeedOffset::kVelocity);
        if (transform)
            value = m.MultiplyVector3(value);
        p.animatedVelocity[i] += value;
    }
}

void ForceModule::Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleArrays& p,
                         size_t from, size_t to, float dt)
{
    Matrix4x4f m;
    const bool transform = GetTransformationMatrix(m, !settings.moveWithTransform, inWorldSpace, state.localToWorld);
    const bool constant = !randomizePerFrame && AllScalar(x, y, z);
    const Vector3f fixed(x.scalar, y.scalar, z.scalar);
    for (size_t i = from; i < to; ++i)
    {
        Vector3f value;
        if (constant)
        {
            value = fixed;
        }
        else if (randomizePerFrame)
        {
            // New randoms every step, from the module's own stream in particle order.
            const float rx = random.GetFloat(), ry = random.GetFloat(), rz = random.GetFloat();
            const float t = NormalisedAge(p, i);
            value = Vector3f(x.Evaluate(t, rx), y.Evaluate(t, ry), z.Evaluate(t, rz));
        }
        else
        {
            value = PerParticleValue(x, y, z, p, i, ParticleSeedOffset::kForce);
        }
        if (transform)
            value = m.MultiplyVector3(value);
        p.velocity[i] += value * dt;
    }
}
