#pragma once
// The 2D physics module's services.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
class ScriptingObject;
template <class T> class Ref;
struct Vector3f;
struct RaycastHit2D;
namespace Orvex
{
class GameObject;
}

// A 3D ray: origin and direction.
struct Ray2DQuery
{
    float origin[3];
    float direction[3];
};

class IPhysics2D
{
public:
    virtual ~IPhysics2D() = 0;
    // One world step with write-back and contact reports; the frame loop's fixed-step hook.
    virtual void Simulate() = 0;
    // The per-frame smoothing of interpolating bodies; the hook after all fixed steps.
    virtual void Interpolate() = 0;
    // The script-side collision data of a contact record (the message data of the 2D
    // collision messages); null when the record is null.
    virtual void CreateCollision2D(const void* contactRecord, Ref<ScriptingObject>& result) = 0;
    // The 3D-ray query limited to one hit; true when one hit was written.
    virtual bool GetRayIntersection(const Ray2DQuery& ray, float distance, int layerMask, RaycastHit2D& hit) = 0;
    // The game object of a hit: its collider's rigid body's, else the collider's own.
    virtual Orvex::GameObject* GetHitGameObject(const RaycastHit2D& hit) = 0;
};

inline IPhysics2D::~IPhysics2D() {}
