#pragma once
// The 3D physics vocabulary of the scripting API: ray casts of the static Physics class,
// their hit records, and the few members of the 3D body and collider components that
// game code uses. Every member is default handling or one internal call.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Collider;

struct RaycastHit
{
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_FaceID = 0;
    float m_Distance = 0.0f;
    Vector2 m_UV;
    Ref<Collider> m_Collider;

    Vector3 get_point() const { return m_Point; }
    int32_t get_triangleIndex() const { return m_FaceID; }
    Ref<Collider> get_collider() const { return m_Collider; }
};

class Physics final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Physics)
public:
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int32_t layerMask);
    static bool Raycast(Ray ray, RaycastHit& hitInfo, float maxDistance, int32_t layerMask);
    static bool Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                                 int32_t layermask);
    static ScriptArray<RaycastHit> RaycastAll(Ray ray, float maxDistance, int32_t layerMask);
    static ScriptArray<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layermask);

private:
    static bool INTERNAL_CALL_Internal_Raycast(Vector3& origin, Vector3& direction, RaycastHit& hitInfo,
                                               float maxDistance, int32_t layermask);
    static ScriptArray<RaycastHit> INTERNAL_CALL_RaycastAll(Vector3& origin, Vector3& direction, float maxDistance,
                                                            int32_t layermask);
};

class Rigidbody : public Component
{
    ORVEX_SCRIPT_CLASS_BODY(Rigidbody)
public:
    void set_useGravity(bool value);
    void set_isKinematic(bool value);
};

// Not a behaviour: it has an enabled flag of its own.
class Collider : public Component
{
    ORVEX_SCRIPT_CLASS_BODY(Collider)
public:
    bool get_enabled() const;
    void set_enabled(bool value);
    void set_isTrigger(bool value);
};

class BoxCollider : public Collider
{
    ORVEX_SCRIPT_CLASS_BODY(BoxCollider)
public:
    Vector3 get_center() const;
    void set_center(Vector3 value);
    void set_size(Vector3 value);

private:
    void INTERNAL_get_center(Vector3& value) const;
    void INTERNAL_set_center(Vector3& value);
    void INTERNAL_set_size(Vector3& value);
};

class MeshCollider : public Collider
{
    ORVEX_SCRIPT_CLASS_BODY(MeshCollider)
public:
    // The mesh (OrvexEngine.Mesh) or null.
    void set_sharedMesh(const Ref<Object>& mesh);
};

// One point of a 3D contact as the receiving side sees it: the normal points towards it.
struct ContactPoint
{
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_ThisColliderID = 0;
    int32_t m_OtherColliderID = 0;
};

// What the 3D collision messages hand to a script: the other side's body (null for a
// static collider) and collider, the velocity relative to the receiver and the points.
class Collision : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Collision)
public:
    Vector3 m_RelativeVelocity;
    Ref<Rigidbody> m_Rigidbody;
    Ref<Collider> m_Collider;
    ScriptArray<ContactPoint> m_Contacts;
};

void DefinePhysicsClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::RaycastHit)
ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::ContactPoint)
