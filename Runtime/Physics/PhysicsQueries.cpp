#include "Runtime/Physics/PhysicsQueries.h"
#include <algorithm>
#include <cmath>
#include "Platform/Physics3D/Physics3D.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/KitConversion.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Physics/Rigidbody.h"

Physics3D::QueryHitType CastFilter::PreFilter(const Physics3D::FilterData& queryData, const Physics3D::Shape& shape,
                                              const Physics3D::RigidActor& actor, uint32_t&)
{
    if (&actor == m_IgnoredActor)
        return Physics3D::kHitNone;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr && !manager->GetRaycastsHitTriggers() && (shape.GetFlags() & Physics3D::kShapeTrigger) != 0)
        return Physics3D::kHitNone;
    const Physics3D::FilterData shapeData = shape.GetQueryFilterData();
    if (queryData.word1 != 0 && shapeData.word1 != 0 &&
        PhysicsManager::IsPairIgnored(ColliderOfFilterWord(queryData.word1), ColliderOfFilterWord(shapeData.word1)))
        return Physics3D::kHitNone;
    const uint32_t layer = shapeData.word0 & 0xFF;
    if (layer < 32 && (m_LayerMask & (1u << layer)) != 0)
        return m_BlockingQuery ? Physics3D::kHitBlock : Physics3D::kHitTouch;
    return Physics3D::kHitNone;
}

Physics3D::QueryHitType CastFilter::PostFilter(const Physics3D::FilterData&, const Physics3D::RaycastHit& hit)
{
    // A shape that holds the ray's origin is never reported.
    return hit.distance > 0.0f ? m_PostFilterResult : Physics3D::kHitNone;
}

RaycastHit ConvertHit(const Physics3D::RaycastHit& hit)
{
    RaycastHit out;
    out.m_Point = FromKit(hit.position);
    out.m_Normal = FromKit(hit.normal);
    out.m_Distance = hit.distance;
    out.m_UV = Vector2f(hit.u, hit.v);
    out.m_Collider = hit.shape != nullptr ? static_cast<Collider*>(hit.shape->userData) : nullptr;
    out.m_FaceID = -1;
    if (hit.shape != nullptr && hit.shape->GetGeometryType() == Physics3D::kGeometryTriangleMesh)
    {
        const Physics3D::TriangleMesh* mesh = hit.shape->GetGeometry().triangleMesh;
        if (mesh != nullptr && hit.faceIndex < mesh->GetTriangleCount())
            out.m_FaceID = int32_t(mesh->GetTrianglesRemap()[hit.faceIndex]);
    }
    return out;
}

bool RaycastCallback::ProcessTouches(const Physics3D::RaycastHit* hits, uint32_t count)
{
    m_Hits->reserve(m_Hits->size() + count);
    for (uint32_t i = 0; i < count; ++i)
        m_Hits->push_back(ConvertHit(hits[i]));
    return true;
}

KitRaycast::KitRaycast() {}

KitRaycast::~KitRaycast() {}

bool KitRaycast::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, uint32_t layerMask,
                         RaycastHit& hit)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr && manager->Raycast(origin, direction, maxDistance, hit, layerMask);
}

void KitRaycast::RaycastAll(const Vector3f& origin, const Vector3f& direction, float maxDistance, uint32_t layerMask,
                            dynamic_array<RaycastHit>& hits)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr)
        return;
    const std::vector<RaycastHit>& found = manager->RaycastAll(origin, direction, maxDistance, layerMask);
    hits.reserve(hits.size() + found.size());
    for (const RaycastHit& h : found)
        hits.push_back(h);
}

Orvex::GameObject* KitRaycast::GetHitGameObject(const RaycastHit& hit)
{
    if (hit.m_Collider == nullptr)
        return nullptr;
    if (Rigidbody* body = hit.m_Collider->GetAttachedRigidbody())
        return body->GetGameObjectPtr();
    return hit.m_Collider->GetGameObjectPtr();
}

