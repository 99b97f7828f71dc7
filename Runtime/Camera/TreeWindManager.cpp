#include "Runtime/Camera/TreeWindManager.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Containers/MemoryPool.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

namespace
{
TreeWindManager* gManager = nullptr;
MemoryPool* gLocalWindPool = nullptr;
dynamic_array<const WindZone*>* gWindZones = nullptr;

dynamic_array<const WindZone*>& Zones()
{
    if (gWindZones == nullptr)
        gWindZones = ORVEX_NEW(dynamic_array<const WindZone*>, kMemPhysics)(kMemPhysics);
    return *gWindZones;
}

void InitTreeWinds(void*)
{
    if (gManager != nullptr)
        return;
    gLocalWindPool = ORVEX_NEW(MemoryPool, kMemTerrain)(true, "SpeedTreeLocalWind", int(sizeof(LocalTreeWind)),
                                                        16 * 1024, kMemTerrain);
    gManager = ORVEX_NEW(TreeWindManager, kMemTerrain)();
}

void CleanupTreeWinds(void*)
{
    ORVEX_DELETE(gManager, kMemTerrain);
    gManager = nullptr;
    ORVEX_DELETE(gLocalWindPool, kMemTerrain);
    gLocalWindPool = nullptr;
    ORVEX_DELETE(gWindZones, kMemPhysics);
    gWindZones = nullptr;
}

StaticInitCleanupRegistration gTreeWindRegistration(InitTreeWinds, CleanupTreeWinds, 0);

// The strength is the vector's length; a negligible one keeps the direction being turned to.
void DriveWind(TreeWind& wind, const Vector3f& force, float time)
{
    const float s = Magnitude(force);
    if (s <= 0.000001f)
        wind.SetDirectionAndStrength(wind.GetDirectionTarget(), 0.0f);
    else
        wind.SetDirectionAndStrength(force / s, s);
    wind.Advance(true, double(time));
}

Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}
} // namespace

bool WindZone::ComputeForce(const AABB& bounds, Vector4f& out) const
{
    if (transform == nullptr)
        return false;
    const Vector3f position = transform->GetPosition();
    Vector3f direction;
    if (mode == kDirectional)
        direction = NormalizeOrZero(RotateVectorByQuat(transform->GetRotation(), Vector3f(0.0f, 0.0f, 1.0f)));
    else
    {
        const float d2 = bounds.SqrDistanceToPoint(position);
        if (radius <= 0.0f || 1.0f - d2 / (radius * radius) <= 0.0f)
            return false;
        const Vector3f target(bounds.m_Center.x, bounds.m_Center.y + bounds.m_Extent.y * 0.5f, bounds.m_Center.z);
        direction = NormalizeOrZero(target - position);
    }
    out = Vector4f(direction, windMain);
    return true;
}

TreeWindManager::TreeWindManager() : m_Winds(kMemTerrain), m_LocalWinds(kMemTerrain) {}

TreeWindManager::~TreeWindManager()
{
    for (LocalTreeWind* local : m_LocalWinds)
    {
        local->~LocalTreeWind();
        if (gLocalWindPool != nullptr)
            gLocalWindPool->Deallocate(local);
    }
}

void TreeWindManager::Register(TreeWind& wind)
{
    for (const Entry& entry : m_Winds)
        if (entry.wind == &wind)
            return;
    m_Winds.push_back(Entry{&wind, 0});
}

void TreeWindManager::Unregister(TreeWind& wind)
{
    for (size_t i = 0; i < m_Winds.size(); ++i)
        if (m_Winds[i].wind == &wind)
        {
            m_Winds.erase(m_Winds.begin() + i);
            return;
        }
}

void TreeWindManager::MarkUsed(TreeWind& wind)
{
    for (Entry& entry : m_Winds)
        if (entry.wind == &wind)
            entry.usedThisFrame = 1;
}

LocalTreeWind* TreeWindManager::CreateLocalWind(const TreeWindParameters& parameters, const AABB& bounds)
{
    void* block = gLocalWindPool != nullptr ? gLocalWindPool->Allocate() : nullptr;
    if (block == nullptr)
        return nullptr;
    LocalTreeWind* local = new (block) LocalTreeWind();
    local->wind.parameters = parameters;
    local->bounds = bounds;
    m_LocalWinds.push_back(local);
    return local;
}

void TreeWindManager::DestroyLocalWind(LocalTreeWind* wind)
{
    auto it = std::find(m_LocalWinds.begin(), m_LocalWinds.end(), wind);
    if (it == m_LocalWinds.end())
        return;
    m_LocalWinds.erase(it);
    wind->~LocalTreeWind();
    gLocalWindPool->Deallocate(wind);
}

void TreeWindManager::Update(float time)
{
    if (m_DirectionalFrame != m_Frame)
    {
        const float inf = std::numeric_limits<float>::infinity();
        m_DirectionalWind = GetWindZoneForce(AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(inf, inf, inf)),
                                             WindZone::kDirectional);
        m_DirectionalFrame = m_Frame;
    }
    for (Entry& entry : m_Winds)
    {
        if (entry.usedThisFrame != 0)
        {
            DriveWind(*entry.wind, m_DirectionalWind, time);
            entry.usedThisFrame = 0;
        }
        else
            // An unused wind keeps the time so it does not jump when it is used again.
            entry.wind->SetTime(double(time));
    }
    for (LocalTreeWind* local : m_LocalWinds)
        if (local->enabled)
            DriveWind(local->wind, m_DirectionalWind + GetWindZoneForce(local->bounds, WindZone::kSpherical), time);
}

TreeWindManager* GetTreeWindManagerPtr()
{
    return gManager;
}

void UpdateTreeWinds(float time)
{
    if (gManager == nullptr)
        return;
    gManager->NextFrame();
    gManager->Update(time);
}

void AddWindZone(const WindZone& zone)
{
    dynamic_array<const WindZone*>& zones = Zones();
    if (std::find(zones.begin(), zones.end(), &zone) == zones.end())
        zones.push_back(&zone);
}

void RemoveWindZone(const WindZone& zone)
{
    dynamic_array<const WindZone*>& zones = Zones();
    auto it = std::find(zones.begin(), zones.end(), &zone);
    if (it != zones.end())
        zones.erase(it);
}

const dynamic_array<const WindZone*>& GetWindZoneList()
{
    return Zones();
}

Vector3f GetWindZoneForce(const AABB& bounds, int mode)
{
    Vector3f sum(0.0f, 0.0f, 0.0f);
    for (const WindZone* zone : Zones())
    {
        Vector4f force;
        if (zone->mode == mode && zone->ComputeForce(bounds, force))
            sum = sum + Vector3f(force.x, force.y, force.z) * force.w;
    }
    return sum;
}
