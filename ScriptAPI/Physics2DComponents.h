#pragma once
// The 2D physics components of the scripting API: the rigid body and the colliders.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
enum class RigidbodyInterpolation2D : int32_t
{
    None = 0,
    Interpolate = 1,
    Extrapolate = 2,
};

enum class RigidbodySleepMode2D : int32_t
{
    NeverSleep = 0,
    StartAwake = 1,
    StartAsleep = 2,
};

enum class ForceMode2D : int32_t
{
    Force = 0,
    Impulse = 1,
};

class Rigidbody2D : public Component
{
    ORVEX_SCRIPT_CLASS_BODY(Rigidbody2D)
public:
    float get_rotation() const;
    void set_rotation(float value);
    Vector2 get_velocity() const;
    void set_velocity(Vector2 value);
    void set_angularVelocity(float value);
    float get_mass() const;
    void set_mass(float value);
    float get_inertia() const;
    void set_inertia(float value);
    float get_drag() const;
    void set_drag(float value);
    float get_angularDrag() const;
    void set_angularDrag(float value);
    void set_isKinematic(bool value);
    void set_fixedAngle(bool value);
    void Sleep();
    void WakeUp();
    void set_interpolation(RigidbodyInterpolation2D value);
    void set_sleepMode(RigidbodySleepMode2D value);
    void AddForce(Vector2 force);

private:
    void INTERNAL_get_velocity(Vector2& value) const;
    void INTERNAL_set_velocity(Vector2& value);
    static void INTERNAL_CALL_AddForce(const Ref<Rigidbody2D>& self, Vector2& force, ForceMode2D mode);
};

class Collider2D : public Behaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Collider2D)
public:
    bool get_isTrigger() const;
    void set_isTrigger(bool value);
    Vector2 get_offset() const;
    void set_offset(Vector2 value);
    Ref<Rigidbody2D> get_attachedRigidbody() const;
    Bounds get_bounds() const;

private:
    void INTERNAL_get_offset(Vector2& value) const;
    void INTERNAL_set_offset(Vector2& value);
    void INTERNAL_get_bounds(Bounds& value) const;
};

class CircleCollider2D : public Collider2D
{
    ORVEX_SCRIPT_CLASS_BODY(CircleCollider2D)
public:
    float get_radius() const;
    void set_radius(float value);
};

class BoxCollider2D : public Collider2D
{
    ORVEX_SCRIPT_CLASS_BODY(BoxCollider2D)
public:
    Vector2 get_size() const;
    void set_size(Vector2 value);

private:
    void INTERNAL_get_size(Vector2& value) const;
    void INTERNAL_set_size(Vector2& value);
};

class PolygonCollider2D : public Collider2D
{
    ORVEX_SCRIPT_CLASS_BODY(PolygonCollider2D)
public:
    ScriptArray<Vector2> get_points() const;
};

void DefinePhysics2DComponentClasses();
} // namespace OrvexEngine
