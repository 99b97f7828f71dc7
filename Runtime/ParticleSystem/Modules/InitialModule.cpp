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

namespace
{
// The values one draw gives a new particle.
struct StartValues
{
    ColorRGBA32 color;
    float size;
    float lifetime;
    float rotation;
};
} // namespace

static StartValues EvaluateStart(const InitialModule& module, float t, uint32_t draw)
{
    const float r = ParticleRandom::FloatOf(draw);
    StartValues v;
    v.color = module.startColor.Evaluate(t, ParticleRandom::ByteOf(draw));
    const float size = module.startSize.Evaluate(t, r);
    v.size = size > 0.0f ? size : 0.0f;
    v.lifetime = module.startLifetime.Evaluate(t, r);
    v.rotation = module.startRotation.Evaluate(t, r);
    return v;
}

static void WriteStart(ParticleArrays& particles, size_t i, const Vector3f& origin, const Vector3f& direction,
                       const StartValues& v, float lifetime, float startLifetime, uint32_t seed)
{
    particles.position[i] = origin;
    particles.velocity[i] = direction;
    particles.animatedVelocity[i] = Vector3f(0, 0, 0);
    particles.lifetime[i] = lifetime;
    particles.startLifetime[i] = startLifetime;
    particles.size[i] = v.size;
    particles.rotation[i] = v.rotation;
    if (particles.UsesRotationalSpeed())
        particles.rotationalSpeed[i] = 0.0f;
    particles.color[i] = v.color;
    particles.randomSeed[i] = seed;
    if (particles.UsesAxisOfRotation())
        particles.axisOfRotation[i] = Vector3f(0, 0, 1);
    for (int k = 0; k < particles.GetNumEmitAccumulators(); ++k)
        particles.emitAccumulator[k][i] = 0.0f;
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
        const StartValues v = EvaluateStart(*this, t, random.Get());
        // NaN lands on the floor too.
        const float lifetime = v.lifetime > 0.00001f ? v.lifetime : 0.00001f;
        WriteStart(particles, i, origin, direction, v, lifetime, lifetime, random.Get());
    }
}

void InitialModule::GenerateProcedural(const ParticleMainSettings& settings, const ParticleRunState& state,
                                       ParticleArrays& particles, const ProceduralEmissionRecord& batch)
{
    const float t = batch.emitTime / settings.lengthInSec;
    const Matrix4x4f emitterMatrix = settings.moveWithTransform ? Matrix4x4f::identity : state.localToWorld;
    const Vector3f origin = emitterMatrix.MultiplyPoint3(Vector3f(0, 0, 0));
    const Vector3f direction = emitterMatrix.MultiplyVector3(Vector3f(0, 0, 1));
    for (uint32_t k = 0; k < batch.count; ++k)
    {
        const StartValues v = EvaluateStart(*this, t, random.Get());
        const float lifetime = v.lifetime > 0.0f ? v.lifetime : 0.0f;
        const float extraAge = k < batch.rateCount ? (float(k) + batch.accumulator) * batch.spacing : 0.0f;
        const float remaining = lifetime - batch.age - extraAge;
        // Already dead: skipped without its second draw.
        if (remaining < 0.0f)
            continue;
        const size_t i = particles.GetCount();
        particles.Resize(i + 1);
        WriteStart(particles, i, origin, direction, v, remaining, lifetime, random.Get());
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
                           ParticleArrays& particles, size_t fromIndex, size_t toIndex, float dt,
                           const Vector3f& animatedStart) const
{
    const Vector3f dv = GetGravity(settings, state) * dt;
    // Added to zero as an accumulating module would, so a -0 start stores +0 as before.
    const Vector3f animated = Vector3f(0, 0, 0) + animatedStart;
    Vector3f* velocity = particles.velocity.data();
    Vector3f* animatedVelocity = particles.animatedVelocity.data();
    // Two passes: the compiler vectorises each, not the two arrays in one loop.
    if (SqrMagnitude(dv) > 1e-8f)
    {
        for (size_t i = fromIndex; i < toIndex; ++i)
            velocity[i] += dv;
    }
    // Stored per component: a whole-struct copy is two scalar stores the compiler leaves unvectorised.
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        animatedVelocity[i].x = animated.x;
        animatedVelocity[i].y = animated.y;
        animatedVelocity[i].z = animated.z;
    }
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
    startLifetime.BuildFastCurves();
    startSize.BuildFastCurves();
    maxNumParticles = std::max(0, maxNumParticles);
}
