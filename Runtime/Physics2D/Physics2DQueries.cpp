// The 2D queries of the manager: line and ray casts, 3D-ray intersections and point overlaps.
#include <algorithm>
#include <cmath>
#include <box2d/box2d.h>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DWorld.h"

namespace
{
constexpr float kLargestFloat = 3.4028235e38f;
constexpr float kTinyLengthSquared = 1.4210855e-14f;
constexpr float kInfiniteRayLength = 100000.0f;

void NormaliseDepthRange(float& minDepth, float& maxDepth)
{
    if (minDepth == -INFINITY)
        minDepth = -kLargestFloat;
    if (maxDepth == INFINITY)
        maxDepth = kLargestFloat;
    if (!(minDepth < maxDepth))
        std::swap(minDepth, maxDepth);
}

float DepthOf(const Collider2D& collider)
{
    const Transform* transform = collider.GetGameObject().GetTransformPtr();
    return transform != nullptr ? transform->GetPosition().z : 0.0f;
}

// Layer, depth and trigger rules shared by the callbacks; null when the fixture is skipped.
Collider2D* PassingCollider(const b2Fixture& fixture, int layerMask, float minDepth, float maxDepth)
{
    if (fixture.IsSensor() && !GetPhysics2DSettingsValues().raycastsHitTriggers)
        return nullptr;
    Collider2D* collider = Collider2D::FromFixture(fixture);
    if (collider == nullptr || collider->GetGameObjectPtr() == nullptr)
        return nullptr;
    if ((uint32_t(layerMask) & collider->GetGameObject().GetLayerMask()) == 0)
        return nullptr;
    const float z = DepthOf(*collider);
    if (!(minDepth <= z && z <= maxDepth))
        return nullptr;
    return collider;
}

class Raycast2DQuery : public b2RayCastCallback
{
public:
    Raycast2DQuery(int layerMask, float minDepth, float maxDepth, const Vector2f& start, const Vector2f& end,
                   std::vector<RaycastHit2D>& results)
        : m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_Start(start), m_End(end),
          m_Results(results)
    {
    }
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        Collider2D* collider = PassingCollider(*fixture, m_LayerMask, m_MinDepth, m_MaxDepth);
        if (collider == nullptr)
            return -1.0f;
        const float dx = point.x - m_Start.x;
        const float dy = point.y - m_Start.y;
        RaycastHit2D hit;
        hit.centroid = hit.point = Vector2f(point.x, point.y);
        hit.normal = Vector2f(normal.x, normal.y);
        hit.distance = fraction > 0.0f ? std::sqrt(dx * dx + dy * dy) : 0.0f;
        hit.fraction = fraction;
        hit.collider = collider;
        for (RaycastHit2D& existing : m_Results)
        {
            if (existing.collider == collider)
            {
                if (fraction < existing.fraction)
                    existing = hit;
                return 1.0f;
            }
        }
        m_Results.push_back(hit);
        return 1.0f;
    }

private:
    int m_LayerMask;
    float m_MinDepth;
    float m_MaxDepth;
    Vector2f m_Start;
    Vector2f m_End;
    std::vector<RaycastHit2D>& m_Results;
};

class OverlapPointQuery2D : public b2QueryCallback
{
public:
    OverlapPointQuery2D(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& results)
        : m_Point(point), m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_Results(results)
    {
    }
    bool ReportFixture(b2Fixture* fixture) override
    {
        Collider2D* collider = PassingCollider(*fixture, m_LayerMask, m_MinDepth, m_MaxDepth);
        if (collider == nullptr || std::find(m_Results.begin(), m_Results.end(), collider) != m_Results.end())
            return true;
        if (fixture->GetShape()->TestPoint(fixture->GetBody()->GetTransform(), b2Vec2(m_Point.x, m_Point.y)))
            m_Results.push_back(collider);
        return true;
    }

private:
    Vector2f m_Point;
    int m_LayerMask;
    float m_MinDepth;
    float m_MaxDepth;
    std::vector<Collider2D*>& m_Results;
};

b2World* QueryWorld()
{
    Physics2DWorld* world = GetPhysics2DWorld();
    return world != nullptr ? world->GetWorld() : nullptr;
}

int CopyHits(const std::vector<RaycastHit2D>& hits, RaycastHit2D* results, int capacity, float fractionScale)
{
    const int count = std::min(int(hits.size()), capacity);
    for (int i = 0; i < count; ++i)
    {
        results[i] = hits[size_t(i)];
        results[i].fraction *= fractionScale;
    }
    return count;
}
} // namespace

void Physics2DManager::PointQuery(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                                  std::vector<Collider2D*>& colliders)
{
    colliders.clear();
    b2World* world = QueryWorld();
    if (world == nullptr || world->IsLocked())
        return;
    OverlapPointQuery2D query(point, layerMask, minDepth, maxDepth, colliders);
    b2AABB box;
    box.lowerBound.Set(point.x, point.y);
    box.upperBound.Set(point.x, point.y);
    world->QueryAABB(&query, box);
    std::stable_sort(colliders.begin(), colliders.end(),
                     [](const Collider2D* a, const Collider2D* b) { return DepthOf(*a) < DepthOf(*b); });
}

