#include "ScriptAPI/Physics2DComponents.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

ORVEX_SCRIPT_ENUM(OrvexEngine::RigidbodyInterpolation2D, "OrvexEngine.dll", "OrvexEngine", "RigidbodyInterpolation2D")
ORVEX_SCRIPT_ENUM(OrvexEngine::RigidbodySleepMode2D, "OrvexEngine.dll", "OrvexEngine", "RigidbodySleepMode2D")
ORVEX_SCRIPT_ENUM(OrvexEngine::ForceMode2D, "OrvexEngine.dll", "OrvexEngine", "ForceMode2D")

namespace OrvexEngine
{
namespace
{
#define ORVEX_BODY2D_CALL(name) "OrvexEngine.Rigidbody2D::" name
#define ORVEX_COLLIDER2D_CALL(name) "OrvexEngine.Collider2D::" name

InternalCallBinding<float(const Rigidbody2D*)> gGetRotation(ORVEX_BODY2D_CALL("get_rotation()"));
InternalCallBinding<void(Rigidbody2D*, float)> gSetRotation(ORVEX_BODY2D_CALL("set_rotation(System.Single)"));
InternalCallBinding<void(const Rigidbody2D*, Vector2*)>
    gGetVelocity(ORVEX_BODY2D_CALL("INTERNAL_get_velocity(OrvexEngine.Vector2&)"));
InternalCallBinding<void(Rigidbody2D*, Vector2*)>
    gSetVelocity(ORVEX_BODY2D_CALL("INTERNAL_set_velocity(OrvexEngine.Vector2&)"));
InternalCallBinding<void(Rigidbody2D*, float)>
    gSetAngularVelocity(ORVEX_BODY2D_CALL("set_angularVelocity(System.Single)"));
InternalCallBinding<float(const Rigidbody2D*)> gGetMass(ORVEX_BODY2D_CALL("get_mass()"));
InternalCallBinding<void(Rigidbody2D*, float)> gSetMass(ORVEX_BODY2D_CALL("set_mass(System.Single)"));
InternalCallBinding<float(const Rigidbody2D*)> gGetInertia(ORVEX_BODY2D_CALL("get_inertia()"));
InternalCallBinding<void(Rigidbody2D*, float)> gSetInertia(ORVEX_BODY2D_CALL("set_inertia(System.Single)"));
InternalCallBinding<float(const Rigidbody2D*)> gGetDrag(ORVEX_BODY2D_CALL("get_drag()"));
InternalCallBinding<void(Rigidbody2D*, float)> gSetDrag(ORVEX_BODY2D_CALL("set_drag(System.Single)"));
InternalCallBinding<float(const Rigidbody2D*)> gGetAngularDrag(ORVEX_BODY2D_CALL("get_angularDrag()"));
InternalCallBinding<void(Rigidbody2D*, float)> gSetAngularDrag(ORVEX_BODY2D_CALL("set_angularDrag(System.Single)"));
InternalCallBinding<void(Rigidbody2D*, int32_t)> gSetIsKinematic(ORVEX_BODY2D_CALL("set_isKinematic(System.Boolean)"));
InternalCallBinding<void(Rigidbody2D*, int32_t)> gSetFixedAngle(ORVEX_BODY2D_CALL("set_fixedAngle(System.Boolean)"));
InternalCallBinding<void(Rigidbody2D*)> gSleep(ORVEX_BODY2D_CALL("Sleep()"));
InternalCallBinding<void(Rigidbody2D*)> gWakeUp(ORVEX_BODY2D_CALL("WakeUp()"));
InternalCallBinding<void(Rigidbody2D*, int32_t)>
    gSetInterpolation(ORVEX_BODY2D_CALL("set_interpolation(OrvexEngine.RigidbodyInterpolation2D)"));
InternalCallBinding<void(Rigidbody2D*, int32_t)>
    gSetSleepMode(ORVEX_BODY2D_CALL("set_sleepMode(OrvexEngine.RigidbodySleepMode2D)"));
InternalCallBinding<void(Rigidbody2D*, Vector2*, int32_t)> gAddForce(
    ORVEX_BODY2D_CALL("INTERNAL_CALL_AddForce(OrvexEngine.Rigidbody2D,OrvexEngine.Vector2&,OrvexEngine.ForceMode2D)"));

InternalCallBinding<int32_t(const Collider2D*)> gGetIsTrigger(ORVEX_COLLIDER2D_CALL("get_isTrigger()"));
InternalCallBinding<void(Collider2D*, int32_t)> gSetIsTrigger(ORVEX_COLLIDER2D_CALL("set_isTrigger(System.Boolean)"));
InternalCallBinding<void(const Collider2D*, Vector2*)>
    gGetOffset(ORVEX_COLLIDER2D_CALL("INTERNAL_get_offset(OrvexEngine.Vector2&)"));
InternalCallBinding<void(Collider2D*, Vector2*)>
    gSetOffset(ORVEX_COLLIDER2D_CALL("INTERNAL_set_offset(OrvexEngine.Vector2&)"));
InternalCallBinding<Ref<Rigidbody2D>(const Collider2D*)>
    gGetAttachedRigidbody(ORVEX_COLLIDER2D_CALL("get_attachedRigidbody()"));
InternalCallBinding<void(const Collider2D*, Bounds*)>
    gGetBounds(ORVEX_COLLIDER2D_CALL("INTERNAL_get_bounds(OrvexEngine.Bounds&)"));

InternalCallBinding<float(const CircleCollider2D*)> gGetRadius("OrvexEngine.CircleCollider2D::get_radius()");
InternalCallBinding<void(CircleCollider2D*, float)> gSetRadius("OrvexEngine.CircleCollider2D::set_radius(System.Single)");
InternalCallBinding<void(const BoxCollider2D*, Vector2*)>
    gGetSize("OrvexEngine.BoxCollider2D::INTERNAL_get_size(OrvexEngine.Vector2&)");
InternalCallBinding<void(BoxCollider2D*, Vector2*)>
    gSetSize("OrvexEngine.BoxCollider2D::INTERNAL_set_size(OrvexEngine.Vector2&)");
InternalCallBinding<Ref<ScriptingObject>(const PolygonCollider2D*)> gGetPoints("OrvexEngine.PolygonCollider2D::get_points()");
} // namespace

float Rigidbody2D::get_rotation() const { return gGetRotation(this); }
void Rigidbody2D::set_rotation(float value) { gSetRotation(this, value); }
Vector2 Rigidbody2D::get_velocity() const
{
    Vector2 value;
    INTERNAL_get_velocity(value);
    return value;
}
void Rigidbody2D::set_velocity(Vector2 value) { INTERNAL_set_velocity(value); }
void Rigidbody2D::INTERNAL_get_velocity(Vector2& value) const { gGetVelocity(this, &value); }
void Rigidbody2D::INTERNAL_set_velocity(Vector2& value) { gSetVelocity(this, &value); }
void Rigidbody2D::set_angularVelocity(float value) { gSetAngularVelocity(this, value); }
float Rigidbody2D::get_mass() const { return gGetMass(this); }
void Rigidbody2D::set_mass(float value) { gSetMass(this, value); }
float Rigidbody2D::get_inertia() const { return gGetInertia(this); }
void Rigidbody2D::set_inertia(float value) { gSetInertia(this, value); }
float Rigidbody2D::get_drag() const { return gGetDrag(this); }
void Rigidbody2D::set_drag(float value) { gSetDrag(this, value); }
float Rigidbody2D::get_angularDrag() const { return gGetAngularDrag(this); }
void Rigidbody2D::set_angularDrag(float value) { gSetAngularDrag(this, value); }
void Rigidbody2D::set_isKinematic(bool value) { gSetIsKinematic(this, value ? 1 : 0); }
void Rigidbody2D::set_fixedAngle(bool value) { gSetFixedAngle(this, value ? 1 : 0); }
void Rigidbody2D::Sleep() { gSleep(this); }
void Rigidbody2D::WakeUp() { gWakeUp(this); }
void Rigidbody2D::set_interpolation(RigidbodyInterpolation2D value) { gSetInterpolation(this, int32_t(value)); }
void Rigidbody2D::set_sleepMode(RigidbodySleepMode2D value) { gSetSleepMode(this, int32_t(value)); }
void Rigidbody2D::AddForce(Vector2 force) { INTERNAL_CALL_AddForce(Ref<Rigidbody2D>(this), force, ForceMode2D::Force); }
void Rigidbody2D::INTERNAL_CALL_AddForce(const Ref<Rigidbody2D>& self, Vector2& force, ForceMode2D mode)
{
    gAddForce(self.Get(), &force, int32_t(mode));
}

bool Collider2D::get_isTrigger() const { return gGetIsTrigger(this) != 0; }
void Collider2D::set_isTrigger(bool value) { gSetIsTrigger(this, value ? 1 : 0); }
Vector2 Collider2D::get_offset() const
{
    Vector2 value;
    INTERNAL_get_offset(value);
    return value;
}
void Collider2D::set_offset(Vector2 value) { INTERNAL_set_offset(value); }
void Collider2D::INTERNAL_get_offset(Vector2& value) const { gGetOffset(this, &value); }
void Collider2D::INTERNAL_set_offset(Vector2& value) { gSetOffset(this, &value); }
Ref<Rigidbody2D> Collider2D::get_attachedRigidbody() const { return gGetAttachedRigidbody(this); }
Bounds Collider2D::get_bounds() const
{
    Bounds value;
    INTERNAL_get_bounds(value);
    return value;
}
void Collider2D::INTERNAL_get_bounds(Bounds& value) const { gGetBounds(this, &value); }

float CircleCollider2D::get_radius() const { return gGetRadius(this); }
void CircleCollider2D::set_radius(float value) { gSetRadius(this, value); }

Vector2 BoxCollider2D::get_size() const
{
    Vector2 value;
    INTERNAL_get_size(value);
    return value;
}
void BoxCollider2D::set_size(Vector2 value) { INTERNAL_set_size(value); }
void BoxCollider2D::INTERNAL_get_size(Vector2& value) const { gGetSize(this, &value); }
void BoxCollider2D::INTERNAL_set_size(Vector2& value) { gSetSize(this, &value); }

ScriptArray<Vector2> PolygonCollider2D::get_points() const { return ScriptArray<Vector2>(static_cast<ScriptingArray*>(gGetPoints(this).Get())); }

ORVEX_SCRIPT_CLASS(Rigidbody2D, "OrvexEngine.dll", "OrvexEngine", "Rigidbody2D", Component,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_rotation);
    ORVEX_METHOD(set_rotation);
    ORVEX_METHOD(get_velocity);
    ORVEX_METHOD(set_velocity);
    ORVEX_METHOD(INTERNAL_get_velocity);
    ORVEX_METHOD(INTERNAL_set_velocity);
    ORVEX_METHOD(set_angularVelocity);
    ORVEX_METHOD(get_mass);
    ORVEX_METHOD(set_mass);
    ORVEX_METHOD(get_inertia);
    ORVEX_METHOD(set_inertia);
    ORVEX_METHOD(get_drag);
    ORVEX_METHOD(set_drag);
    ORVEX_METHOD(get_angularDrag);
    ORVEX_METHOD(set_angularDrag);
    ORVEX_METHOD(set_isKinematic);
    ORVEX_METHOD(set_fixedAngle);
    ORVEX_METHOD(Sleep);
    ORVEX_METHOD(WakeUp);
    ORVEX_METHOD(set_interpolation);
    ORVEX_METHOD(set_sleepMode);
    ORVEX_METHOD(AddForce);
    ORVEX_METHOD(INTERNAL_CALL_AddForce);
}

