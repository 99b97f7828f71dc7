#include "Runtime/Physics/PhysicsScriptBindings.h"
#include <cmath>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/Modules/RaycastHit.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scripting/InternalCalls.h"
#include "ScriptAPI/Physics.h"

namespace
{
// A null or destroyed component, or one of another class, raises with an empty message.
template <class T> T& NativeOf(const ScriptingObject* self, int classID)
{
    Object* native = self != nullptr ? self->GetCachedPtr() : nullptr;
    if (native == nullptr || !native->IsDerivedFrom(classID))
        throw NullReferenceException("");
    return *static_cast<T*>(native);
}

Vector3f ToVector(const OrvexEngine::Vector3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

OrvexEngine::Vector3 ToScript(const Vector3f& v)
{
    OrvexEngine::Vector3 out;
    out.x = v.x;
    out.y = v.y;
    out.z = v.z;
    return out;
}

// The record handed to scripts: the native collider replaced by its script object.
OrvexEngine::RaycastHit ToScriptHit(const RaycastHit& hit)
{
    OrvexEngine::RaycastHit out;
    out.m_Point = ToScript(hit.m_Point);
    out.m_Normal = ToScript(hit.m_Normal);
    out.m_FaceID = hit.m_FaceID;
    out.m_Distance = hit.m_Distance;
    out.m_UV.x = hit.m_UV.x;
    out.m_UV.y = hit.m_UV.y;
    out.m_Collider = Ref<OrvexEngine::Collider>(
        dynamic_cast<OrvexEngine::Collider*>(GetManagedWrapperOfObject(hit.m_Collider)));
    return out;
}

// False for a direction too short to normalise.
bool NormalisedDirection(const OrvexEngine::Vector3& direction, Vector3f& unit)
{
    const Vector3f d = ToVector(direction);
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!(length > 1e-5f))
        return false;
    unit = Vector3f(d.x / length, d.y / length, d.z / length);
    return true;
}

bool PhysicsRaycast(OrvexEngine::Vector3& origin, OrvexEngine::Vector3& direction, OrvexEngine::RaycastHit& hit,
                    float maxDistance, int32_t layerMask)
{
    hit.m_Collider = nullptr;
    Vector3f unit;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (!NormalisedDirection(direction, unit) || manager == nullptr)
        return false;
    RaycastHit native;
    if (!manager->Raycast(ToVector(origin), unit, maxDistance, native, uint32_t(layerMask)))
        return false;
    hit = ToScriptHit(native);
    return true;
}

ScriptArray<OrvexEngine::RaycastHit> PhysicsRaycastAll(OrvexEngine::Vector3& origin, OrvexEngine::Vector3& direction, float maxDistance,
                                  int32_t layerMask)
{
    Vector3f unit;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (!NormalisedDirection(direction, unit) || manager == nullptr)
        return ScriptArray<OrvexEngine::RaycastHit>::New(0);
    const std::vector<RaycastHit> hits = manager->RaycastAll(ToVector(origin), unit, maxDistance, uint32_t(layerMask));
    ScriptArray<OrvexEngine::RaycastHit> array = ScriptArray<OrvexEngine::RaycastHit>::New(int32_t(hits.size()));
    for (size_t i = 0; i < hits.size(); ++i)
        array[int32_t(i)] = ToScriptHit(hits[i]);
    return array;
}

void RigidbodySetUseGravity(ScriptingObject* self, bool value)
{
    NativeOf<Rigidbody>(self, ClassID(Rigidbody)).SetUseGravity(value);
}

void RigidbodySetIsKinematic(ScriptingObject* self, bool value)
{
    NativeOf<Rigidbody>(self, ClassID(Rigidbody)).SetIsKinematic(value);
}

bool ColliderGetEnabled(const ScriptingObject* self)
{
    return NativeOf<Collider>(self, ClassID(Collider)).GetEnabled();
}

void ColliderSetEnabled(ScriptingObject* self, bool value)
{
    NativeOf<Collider>(self, ClassID(Collider)).SetEnabled(value);
}

void ColliderSetIsTrigger(ScriptingObject* self, bool value)
{
    NativeOf<Collider>(self, ClassID(Collider)).SetIsTrigger(value);
}

void BoxColliderGetCenter(const ScriptingObject* self, OrvexEngine::Vector3& out)
{
    out = ToScript(NativeOf<BoxCollider>(self, ClassID(BoxCollider)).GetCenter());
}

void BoxColliderSetCenter(ScriptingObject* self, OrvexEngine::Vector3& value)
{
    NativeOf<BoxCollider>(self, ClassID(BoxCollider)).SetCenter(ToVector(value));
}

void BoxColliderSetSize(ScriptingObject* self, OrvexEngine::Vector3& value)
{
    NativeOf<BoxCollider>(self, ClassID(BoxCollider)).SetSize(ToVector(value));
}

void MeshColliderSetSharedMesh(ScriptingObject* self, ScriptingObject* mesh)
{
    MeshCollider& collider = NativeOf<MeshCollider>(self, ClassID(MeshCollider));
    collider.SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
}
void RegisterPhysicsInternalCalls()
{
    RegisterInternalCall("OrvexEngine.Physics::INTERNAL_CALL_Internal_Raycast", &PhysicsRaycast);
    RegisterInternalCall("OrvexEngine.Physics::INTERNAL_CALL_RaycastAll", &PhysicsRaycastAll);
    RegisterInternalCall("OrvexEngine.Rigidbody::set_useGravity", &RigidbodySetUseGravity);
    RegisterInternalCall("OrvexEngine.Rigidbody::set_isKinematic", &RigidbodySetIsKinematic);
    RegisterInternalCall("OrvexEngine.Collider::get_enabled", &ColliderGetEnabled);
    RegisterInternalCall("OrvexEngine.Collider::set_enabled", &ColliderSetEnabled);
    RegisterInternalCall("OrvexEngine.Collider::set_isTrigger", &ColliderSetIsTrigger);
    RegisterInternalCall("OrvexEngine.BoxCollider::INTERNAL_get_center", &BoxColliderGetCenter);
    RegisterInternalCall("OrvexEngine.BoxCollider::INTERNAL_set_center", &BoxColliderSetCenter);
    RegisterInternalCall("OrvexEngine.BoxCollider::INTERNAL_set_size", &BoxColliderSetSize);
    RegisterInternalCall("OrvexEngine.MeshCollider::set_sharedMesh", &MeshColliderSetSharedMesh);
}
} // namespace

void RegisterPhysicsScriptBindings()
{
    OrvexEngine::DefinePhysicsClasses();
    AddInternalCallRegistration(&RegisterPhysicsInternalCalls);
}
