#pragma once
// The pieces of the 3D queries: the query filter (layer mask, triggers, an ignored actor,
// ignored pairs), the touch collector, the hit conversion and the engine's raycast service.
#include <vector>
#include "Platform/Physics3D/Physics3DCallbacks.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Core/Modules/RaycastHit.h"

class CastFilter : public Physics3D::QueryFilterCallback
{
public:
    CastFilter(Physics3D::QueryHitType postFilterResult, const Physics3D::RigidActor* ignoredActor, uint32_t layerMask,
               bool blockingQuery)
        : m_PostFilterResult(postFilterResult), m_IgnoredActor(ignoredActor), m_LayerMask(layerMask),
          m_BlockingQuery(blockingQuery)
    {
    }
    Physics3D::QueryHitType PreFilter(const Physics3D::FilterData& queryData, const Physics3D::Shape& shape,
                                      const Physics3D::RigidActor& actor, uint32_t& hitFlags) override;
    Physics3D::QueryHitType PostFilter(const Physics3D::FilterData& queryData, const Physics3D::RaycastHit& hit) override;

private:
    Physics3D::QueryHitType m_PostFilterResult;
    const Physics3D::RigidActor* m_IgnoredActor;
    uint32_t m_LayerMask;
    bool m_BlockingQuery;
};

class RaycastCallback : public Physics3D::RaycastCallbackBase
{
public:
    RaycastCallback(Physics3D::RaycastHit* touches, uint32_t capacity, std::vector<RaycastHit>& hits)
        : Physics3D::RaycastCallbackBase(touches, capacity), m_Hits(&hits)
    {
    }
    bool ProcessTouches(const Physics3D::RaycastHit* hits, uint32_t count) override;
    void FinalizeQuery() override {}

private:
    std::vector<RaycastHit>* m_Hits;
};

// The engine's record of a kit hit: the shape's collider, the mesh triangle when it has one.
RaycastHit ConvertHit(const Physics3D::RaycastHit& hit);

class KitRaycast : public IRaycast
{
public:
    KitRaycast();
    ~KitRaycast() override;
    int RaycastBatch(const dynamic_array<CameraRay>& rays, dynamic_array<CameraRayHit>& hits, uint32_t layerMask,
                     bool staticOnly) override;
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit) override;
    void RaycastAll(const Vector3f& origin, const Vector3f& direction, float maxDistance, uint32_t layerMask,
                    dynamic_array<RaycastHit>& hits) override;
    Orvex::GameObject* GetHitGameObject(const RaycastHit& hit) override;
};
