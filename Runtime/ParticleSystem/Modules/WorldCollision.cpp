// World collisions: particle movements cast as one batch of rays, and the plane cache that
// serves the particles left out of a rationed step.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

namespace
{
constexpr float kNoPlane = FLT_MAX;

int32_t CellCoordinate(float value, float size)
{
    const float cell = std::floor(value / size);
    // Points far outside any scene share the outermost cells rather than overflow.
    return cell >= 2147483520.0f ? INT32_MAX : (cell > -2147483520.0f ? int32_t(cell) : INT32_MIN);
}

uint64_t MixCell(int32_t x, int32_t y, int32_t z)
{
    uint64_t h = 1469598103934665603ull;
    for (int32_t v : {x, y, z})
    {
        h ^= uint64_t(uint32_t(v));
        h *= 1099511628211ull;
        h ^= h >> 29;
    }
    return h;
}

void ResetRecord(CollisionRecord& record, bool exact)
{
    record.distance = kNoPlane;
    record.exact = exact;
    record.colliderInstanceID = record.bodyInstanceID = -1;
}
} // namespace

int PlaneCache::DirectionClass(const Vector3f& d)
{
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    if (ax >= ay && ax >= az)
        return d.x > 0.0f ? 0 : 1;
    if (ay >= az)
        return d.y > 0.0f ? 2 : 3;
    return d.z > 0.0f ? 4 : 5;
}

uint64_t PlaneCache::Key(float voxelSize, const Vector3f& start, const Vector3f& movement)
{
    const uint64_t cell = MixCell(CellCoordinate(start.x, voxelSize), CellCoordinate(start.y, 4.0f * voxelSize),
                                  CellCoordinate(start.z, voxelSize));
    uint64_t key = cell ^ uint64_t(DirectionClass(movement));
    // The table's two marker keys stand for no cell.
    if (int64_t(key) == -1 || int64_t(key) == -2)
        key ^= 8;
    return key;
}

const PlaneCache::Entry* PlaneCache::Find(float voxelSize, const Vector3f& start, const Vector3f& movement) const
{
    return m_Table.Find(int64_t(Key(voxelSize, start, movement)));
}

void PlaneCache::Insert(float voxelSize, const Vector3f& start, const Vector3f& movement, const Entry& entry)
{
    m_Table.Set(int64_t(Key(voxelSize, start, movement)), entry);
}

void PlaneCache::Clear()
{
    m_Table = DenseIntHashTable<Entry, int64_t>();
}

void CollisionModule::DetectWorldCollisions(CollisionResults& results, const ParticleMainSettings& settings,
                                            const ParticleRunState& state, const ParticleArrays& p,
                                            const StepParams& params, size_t from, float dt)
{
    const size_t count = p.GetCount();
    const bool cached = params.cache != nullptr;
    const size_t windowBegin = cached ? params.windowStart : from;
    const size_t windowEnd = cached ? std::min(count, windowBegin + size_t(params.budget)) : count;
    results.rayCount = uint32_t(windowEnd > windowBegin ? windowEnd - windowBegin : 0);
    results.cachedCount = uint32_t(count - from) - results.rayCount;
    const bool local = settings.moveWithTransform;
    const float reach = std::max(params.voxelSize, 4.0f * params.voxelSize);
    if (results.rayCount > 0)
    {
        dynamic_array<CameraRay> rays(kMemTempJobAlloc);
        dynamic_array<CameraRayHit> hits(kMemTempJobAlloc);
        rays.resize_uninitialized(results.rayCount);
        for (size_t i = windowBegin; i < windowEnd; ++i)
        {
            const Vector3f previous = p.position[i] - (p.velocity[i] + p.animatedVelocity[i]) * dt;
            Vector3f end = p.position[i];
            if (cached)
            {
                const Vector3f d = p.position[i] - previous;
                const float length = Magnitude(d);
                end = previous + (length > 0.0f ? d / length : Vector3f(0, 0, 0)) * reach;
            }
            CameraRay& ray = rays[i - windowBegin];
            ray.userWord = uint32_t(i);
            ray.start = local ? state.localToWorld.MultiplyPoint3(previous) : previous;
            ray.end = local ? state.localToWorld.MultiplyPoint3(end) : end;
            ResetRecord(results.records[i], !cached);
        }
        const int hitCount = params.raycast->RaycastBatch(rays, hits, collidesWith.m_Bits, cached);
        for (int k = 0; k < hitCount && size_t(k) < hits.size(); ++k)
        {
            CameraRayHit& hit = hits[size_t(k)];
            // A provider that names a ray outside the batch is not believed.
            if (hit.rayIndex < 0 || size_t(hit.rayIndex) >= rays.size())
                continue;
            const CameraRay& ray = rays[size_t(hit.rayIndex)];
            Vector3f point = hit.point, normal = hit.normal;
            if (local)
            {
                point = state.worldToLocal.MultiplyPoint3(point);
                normal = state.worldToLocal.MultiplyVector3(normal);
            }
            CollisionRecord& record = results.records[ray.userWord];
            record.normal = normal;
            record.distance = -Dot(normal, point);
            record.colliderInstanceID = hit.colliderInstanceID;
            record.bodyInstanceID = hit.rigidbodyOrColliderInstanceID;
            if (cached)
                params.cache->Insert(params.voxelSize, ray.start, ray.end - ray.start,
                                     PlaneCache::Entry{ParticlePlane{normal, record.distance},
                                                       record.colliderInstanceID, record.bodyInstanceID});
        }
    }
    if (!cached)
        return;
    if (windowBegin > from)
        LookUpCachedPlanes(results, settings, state, p, params, from, std::min(windowBegin, count), dt);
    if (windowEnd < count)
        LookUpCachedPlanes(results, settings, state, p, params, std::max(windowEnd, from), count, dt);
}

size_t CollisionModule::LookUpCachedPlanes(CollisionResults& results, const ParticleMainSettings& settings,
                                           const ParticleRunState& state, const ParticleArrays& p,
                                           const StepParams& params, size_t begin, size_t end, float dt)
{
    size_t found = 0;
    const bool local = settings.moveWithTransform;
    for (size_t i = begin; i < end; ++i)
    {
        CollisionRecord& record = results.records[i];
        ResetRecord(record, false);
        Vector3f start = p.position[i] - (p.velocity[i] + p.animatedVelocity[i]) * dt;
        Vector3f point = p.position[i];
        if (local)
        {
            start = state.localToWorld.MultiplyPoint3(start);
            point = state.localToWorld.MultiplyPoint3(point);
        }
        if (const PlaneCache::Entry* entry = params.cache->Find(params.voxelSize, start, point - start))
        {
            record.normal = entry->plane.normal;
            record.distance = entry->plane.distance;
            record.colliderInstanceID = entry->colliderInstanceID;
            record.bodyInstanceID = entry->bodyInstanceID;
            ++found;
        }
    }
    return found;
}
