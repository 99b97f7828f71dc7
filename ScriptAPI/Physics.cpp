#include "ScriptAPI/Physics.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_PHYSICS_CALL(name) "OrvexEngine.Physics::" name

InternalCallBinding<bool(Vector3&, Vector3&, RaycastHit&, float, int32_t)>
    gRaycast(ORVEX_PHYSICS_CALL("INTERNAL_CALL_Internal_Raycast(OrvexEngine.Vector3&,OrvexEngine.Vector3&,"
                                "OrvexEngine.RaycastHit&,System.Single,System.Int32)"));
InternalCallBinding<ScriptArray<RaycastHit>(Vector3&, Vector3&, float, int32_t)>
    gRaycastAll(ORVEX_PHYSICS_CALL("INTERNAL_CALL_RaycastAll(OrvexEngine.Vector3&,OrvexEngine.Vector3&,System.Single,"
                                   "System.Int32)"));
InternalCallBinding<void(Rigidbody*, bool)> gSetUseGravity("OrvexEngine.Rigidbody::set_useGravity(System.Boolean)");
InternalCallBinding<void(Rigidbody*, bool)> gSetIsKinematic("OrvexEngine.Rigidbody::set_isKinematic(System.Boolean)");
InternalCallBinding<bool(const Collider*)> gGetEnabled("OrvexEngine.Collider::get_enabled()");
InternalCallBinding<void(Collider*, bool)> gSetEnabled("OrvexEngine.Collider::set_enabled(System.Boolean)");
InternalCallBinding<void(Collider*, bool)> gSetIsTrigger("OrvexEngine.Collider::set_isTrigger(System.Boolean)");
InternalCallBinding<void(const BoxCollider*, Vector3&)>
    gGetCenter("OrvexEngine.BoxCollider::INTERNAL_get_center(OrvexEngine.Vector3&)");
InternalCallBinding<void(BoxCollider*, Vector3&)>
    gSetCenter("OrvexEngine.BoxCollider::INTERNAL_set_center(OrvexEngine.Vector3&)");
InternalCallBinding<void(BoxCollider*, Vector3&)>
    gSetSize("OrvexEngine.BoxCollider::INTERNAL_set_size(OrvexEngine.Vector3&)");
InternalCallBinding<void(MeshCollider*, ScriptingObject*)>
    gSetSharedMesh("OrvexEngine.MeshCollider::set_sharedMesh(OrvexEngine.Mesh)");
} // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int32_t layerMask)
{
    return Internal_Raycast(origin, direction, hitInfo, maxDistance, layerMask);
}

bool Physics::Raycast(Ray ray, RaycastHit& hitInfo, float maxDistance, int32_t layerMask)
{
    return Internal_Raycast(ray.m_Origin, ray.m_Direction, hitInfo, maxDistance, layerMask);
}

bool Physics::Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                               int32_t layermask)
{
    hitInfo = RaycastHit();
    return INTERNAL_CALL_Internal_Raycast(origin, direction, hitInfo, maxDistance, layermask);
}

ScriptArray<RaycastHit> Physics::RaycastAll(Ray ray, float maxDistance, int32_t layerMask)
{
    return RaycastAll(ray.m_Origin, ray.m_Direction, maxDistance, layerMask);
}

ScriptArray<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layermask)
{
    return INTERNAL_CALL_RaycastAll(origin, direction, maxDistance, layermask);
}

bool Physics::INTERNAL_CALL_Internal_Raycast(Vector3& origin, Vector3& direction, RaycastHit& hitInfo,
                                             float maxDistance, int32_t layermask)
{
    return gRaycast(origin, direction, hitInfo, maxDistance, layermask);
}

ScriptArray<RaycastHit> Physics::INTERNAL_CALL_RaycastAll(Vector3& origin, Vector3& direction, float maxDistance,
                                                          int32_t layermask)
{
    return gRaycastAll(origin, direction, maxDistance, layermask);
}

void Rigidbody::set_useGravity(bool value)
{
    gSetUseGravity(this, value);
}

void Rigidbody::set_isKinematic(bool value)
{
    gSetIsKinematic(this, value);
}

bool Collider::get_enabled() const
{
    return gGetEnabled(this);
}

void Collider::set_enabled(bool value)
{
    gSetEnabled(this, value);
}

