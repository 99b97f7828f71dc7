#pragma once
// A raycast service over horizontal floors, some of them moving: each ray's nearest crossing,
// with every batch it was asked recorded. Installed for the scope of the object.
#include <cmath>
#include <vector>
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"

class FakeRaycast : public IRaycast
{
public:
    struct Floor
    {
        float y;
        bool moving;
        int32_t colliderID;
        int32_t bodyID;
    };
    struct Batch
    {
        std::vector<CameraRay> rays;
        uint32_t layerMask;
        bool staticOnly;
    };

    FakeRaycast() : m_Previous(GetRaycastInterface()) { SetRaycastInterface(this); }
    ~FakeRaycast() override { SetRaycastInterface(m_Previous); }

    int RaycastBatch(const dynamic_array<CameraRay>& rays, dynamic_array<CameraRayHit>& hits, uint32_t layerMask,
                     bool staticOnly) override
    {
        batches.push_back(Batch{std::vector<CameraRay>(rays.begin(), rays.end()), layerMask, staticOnly});
        hits.resize_uninitialized(0);
        for (size_t r = 0; r < rays.size(); ++r)
        {
            const CameraRay& ray = rays[r];
            const Floor* nearest = nullptr;
            float nearestT = 2.0f;
            for (const Floor& floor : floors)
            {
                if (floor.moving && staticOnly)
                    continue;
                const float dy = ray.end.y - ray.start.y;
                if (dy == 0.0f)
                    continue;
                const float t = (floor.y - ray.start.y) / dy;
                if (t >= 0.0f && t <= 1.0f && t < nearestT)
                {
                    nearestT = t;
                    nearest = &floor;
                }
            }
            if (nearest == nullptr)
                continue;
            CameraRayHit hit;
            hit.rayIndex = int32_t(r);
            hit.point = ray.start + (ray.end - ray.start) * nearestT;
            hit.normal = Vector3f(0, 1, 0);
            hit.colliderInstanceID = nearest->colliderID;
            hit.rigidbodyOrColliderInstanceID = nearest->bodyID;
            hits.push_back(hit);
        }
        return int(hits.size());
    }

    std::vector<Floor> floors;
    std::vector<Batch> batches;

private:
    IRaycast* m_Previous;
};
