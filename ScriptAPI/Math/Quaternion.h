#pragma once
// Rotation of the scripting API: (x, y, z) the vector part, w the scalar part; a rotation by
// angle a about unit axis u is (u sin(a/2), cos(a/2)). Angles of the API are in degrees.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Also the shortest axis AngleAxis accepts.
    static constexpr float kEpsilon = 1e-6f;

    Quaternion() = default;
    // Stored as given, not normalised.
    constexpr Quaternion(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    static constexpr Quaternion get_identity() { return Quaternion(0.0f, 0.0f, 0.0f, 1.0f); }
    static float Dot(const Quaternion& a, const Quaternion& b) { return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w; }

    // The axis need not be unit length; one of length kEpsilon or less gives identity.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // t is clamped to [0, 1]; both blend along the shorter arc.
    static Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);
    static Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t);
    // The conjugate: the inverse of a unit quaternion.
    static Quaternion Inverse(const Quaternion& rotation);
    // z is applied first, then x, then y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler);
    // Degrees in about [0, 360).
    Vector3 get_eulerAngles() const;

    // Exact per component (NaN equals NaN); false unless other is a boxed Quaternion.
    bool Equals(const ScriptValue& other) const;
    int32_t GetHashCode() const;
    // "(x, y, z, w)" with one decimal each.
    ScriptString ToString() const;

private:
    static Quaternion Internal_FromEulerRad(const Vector3& euler);
    static Vector3 Internal_ToEulerRad(const Quaternion& rotation);
    static Quaternion INTERNAL_CALL_AngleAxis(float angle, const Vector3& axis);
    static Quaternion INTERNAL_CALL_Slerp(const Quaternion& from, const Quaternion& to, float t);
    static Quaternion INTERNAL_CALL_Lerp(const Quaternion& from, const Quaternion& to, float t);
    static Quaternion INTERNAL_CALL_Inverse(const Quaternion& rotation);
    static Vector3 INTERNAL_CALL_Internal_ToEulerRad(const Quaternion& rotation);
    static Quaternion INTERNAL_CALL_Internal_FromEulerRad(const Vector3& euler);
};

// lhs * rhs applies rhs first, then lhs.
Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs);
// Rotates the point; the quaternion is not normalised first.
Vector3 operator*(const Quaternion& rotation, const Vector3& point);
// Dot product above 0.999999; a NaN makes both false, and q and -q compare unequal.
bool operator==(const Quaternion& lhs, const Quaternion& rhs);
bool operator!=(const Quaternion& lhs, const Quaternion& rhs);
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Quaternion)
