#pragma once
// The 3D raycast service of the physics module: what cameras use to find what lies under
// the pointer, and the closest-hit and all-hits ray casts.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Modules/RaycastHit.h"

namespace Orvex
{
class GameObject;
}

// One segment of a batch: a word the caller owns, then start and end.
struct CameraRay
{
    uint32_t userWord;
    Vector3f start;
    Vector3f end;
};

struct CameraRayHit
{
    int32_t rayIndex;
    Vector3f point;
    Vector3f normal;
    int32_t colliderInstanceID;
    // The collider's attached rigid body, or the collider itself without one.
    int32_t rigidbodyOrColliderInstanceID;
};

class IRaycast
{
public:
    // Without a provider of rays every query answers nothing.
    virtual ~IRaycast() = 0;
    // The nearest non-trigger hit of each ray; answers the number of records written.
    virtual int RaycastBatch(const dynamic_array<CameraRay>&, dynamic_array<CameraRayHit>&, uint32_t, bool)
    {
        return 0;
    }
    virtual bool Raycast(const Vector3f&, const Vector3f&, float, uint32_t, RaycastHit&) { return false; }
    // Appends every hit along the ray.
    virtual void RaycastAll(const Vector3f&, const Vector3f&, float, uint32_t, dynamic_array<RaycastHit>&) {}
    // The game object of the hit collider's body, else of the collider; null without one.
    virtual Orvex::GameObject* GetHitGameObject(const RaycastHit&) { return nullptr; }
};

inline IRaycast::~IRaycast() {}
