#include "Runtime/ParticleSystem/Modules/CollisionModule.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleCollisionEvents.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

namespace
{
constexpr float kNoPlane = FLT_MAX;
constexpr float kDefaultVoxelSize = 0.5f;

float Clamp01(float v)
{
    return v > 0.0f ? std::min(1.0f, v) : 0.0f;
}
} // namespace

void CollisionModule::CheckConsistency()
{
    dampen = Clamp01(dampen);
    bounce = bounce > 0.0f ? std::min(2.0f, bounce) : 0.0f;
    energyLossOnCollision = Clamp01(energyLossOnCollision);
    particleRadius = particleRadius > 0.01f ? particleRadius : 0.01f;
}

float CollisionModule::GetEffectiveVoxelSize() const
{
    return voxelSize > 0.0f && std::isfinite(voxelSize) ? voxelSize : kDefaultVoxelSize;
}

void CollisionModule::PrepareCollisionPlanes(const ParticleMainSettings& settings, const ParticleRunState& state)
{
    m_Planes.clear();
    const Matrix4x4f m = settings.moveWithTransform ? state.worldToLocal : Matrix4x4f::identity;
    for (const PPtr<Transform>& reference : planes)
    {
        Transform* transform = reference.Get();
        if (transform == nullptr)
            continue;
        const Vector3f n = m.MultiplyVector3(RotateVectorByQuat(transform->GetRotation(), Vector3f(0, 1, 0)));
        const Vector3f p = m.MultiplyPoint3(transform->GetPosition());
        float reciprocal = 0.0f;
        const Vector3f unit = NormalizeRobust(n, reciprocal);
        m_Planes.push_back(ParticlePlane{unit, -Dot(n, p) * reciprocal});
    }
}

void CollisionModule::DetectPlaneCollisions(CollisionResults& results, const ParticleArrays& p,
                                            const StepParams& params, size_t from) const
{
    for (size_t i = from; i < p.GetCount(); ++i)
    {
        CollisionRecord& record = results.records[i];
        record.distance = kNoPlane;
        for (const ParticlePlane& plane : m_Planes)
        {
            if (Dot(plane.normal, p.position[i]) + plane.distance <= params.radius)
            {
                record = CollisionRecord{plane.normal, plane.distance, false, 0, 0};
                ++results.planeHitCount;
                break;
            }
        }
    }
}

void CollisionModule::Update(const ParticleMainSettings& settings, ParticleRunState& state, ParticleArrays& p,
                             ParticleCollisionEvents* events, size_t from, float dt,
                             void (*killParticle)(void*, size_t), void (*collided)(void*, size_t), void* owner)
{
    const size_t count = p.GetCount();
    if (count == from)
        return;
    StepParams params;
    params.oneMinusBounce = 1.0f - bounce;
    params.energyLoss = energyLossOnCollision;
    params.minKillSpeedSq = minKillSpeed * minKillSpeed;
    params.radius = particleRadius;
    params.oneMinusDampen = 1.0f - dampen;
    params.cache = quality > 0 ? &m_PlaneCache : nullptr;
    params.raycast = GetRaycastInterface();
    params.budget = std::max(0, state.raycastBudget);
    params.windowStart = state.rayWindowStart >= 0 && size_t(state.rayWindowStart) < count
                             ? std::max(size_t(state.rayWindowStart), from)
                             : from;
    params.voxelSize = GetEffectiveVoxelSize();
    params.killParticle = killParticle;
    params.collided = collided;
    params.owner = owner;

    CollisionResults results;
    results.records = dynamic_array<CollisionRecord>(kMemTempJobAlloc);
    results.records.resize_uninitialized(count);
    if (type != kPlanes)
    {
        if (params.raycast != nullptr)
            DetectWorldCollisions(results, settings, state, p, params, from, dt);
    }
    else
        DetectPlaneCollisions(results, p, params, from);
    // The window moves on by the budget even past the end: the next step starts over at from.
    const int64_t nextWindow = int64_t(params.windowStart) + params.budget;
    state.rayWindowStart = int32_t(std::min<int64_t>(nextWindow, INT32_MAX));
    state.raycastBudget = std::max(0, params.budget - int32_t(results.rayCount));
    if (results.rayCount + results.cachedCount + results.planeHitCount != 0)
        RespondToCollisions(settings, state, p, events, params, results, from, dt);
    if (events != nullptr)
        events->Sort();
}

void CollisionModule::RespondToCollisions(const ParticleMainSettings& settings, const ParticleRunState& state,
                                          ParticleArrays& p, ParticleCollisionEvents* events,
                                          const StepParams& params, CollisionResults& results, size_t from, float dt)
{
    const bool world = type != kPlanes;
    for (size_t i = from; i < p.GetCount();)
    {
        const CollisionRecord record = results.records[i];
        if (record.distance == kNoPlane)
        {
            ++i;
            continue;
        }
        const Vector3f velocity = p.velocity[i] + p.animatedVelocity[i];
        const Vector3f step = velocity * dt;
        Vector3f contact;
        if (world)
        {
            const float dn = Dot(record.normal, step);
            if (dn >= 0.0f && !record.exact)
            {
                ++i;
                continue;
            }
            const Vector3f previous = p.position[i] - step;
            const float t = dn != 0.0f ? -(Dot(record.normal, previous) + record.distance) / dn : 0.0f;
            if (!record.exact && (t < 0.0f || t > 1.0f))
            {
                ++i;
                continue;
            }
            contact = previous + step * t + record.normal * 0.00001f;
        }
        else
        {
            const float dist = Dot(record.normal, p.position[i]) + record.distance;
            const float nv = Dot(record.normal, velocity);
            // Only a particle moving towards the plane collides: one inside the radius that is
            // already leaving would otherwise be turned back into the plane.
            if (dist > params.radius || !(nv < 0.0f))
            {
                ++i;
                continue;
            }
            contact = p.position[i] + velocity * ((params.radius - dist) / nv);
        }

        // The penetration and the velocity reflected about the plane, then damped and bounced.
        const Vector3f& n = record.normal;
        Vector3f r = p.position[i] - contact;
        r = (r - n * (2.0f * Dot(r, n))) * params.oneMinusDampen;
        r = r - n * (params.oneMinusBounce * Dot(n, r));
        p.position[i] = contact + r;
        Vector3f w = (velocity - n * (2.0f * Dot(velocity, n))) * params.oneMinusDampen;
        w = w - n * (params.oneMinusBounce * Dot(n, w));
        p.velocity[i] = w - p.animatedVelocity[i];
        if (params.collided != nullptr)
            params.collided(params.owner, i);
        p.lifetime[i] -= params.energyLoss * p.startLifetime[i];
        if (events != nullptr && record.colliderInstanceID != 0)
        {
            ParticleCollisionEvent event{contact, n, velocity, record.colliderInstanceID, record.bodyInstanceID};
            if (settings.moveWithTransform)
            {
                event.position = state.localToWorld.MultiplyPoint3(event.position);
                event.normal = state.localToWorld.MultiplyVector3(event.normal);
                event.velocity = state.localToWorld.MultiplyVector3(event.velocity);
            }
            events->Add(event);
        }
        if (p.lifetime[i] < 0.0f || SqrMagnitude(p.velocity[i] + p.animatedVelocity[i]) < params.minKillSpeedSq)
        {
            // The last particle takes this slot with its record and is looked at next.
            results.records[i] = results.records[p.GetCount() - 1];
            params.killParticle(params.owner, i);
            continue;
        }
        ++i;
    }
}
