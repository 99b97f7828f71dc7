#include "Runtime/ParticleSystem/Modules/ExternalForcesModule.h"
#include <cmath>
#include "Runtime/Camera/TreeWindManager.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

float ExternalForcesModule::PulsedStrength(float windMain, float pulseMagnitude, float pulseFrequency, float t)
{
    const float pi = 3.14159265358979f;
    const float x = pi * t * pulseFrequency;
    return windMain * (1.0f + pulseMagnitude * 0.333f * (std::cos(x) + std::cos(0.375f * x) + std::cos(0.05f * x)));
}

void ExternalForcesModule::PrepareWindZones(ParticleRunState& state, float time)
{
    const dynamic_array<const WindZone*>& zones = GetWindZoneList();
    state.windZones.clear();
    state.windZones.reserve(zones.size());
    for (const WindZone* zone : zones)
    {
        WindZoneSnapshot snapshot;
        if (zone->transform != nullptr)
        {
            Matrix4x4f m;
            zone->transform->GetLocalToWorldMatrix(m);
            snapshot.position = zone->transform->GetPosition();
            snapshot.axis = Vector3f(m.m_Data[8], m.m_Data[9], m.m_Data[10]);
        }
        else
        {
            snapshot.position = Vector3f(0, 0, 0);
            snapshot.axis = Vector3f(0, 0, 1);
        }
        snapshot.mode = zone->mode;
        snapshot.radius = zone->radius;
        snapshot.strength =
            PulsedStrength(zone->windMain, zone->windPulseMagnitude, zone->windPulseFrequency, time);
        state.windZones.push_back(snapshot);
    }
}

void ExternalForcesModule::FreeWindZones(ParticleRunState& state)
{
    std::vector<WindZoneSnapshot>().swap(state.windZones);
}

void ExternalForcesModule::Update(const ParticleMainSettings& settings, const ParticleRunState& state,
                                  ParticleArrays& p, size_t from, size_t to, float dt) const
{
    if (state.windZones.empty())
        return;
    Matrix4x4f m = Matrix4x4f::identity;
    if (settings.moveWithTransform)
        InvertAffineMatrix4x4(state.localToWorld.m_Data, m.m_Data);
    const AABB bounds((state.boundsMin + state.boundsMax) * 0.5f, (state.boundsMax - state.boundsMin) * 0.5f);
    for (const WindZoneSnapshot& zone : state.windZones)
    {
        const float k = zone.strength * multiplier;
        if (zone.mode == WindZone::kDirectional)
        {
            const Vector3f push = m.MultiplyVector3(zone.axis) * (k * dt);
            for (size_t i = from; i < to; ++i)
                p.velocity[i] += push;
        }
        else if (zone.mode == WindZone::kSpherical)
        {
            const Vector3f centre = m.MultiplyPoint3(zone.position);
            if (!(bounds.SqrDistanceToPoint(centre) < zone.radius * zone.radius))
                continue;
            for (size_t i = from; i < to; ++i)
            {
                const Vector3f d = centre - p.position[i];
                const float length = Magnitude(d);
                const Vector3f n = length > 0.00001f ? d * (1.0f / length) : Vector3f(0, 0, 0);
                float f = length / zone.radius;
                f = f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
                p.velocity[i] += n * ((1.0f - f * f) * k * dt);
            }
        }
    }
}