ORVEX_SCRIPT_CLASS(Collider2D, "OrvexEngine.dll", "OrvexEngine", "Collider2D", Behaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(get_isTrigger);
    ORVEX_METHOD(set_isTrigger);
    ORVEX_METHOD(get_offset);
    ORVEX_METHOD(set_offset);
    ORVEX_METHOD(INTERNAL_get_offset);
    ORVEX_METHOD(INTERNAL_set_offset);
    ORVEX_METHOD(get_attachedRigidbody);
    ORVEX_METHOD(get_bounds);
    ORVEX_METHOD(INTERNAL_get_bounds);
}

ORVEX_SCRIPT_CLASS(CircleCollider2D, "OrvexEngine.dll", "OrvexEngine", "CircleCollider2D", Collider2D,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_radius);
    ORVEX_METHOD(set_radius);
}

ORVEX_SCRIPT_CLASS(BoxCollider2D, "OrvexEngine.dll", "OrvexEngine", "BoxCollider2D", Collider2D,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_size);
    ORVEX_METHOD(set_size);
    ORVEX_METHOD(INTERNAL_get_size);
    ORVEX_METHOD(INTERNAL_set_size);
}

ORVEX_SCRIPT_CLASS(PolygonCollider2D, "OrvexEngine.dll", "OrvexEngine", "PolygonCollider2D", Collider2D,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_points);
}

void DefinePhysics2DComponentClasses()
{
    Rigidbody2D::StaticClass();
    Collider2D::StaticClass();
    CircleCollider2D::StaticClass();
    BoxCollider2D::StaticClass();
    PolygonCollider2D::StaticClass();
}
} // namespace OrvexEngine