int KitRaycast::RaycastBatch(const dynamic_array<CameraRay>& rays, dynamic_array<CameraRayHit>& hits,
                             uint32_t layerMask, bool staticOnly)
{
    Physics3D::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return 0;
    Vector3f lo(0, 0, 0), hi(0, 0, 0);
    for (size_t i = 0; i < rays.size(); ++i)
    {
        const Vector3f points[2] = {rays[i].start, rays[i].end};
        for (const Vector3f& p : points)
        {
            if (i == 0 && &p == &points[0])
                lo = hi = p;
            lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        }
    }
    const float grow = 1e-5f;
    lo = Vector3f(lo.x - grow, lo.y - grow, lo.z - grow);
    hi = Vector3f(hi.x + grow, hi.y + grow, hi.z + grow);
    const Physics3D::Geometry box = Physics3D::Geometry::Box(
        Physics3D::Vec3{(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, (hi.z - lo.z) * 0.5f});
    Physics3D::Pose pose;
    pose.p = Physics3D::Vec3{(hi.x + lo.x) * 0.5f, (hi.y + lo.y) * 0.5f, (hi.z + lo.z) * 0.5f};
    enum
    {
        kCandidates = 256
    };
    dynamic_array<Physics3D::OverlapHit> touches(kMemTempAlloc);
    touches.resize_uninitialized(kCandidates);
    Physics3D::OverlapCallbackBase overlap(touches.data(), kCandidates);
    CastFilter filter(Physics3D::kHitTouch, nullptr, layerMask, false);
    Physics3D::QueryFilterData filterData;
    filterData.flags = staticOnly ? 5u : 7u;
    scene->Overlap(box, pose, overlap, filterData, &filter);
    struct Candidate
    {
        Physics3D::Shape* shape;
        Physics3D::Pose pose;
        Vector3f centre, extents;
    };
    dynamic_array<Candidate> candidates(kMemTempAlloc);
    for (uint32_t i = 0; i < overlap.touchCount; ++i)
    {
        const Physics3D::OverlapHit& hit = touches[i];
        Candidate candidate;
        candidate.shape = hit.shape;
        candidate.pose = Physics3D::Multiply(hit.actor->GetGlobalPose(), hit.shape->GetLocalPose());
        const Physics3D::Bounds3 bounds = Physics3D::GeometryWorldBounds(hit.shape->GetGeometry(), candidate.pose, 1.0f);
        candidate.centre = Vector3f((bounds.minimum.x + bounds.maximum.x) * 0.5f, (bounds.minimum.y + bounds.maximum.y) * 0.5f,
                                    (bounds.minimum.z + bounds.maximum.z) * 0.5f);
        candidate.extents = Vector3f((bounds.maximum.x - bounds.minimum.x) * 0.5f + grow,
                                     (bounds.maximum.y - bounds.minimum.y) * 0.5f + grow,
                                     (bounds.maximum.z - bounds.minimum.z) * 0.5f + grow);
        candidates.push_back(candidate);
    }
    int written = 0;
    for (size_t r = 0; r < rays.size(); ++r)
    {
        const CameraRay& ray = rays[r];
        const Vector3f d(ray.end.x - ray.start.x, ray.end.y - ray.start.y, ray.end.z - ray.start.z);
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (length <= 1e-6f)
            continue;
        const Vector3f rayLo(std::min(ray.start.x, ray.end.x), std::min(ray.start.y, ray.end.y),
                             std::min(ray.start.z, ray.end.z));
        const Vector3f rayHi(std::max(ray.start.x, ray.end.x), std::max(ray.start.y, ray.end.y),
                             std::max(ray.start.z, ray.end.z));
        const Physics3D::Vec3 unit{d.x / length, d.y / length, d.z / length};
        bool found = false;
        float best = 0.0f;
        CameraRayHit record{};
        for (const Candidate& c : candidates)
        {
            if (rayHi.x < c.centre.x - c.extents.x || rayLo.x > c.centre.x + c.extents.x ||
                rayHi.y < c.centre.y - c.extents.y || rayLo.y > c.centre.y + c.extents.y ||
                rayHi.z < c.centre.z - c.extents.z || rayLo.z > c.centre.z + c.extents.z)
                continue;
            if ((c.shape->GetFlags() & Physics3D::kShapeTrigger) != 0)
                continue;
            Physics3D::RaycastHit hit;
            if (!Physics3D::RaycastGeometry(ToKit(ray.start), unit, length, c.shape->GetGeometry(), c.pose, hit))
                continue;
            const Vector3f p = FromKit(hit.position);
            const float squared = (p.x - ray.start.x) * (p.x - ray.start.x) + (p.y - ray.start.y) * (p.y - ray.start.y) +
                                  (p.z - ray.start.z) * (p.z - ray.start.z);
            if (found && squared >= best)
                continue;
            found = true;
            best = squared;
            Collider* collider = static_cast<Collider*>(c.shape->userData);
            record.rayIndex = int32_t(r);
            record.point = p;
            record.normal = FromKit(hit.normal);
            record.colliderInstanceID = collider != nullptr ? collider->GetInstanceID() : 0;
            Rigidbody* body = collider != nullptr ? collider->GetAttachedRigidbody() : nullptr;
            record.rigidbodyOrColliderInstanceID =
                body != nullptr ? body->GetInstanceID() : record.colliderInstanceID;
        }
        if (found)
        {
            hits.push_back(record);
            ++written;
        }
    }
    return written;
}