void Physics2DManager::SegmentQuery(const Vector2f& start, const Vector2f& end, int layerMask, float minDepth,
                                    float maxDepth, std::vector<RaycastHit2D>& hits)
{
    hits.clear();
    b2World* world = QueryWorld();
    if (world == nullptr || world->IsLocked())
        return;
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    const float lengthSquared = dx * dx + dy * dy;
    if (GetPhysics2DSettingsValues().raycastsStartInColliders)
    {
        std::vector<Collider2D*> inside;
        PointQuery(start, layerMask, minDepth, maxDepth, inside);
        Vector2f normal(0.0f, 0.0f);
        if (lengthSquared > kTinyLengthSquared)
        {
            const float length = std::sqrt(lengthSquared);
            normal = Vector2f(-dx / length, -dy / length);
        }
        for (Collider2D* collider : inside)
        {
            RaycastHit2D hit;
            hit.centroid = hit.point = start;
            hit.normal = normal;
            hit.collider = collider;
            hits.push_back(hit);
        }
    }
    if (lengthSquared > kTinyLengthSquared)
    {
        Raycast2DQuery query(layerMask, minDepth, maxDepth, start, end, hits);
        world->RayCast(&query, b2Vec2(start.x, start.y), b2Vec2(end.x, end.y));
        std::stable_sort(hits.begin(), hits.end(),
                         [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    }
}

int Physics2DManager::Linecast(const Vector2f& start, const Vector2f& end, int layerMask, float minDepth,
                               float maxDepth, RaycastHit2D* results, int capacity)
{
    if (capacity <= 0 || results == nullptr)
        return 0;
    NormaliseDepthRange(minDepth, maxDepth);
    std::vector<RaycastHit2D> hits;
    SegmentQuery(start, end, layerMask, minDepth, maxDepth, hits);
    return CopyHits(hits, results, capacity, 1.0f);
}

int Physics2DManager::Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask,
                              float minDepth, float maxDepth, RaycastHit2D* results, int capacity)
{
    if (capacity <= 0 || results == nullptr)
        return 0;
    NormaliseDepthRange(minDepth, maxDepth);
    Vector2f d = direction;
    const float length2 = d.x * d.x + d.y * d.y;
    if (length2 > 0.0f)
    {
        const float inverse = 1.0f / std::sqrt(length2);
        d = Vector2f(d.x * inverse, d.y * inverse);
    }
    const bool infinite = distance == INFINITY;
    const float length = infinite ? kInfiniteRayLength : distance;
    Vector2f end(origin.x + d.x * length, origin.y + d.y * length);
    const float ex = end.x - origin.x;
    const float ey = end.y - origin.y;
    if (!std::isfinite(std::sqrt(ex * ex + ey * ey)))
        end = Vector2f(origin.x + d.x * kInfiniteRayLength, origin.y + d.y * kInfiniteRayLength);
    std::vector<RaycastHit2D> hits;
    SegmentQuery(origin, end, layerMask, minDepth, maxDepth, hits);
    return CopyHits(hits, results, capacity, infinite ? kInfiniteRayLength : 1.0f);
}

int Physics2DManager::GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance,
                                            int layerMask, RaycastHit2D* results, int capacity)
{
    if (capacity <= 0 || results == nullptr)
        return 0;
    Vector3f d = direction;
    const float length2 = d.x * d.x + d.y * d.y + d.z * d.z;
    if (length2 > 0.0f)
        d = d * (1.0f / std::sqrt(length2));
    const bool infinite = distance == INFINITY;
    const float scale = infinite ? 1.0f : 1.0f / distance;
    const float length = infinite ? kInfiniteRayLength : distance;
    const Vector3f end = origin + d * length;
    if (std::fabs(origin.z - end.z) <= 1e-6f)
        return 0;
    float minDepth = origin.z;
    float maxDepth = end.z;
    NormaliseDepthRange(minDepth, maxDepth);
    std::vector<RaycastHit2D> candidates;
    SegmentQuery(Vector2f(origin.x, origin.y), Vector2f(end.x, end.y), layerMask, minDepth, maxDepth, candidates);
    const bool towardsPositive = end.z > origin.z;
    std::stable_sort(candidates.begin(), candidates.end(), [&](const RaycastHit2D& a, const RaycastHit2D& b) {
        return towardsPositive ? DepthOf(*a.collider) < DepthOf(*b.collider) : DepthOf(*a.collider) > DepthOf(*b.collider);
    });
    int count = 0;
    for (const RaycastHit2D& candidate : candidates)
    {
        if (count >= capacity)
            break;
        if (std::fabs(d.z) <= 1e-6f)
            continue;
        const float t = (DepthOf(*candidate.collider) - origin.z) / d.z;
        if (!(t > 0.0f))
            continue;
        const Vector2f p(origin.x + d.x * t, origin.y + d.y * t);
        if (!candidate.collider->OverlapPoint(p))
            continue;
        RaycastHit2D hit = candidate;
        hit.point = p;
        hit.distance = hit.fraction = t * scale;
        results[count++] = hit;
    }
    return count;
}

bool Physics2DManager::GetRayIntersection(const Ray2DQuery& ray, float distance, int layerMask, RaycastHit2D& hit)
{
    return GetRayIntersectionAll(Vector3f(ray.origin[0], ray.origin[1], ray.origin[2]),
                                 Vector3f(ray.direction[0], ray.direction[1], ray.direction[2]), distance, layerMask,
                                 &hit, 1) == 1;
}

Collider2D* Physics2DManager::OverlapPoint(const Vector2f& point, int layerMask, float minDepth, float maxDepth)
{
    std::vector<Collider2D*> colliders;
    OverlapPointAll(point, layerMask, minDepth, maxDepth, colliders);
    return colliders.empty() ? nullptr : colliders.front();
}

int Physics2DManager::OverlapPointAll(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                                      std::vector<Collider2D*>& colliders)
{
    NormaliseDepthRange(minDepth, maxDepth);
    PointQuery(point, layerMask, minDepth, maxDepth, colliders);
    return int(colliders.size());
}
