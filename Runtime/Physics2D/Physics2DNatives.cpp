#include "Runtime/Physics2D/Physics2DNatives.h"
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "ScriptAPI/Physics2D.h"

namespace
{
using OrvexEngine::Vector2;
typedef OrvexEngine::RaycastHit2D ScriptHit;

// A null or destroyed object, or one of another class, raises with an empty message.
template <class T> T& Self(const ScriptingObject* self)
{
    Object* native = self != nullptr ? self->GetCachedPtr() : nullptr;
    if (native == nullptr || !native->IsDerivedFrom(T::kClassID))
        throw NullReferenceException("");
    return static_cast<T&>(*native);
}

Vector2f ToNative(const Vector2* v)
{
    return v != nullptr ? Vector2f(v->x, v->y) : Vector2f();
}

Physics2DManager* Manager()
{
    return GetPhysics2DManagerPtr();
}

Ref<OrvexEngine::Collider2D> ColliderWrapper(Collider2D* collider)
{
    Ref<ScriptingObject> wrapper = WrapperOf(collider);
    return Ref<OrvexEngine::Collider2D>(dynamic_cast<OrvexEngine::Collider2D*>(wrapper.Get()));
}

void ToScriptHit(const RaycastHit2D& hit, ScriptHit& out)
{
    out.m_Centroid = Vector2(hit.centroid.x, hit.centroid.y);
    out.m_Point = Vector2(hit.point.x, hit.point.y);
    out.m_Normal = Vector2(hit.normal.x, hit.normal.y);
    out.m_Distance = hit.distance;
    out.m_Fraction = hit.fraction;
    out.m_Collider = ColliderWrapper(hit.collider);
}

int CopyIntoArray(const std::vector<RaycastHit2D>& hits, int count, ScriptingArray* results)
{
    ScriptArray<ScriptHit> array(results);
    for (int i = 0; i < count; ++i)
        ToScriptHit(hits[size_t(i)], array[i]);
    return count;
}

int CapacityOf(ScriptingArray* results)
{
    return results != nullptr ? results->GetLength() : 0;
}

// Physics2D
void IgnoreLayerCollision(int32_t layer1, int32_t layer2, int32_t ignore)
{
    if (Physics2DSettings* settings = GetPhysics2DSettingsPtr())
        settings->IgnoreLayerCollision(layer1, layer2, ignore != 0);
}

void InternalLinecast(Vector2* start, Vector2* end, int32_t layerMask, float minDepth, float maxDepth, ScriptHit* hit)
{
    Physics2DManager* manager = Manager();
    RaycastHit2D found;
    if (manager != nullptr && hit != nullptr &&
        manager->Linecast(ToNative(start), ToNative(end), layerMask, minDepth, maxDepth, &found, 1) == 1)
        ToScriptHit(found, *hit);
}

int32_t LinecastNonAlloc(Vector2* start, Vector2* end, ScriptingArray* results, int32_t layerMask, float minDepth,
                         float maxDepth)
{
    const int capacity = CapacityOf(results);
    Physics2DManager* manager = Manager();
    if (manager == nullptr || capacity == 0)
        return 0;
    std::vector<RaycastHit2D> hits(static_cast<size_t>(capacity));
    const int count = manager->Linecast(ToNative(start), ToNative(end), layerMask, minDepth, maxDepth, hits.data(), capacity);
    return CopyIntoArray(hits, count, results);
}

void InternalRaycast(Vector2* origin, Vector2* direction, float distance, int32_t layerMask, float minDepth,
                     float maxDepth, ScriptHit* hit)
{
    Physics2DManager* manager = Manager();
    RaycastHit2D found;
    if (manager != nullptr && hit != nullptr &&
        manager->Raycast(ToNative(origin), ToNative(direction), distance, layerMask, minDepth, maxDepth, &found, 1) == 1)
        ToScriptHit(found, *hit);
}

int32_t RaycastNonAlloc(Vector2* origin, Vector2* direction, ScriptingArray* results, float distance, int32_t layerMask,
                        float minDepth, float maxDepth)
{
    const int capacity = CapacityOf(results);
    Physics2DManager* manager = Manager();
    if (manager == nullptr || capacity == 0)
        return 0;
    std::vector<RaycastHit2D> hits(static_cast<size_t>(capacity));
    const int count = manager->Raycast(ToNative(origin), ToNative(direction), distance, layerMask, minDepth, maxDepth,
                                       hits.data(), capacity);
    return CopyIntoArray(hits, count, results);
}

int32_t GetRayIntersectionNonAlloc(OrvexEngine::Ray* ray, ScriptingArray* results, float distance, int32_t layerMask)
{
    const int capacity = CapacityOf(results);
    Physics2DManager* manager = Manager();
    if (manager == nullptr || capacity == 0 || ray == nullptr)
        return 0;
    std::vector<RaycastHit2D> hits(static_cast<size_t>(capacity));
    const Vector3f origin(ray->m_Origin.x, ray->m_Origin.y, ray->m_Origin.z);
    const Vector3f direction(ray->m_Direction.x, ray->m_Direction.y, ray->m_Direction.z);
    const int count = manager->GetRayIntersectionAll(origin, direction, distance, layerMask, hits.data(), capacity);
    return CopyIntoArray(hits, count, results);
}

Ref<OrvexEngine::Collider2D> OverlapPoint(Vector2* point, int32_t layerMask, float minDepth, float maxDepth)
{
    Physics2DManager* manager = Manager();
    if (manager == nullptr)
        return nullptr;
    return ColliderWrapper(manager->OverlapPoint(ToNative(point), layerMask, minDepth, maxDepth));
}

Ref<ScriptingObject> OverlapPointAll(Vector2* point, int32_t layerMask, float minDepth, float maxDepth)
{
    std::vector<Collider2D*> colliders;
    if (Physics2DManager* manager = Manager())
        manager->OverlapPointAll(ToNative(point), layerMask, minDepth, maxDepth, colliders);
    ScriptArray<Ref<OrvexEngine::Collider2D>> array =
        ScriptArray<Ref<OrvexEngine::Collider2D>>::New(int32_t(colliders.size()));
    for (size_t i = 0; i < colliders.size(); ++i)
        array.Set(int32_t(i), ColliderWrapper(colliders[i]));
    return Ref<ScriptingObject>(array.GetObject());
}

// Rigidbody2D
float BodyGetRotation(const ScriptingObject* self) { return Self<Rigidbody2D>(self).GetRotation(); }
void BodySetRotation(ScriptingObject* self, float value) { Self<Rigidbody2D>(self).SetRotation(value); }
void BodyGetVelocity(const ScriptingObject* self, Vector2* out)
{
    const Vector2f v = Self<Rigidbody2D>(self).GetVelocity();
    if (out != nullptr)
        *out = Vector2(v.x, v.y);
}
void BodySetVelocity(ScriptingObject* self, Vector2* value) { Self<Rigidbody2D>(self).SetVelocity(ToNative(value)); }
void BodySetAngularVelocity(ScriptingObject* self, float value) { Self<Rigidbody2D>(self).SetAngularVelocity(value); }
float BodyGetMass(const ScriptingObject* self) { return Self<Rigidbody2D>(self).GetMass(); }
void BodySetMass(ScriptingObject* self, float value) { Self<Rigidbody2D>(self).SetMass(value); }
float BodyGetInertia(const ScriptingObject* self) { return Self<Rigidbody2D>(self).GetInertia(); }
void BodySetInertia(ScriptingObject* self, float value) { Self<Rigidbody2D>(self).SetInertia(value); }
float BodyGetDrag(const ScriptingObject* self) { return Self<Rigidbody2D>(self).GetDrag(); }
void BodySetDrag(ScriptingObject* self, float value) { Self<Rigidbody2D>(self).SetDrag(value); }
float BodyGetAngularDrag(const ScriptingObject* self) { return Self<Rigidbody2D>(self).GetAngularDrag(); }
void BodySetAngularDrag(ScriptingObject* self, float value) { Self<Rigidbody2D>(self).SetAngularDrag(value); }
void BodySetIsKinematic(ScriptingObject* self, int32_t value) { Self<Rigidbody2D>(self).SetIsKinematic(value != 0); }
void BodySetFixedAngle(ScriptingObject* self, int32_t value) { Self<Rigidbody2D>(self).SetFixedAngle(value != 0); }
void BodySleep(ScriptingObject* self) { Self<Rigidbody2D>(self).SetSleeping(true); }
void BodyWakeUp(ScriptingObject* self) { Self<Rigidbody2D>(self).SetSleeping(false); }
void BodySetInterpolation(ScriptingObject* self, int32_t mode) { Self<Rigidbody2D>(self).SetInterpolation(uint8_t(mode)); }
void BodySetSleepMode(ScriptingObject* self, int32_t mode) { Self<Rigidbody2D>(self).SetSleepMode(uint8_t(mode)); }
void BodyAddForce(ScriptingObject* self, Vector2* force, int32_t mode)
{
    Self<Rigidbody2D>(self).AddForce(ToNative(force), mode);
}

// Collider2D and its shapes
int32_t ColliderGetIsTrigger(const ScriptingObject* self) { return Self<Collider2D>(self).GetIsTrigger() ? 1 : 0; }
void ColliderSetIsTrigger(ScriptingObject* self, int32_t value) { Self<Collider2D>(self).SetIsTrigger(value != 0); }
void ColliderGetOffset(const ScriptingObject* self, Vector2* out)
{
    const Vector2f v = Self<Collider2D>(self).GetOffset();
    if (out != nullptr)
        *out = Vector2(v.x, v.y);
}
void ColliderSetOffset(ScriptingObject* self, Vector2* value) { Self<Collider2D>(self).SetOffset(ToNative(value)); }
Ref<OrvexEngine::Rigidbody2D> ColliderGetAttachedRigidbody(const ScriptingObject* self)
{
    Rigidbody2D* body = Self<Collider2D>(self).GetAttachedRigidbody();
    Ref<ScriptingObject> wrapper = WrapperOf(body);
    return Ref<OrvexEngine::Rigidbody2D>(dynamic_cast<OrvexEngine::Rigidbody2D*>(wrapper.Get()));
}
void ColliderGetBounds(const ScriptingObject* self, OrvexEngine::Bounds* out)
{
    const Bounds2D bounds = Self<Collider2D>(self).GetBounds();
    if (out == nullptr)
        return;
    out->m_Center = OrvexEngine::Vector3(bounds.center.x, bounds.center.y, bounds.center.z);
    out->m_Extents = OrvexEngine::Vector3(bounds.extents.x, bounds.extents.y, bounds.extents.z);
}
float CircleGetRadius(const ScriptingObject* self) { return Self<CircleCollider2D>(self).GetRadius(); }
void CircleSetRadius(ScriptingObject* self, float value) { Self<CircleCollider2D>(self).SetRadius(value); }
void BoxGetSize(const ScriptingObject* self, Vector2* out)
{
    const Vector2f v = Self<BoxCollider2D>(self).GetSize();
    if (out != nullptr)
        *out = Vector2(v.x, v.y);
}
void BoxSetSize(ScriptingObject* self, Vector2* value) { Self<BoxCollider2D>(self).SetSize(ToNative(value)); }
Ref<ScriptingObject> PolygonGetPoints(const ScriptingObject* self)
{
    const dynamic_array<Vector2f> points = Self<PolygonCollider2D>(self).GetPoints();
    ScriptArray<Vector2> array = ScriptArray<Vector2>::New(int32_t(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        array[int32_t(i)] = Vector2(points[i].x, points[i].y);
    return Ref<ScriptingObject>(array.GetObject());
}
} // namespace

void RegisterPhysics2DNatives()
{
    RegisterInternalCall("OrvexEngine.Physics2D::IgnoreLayerCollision", &IgnoreLayerCollision);
    RegisterInternalCall("OrvexEngine.Physics2D::INTERNAL_CALL_Internal_Linecast", &InternalLinecast);
    RegisterInternalCall("OrvexEngine.Physics2D::INTERNAL_CALL_LinecastNonAlloc", &LinecastNonAlloc);
    RegisterInternalCall("OrvexEngine.Physics2D::INTERNAL_CALL_Internal_Raycast", &InternalRaycast);
    RegisterInternalCall("OrvexEngine.Physics2D::INTERNAL_CALL_RaycastNonAlloc", &RaycastNonAlloc);
    RegisterInternalCall("OrvexEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc", &GetRayIntersectionNonAlloc);
    RegisterInternalCall("OrvexEngine.Physics2D::INTERNAL_CALL_OverlapPoint", &OverlapPoint);
    RegisterInternalCall("OrvexEngine.Physics2D::INTERNAL_CALL_OverlapPointAll", &OverlapPointAll);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::get_rotation", &BodyGetRotation);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::set_rotation", &BodySetRotation);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::INTERNAL_get_velocity", &BodyGetVelocity);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::INTERNAL_set_velocity", &BodySetVelocity);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::set_angularVelocity", &BodySetAngularVelocity);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::get_mass", &BodyGetMass);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::set_mass", &BodySetMass);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::get_inertia", &BodyGetInertia);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::set_inertia", &BodySetInertia);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::get_drag", &BodyGetDrag);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::set_drag", &BodySetDrag);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::get_angularDrag", &BodyGetAngularDrag);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::set_angularDrag", &BodySetAngularDrag);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::set_isKinematic", &BodySetIsKinematic);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::set_fixedAngle", &BodySetFixedAngle);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::Sleep", &BodySleep);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::WakeUp", &BodyWakeUp);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::set_interpolation", &BodySetInterpolation);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::set_sleepMode", &BodySetSleepMode);
    RegisterInternalCall("OrvexEngine.Rigidbody2D::INTERNAL_CALL_AddForce", &BodyAddForce);
    RegisterInternalCall("OrvexEngine.Collider2D::get_isTrigger", &ColliderGetIsTrigger);
    RegisterInternalCall("OrvexEngine.Collider2D::set_isTrigger", &ColliderSetIsTrigger);
    RegisterInternalCall("OrvexEngine.Collider2D::INTERNAL_get_offset", &ColliderGetOffset);
    RegisterInternalCall("OrvexEngine.Collider2D::INTERNAL_set_offset", &ColliderSetOffset);
    RegisterInternalCall("OrvexEngine.Collider2D::get_attachedRigidbody", &ColliderGetAttachedRigidbody);
    RegisterInternalCall("OrvexEngine.Collider2D::INTERNAL_get_bounds", &ColliderGetBounds);
    RegisterInternalCall("OrvexEngine.CircleCollider2D::get_radius", &CircleGetRadius);
    RegisterInternalCall("OrvexEngine.CircleCollider2D::set_radius", &CircleSetRadius);
    RegisterInternalCall("OrvexEngine.BoxCollider2D::INTERNAL_get_size", &BoxGetSize);
    RegisterInternalCall("OrvexEngine.BoxCollider2D::INTERNAL_set_size", &BoxSetSize);
    RegisterInternalCall("OrvexEngine.PolygonCollider2D::get_points", &PolygonGetPoints);
}