void Collider::set_isTrigger(bool value)
{
    gSetIsTrigger(this, value);
}

Vector3 BoxCollider::get_center() const
{
    Vector3 value;
    INTERNAL_get_center(value);
    return value;
}

void BoxCollider::set_center(Vector3 value)
{
    INTERNAL_set_center(value);
}

void BoxCollider::set_size(Vector3 value)
{
    INTERNAL_set_size(value);
}

void BoxCollider::INTERNAL_get_center(Vector3& value) const
{
    gGetCenter(this, value);
}

void BoxCollider::INTERNAL_set_center(Vector3& value)
{
    gSetCenter(this, value);
}

void BoxCollider::INTERNAL_set_size(Vector3& value)
{
    gSetSize(this, value);
}

void MeshCollider::set_sharedMesh(const Ref<Object>& mesh)
{
    gSetSharedMesh(this, mesh.Get());
}

void DefinePhysicsClasses()
{
    ScriptStructClassOf<RaycastHit>();
    Physics::StaticClass();
    Rigidbody::StaticClass();
    Collider::StaticClass();
    BoxCollider::StaticClass();
    MeshCollider::StaticClass();
    ScriptStructClassOf<ContactPoint>();
    Collision::StaticClass();
}
} // namespace OrvexEngine

using namespace OrvexEngine;

ORVEX_SCRIPT_STRUCT(OrvexEngine::RaycastHit, "OrvexEngine.dll", "OrvexEngine", "RaycastHit")
{
    ORVEX_PRIVATE_FIELD(m_Point);
    ORVEX_PRIVATE_FIELD(m_Normal);
    ORVEX_PRIVATE_FIELD(m_FaceID);
    ORVEX_PRIVATE_FIELD(m_Distance);
    ORVEX_PRIVATE_FIELD(m_UV);
    ORVEX_PRIVATE_FIELD(m_Collider);
}

ORVEX_SCRIPT_STRUCT(OrvexEngine::ContactPoint, "OrvexEngine.dll", "OrvexEngine", "ContactPoint")
{
    ORVEX_PRIVATE_FIELD(m_Point);
    ORVEX_PRIVATE_FIELD(m_Normal);
    ORVEX_PRIVATE_FIELD(m_ThisColliderID);
    ORVEX_PRIVATE_FIELD(m_OtherColliderID);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::Physics, "OrvexEngine.dll", "OrvexEngine", "Physics", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD_OVERLOAD(Raycast, bool (*)(Vector3, Vector3, RaycastHit&, float, int32_t));
    ORVEX_METHOD_OVERLOAD(Raycast, bool (*)(Ray, RaycastHit&, float, int32_t));
    ORVEX_METHOD(Internal_Raycast);
    ORVEX_METHOD_OVERLOAD(RaycastAll, ScriptArray<RaycastHit> (*)(Ray, float, int32_t));
    ORVEX_METHOD_OVERLOAD(RaycastAll, ScriptArray<RaycastHit> (*)(Vector3, Vector3, float, int32_t));
}

ORVEX_SCRIPT_CLASS(OrvexEngine::Rigidbody, "OrvexEngine.dll", "OrvexEngine", "Rigidbody", Component,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(set_useGravity);
    ORVEX_METHOD(set_isKinematic);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::Collider, "OrvexEngine.dll", "OrvexEngine", "Collider", Component,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(get_enabled);
    ORVEX_METHOD(set_enabled);
    ORVEX_METHOD(set_isTrigger);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::BoxCollider, "OrvexEngine.dll", "OrvexEngine", "BoxCollider", Collider,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_center);
    ORVEX_METHOD(set_center);
    ORVEX_METHOD(set_size);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::MeshCollider, "OrvexEngine.dll", "OrvexEngine", "MeshCollider", Collider,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(set_sharedMesh);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::Collision, "OrvexEngine.dll", "OrvexEngine", "Collision", ScriptingObject,
                   kTypeAttributePublic)
{
    ORVEX_PRIVATE_FIELD(m_RelativeVelocity);
    ORVEX_PRIVATE_FIELD(m_Rigidbody);
    ORVEX_PRIVATE_FIELD(m_Collider);
    ORVEX_PRIVATE_FIELD(m_Contacts);
}
