#include "Runtime/ParticleSystem/Modules/InitialModule.h"
#include <algorithm>
#include <atomic>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Modules/IPhysics.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

namespace
{
std::atomic<bool> s_WarnedAboutMissingPhysics{false};
}

InitialModule::InitialModule() : ParticleSystemModule(true)
{
}

void InitialModule::Start(const ParticleMainSettings& settings, const ParticleRunState&, ParticleArrays& particles,
                          const Matrix4x4f& emitterMatrix, size_t fromIndex, float time)
{
    const float t = time / settings.lengthInSec;
    const Vector3f origin = emitterMatrix.MultiplyPoint3(Vector3f(0, 0, 0));
    const Vector3f direction = emitterMatrix.MultiplyVector3(Vector3f(0, 0, 1));
    const size_t count = particles.GetCount();
    for (size_t i = fromIndex; i < count; ++i)
    {
        const uint32_t draw = random.Get();
        const float r = ParticleRandom::FloatOf(draw);
        const uint8_t b = ParticleRandom::ByteOf(draw);
        const ColorRGBA32 color = startColor.Evaluate(t, b);
        const float size = startSize.Evaluate(t, r);
        const float lifetime = startLifetime.Evaluate(t, r);
        particles.position[i] = origin;
        particles.velocity[i] = direction;
        particles.animatedVelocity[i] = Vector3f(0, 0, 0);
        // NaN lands on the floors too.
        particles.lifetime[i] = particles.startLifetime[i] = lifetime > 0.00001f ? lifetime : 0.00001f;
        particles.size[i] = size > 0.0f ? size : 0.0f;
        particles.rotation[i] = startRotation.Evaluate(t, r);
        if (particles.UsesRotationalSpeed())
            particles.rotationalSpeed[i] = 0.0f;
        particles.color[i] = color;
        particles.randomSeed[i] = random.Get();
        if (particles.UsesAxisOfRotation())
            particles.axisOfRotation[i] = Vector3f(0, 0, 1);
        for (int k = 0; k < particles.GetNumEmitAccumulators(); ++k)
            particles.emitAccumulator[k][i] = 0.0f;
    }
}

Vector3f InitialModule::GetGravity(const ParticleMainSettings& settings, const ParticleRunState& state) const
{
    Vector3f gravity(0, -9.81f, 0);
    if (IPhysics* physics = GetPhysicsInterface())
        gravity = physics->GetGravity();
    else if (gravityModifier != 0.0f && !s_WarnedAboutMissingPhysics.exchange(true))
        WarningString("The ParticleSystem uses a gravityModifier, but the Physics Module is stripped, so using a "
                      "default value for gravity. Disable stripping in Player Settings to fix this.");
    gravity = gravity * gravityModifier;
    if (settings.moveWithTransform)
        gravity = state.worldToLocal.MultiplyVector3(gravity);
    return gravity;
}

void InitialModule::Update(const ParticleMainSettings& settings, const ParticleRunState& state,
                           ParticleArrays& particles, size_t fromIndex, size_t toIndex, float dt) const
{
    const Vector3f dv = GetGravity(settings, state) * dt;
    if (SqrMagnitude(dv) > 1e-8f)
    {
        for (size_t i = fromIndex; i < toIndex; ++i)
            particles.velocity[i] += dv;
    }
    for (size_t i = fromIndex; i < toIndex; ++i)
        particles.animatedVelocity[i] = Vector3f(0, 0, 0);
    if (particles.UsesRotationalSpeed())
    {
        for (size_t i = fromIndex; i < toIndex; ++i)
            particles.rotationalSpeed[i] = 0.0f;
    }
}

void InitialModule::CheckConsistency()
{
    startLifetime.scalar = startLifetime.scalar >= 0.05f ? std::min(startLifetime.scalar, 100000.0f) : 0.05f;
    startSize.scalar = startSize.scalar > 0.0f ? startSize.scalar : 0.0f;
    maxNumParticles = std::max(0, maxNumParticles);
}
