#pragma once
// Three-component float vector of the scripting API: positions, directions and scales.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

class ScriptString;
class ScriptValue;

namespace OrvexEngine
{
struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // A vector this long or shorter normalises to zero.
    static constexpr float kEpsilon = 1e-5f;

    Vector3() = default;
    constexpr Vector3(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    constexpr Vector3(float inX, float inY) : x(inX), y(inY), z(0.0f) {}

    static constexpr Vector3 get_zero() { return Vector3(0.0f, 0.0f, 0.0f); }
    static constexpr Vector3 get_one() { return Vector3(1.0f, 1.0f, 1.0f); }
    static constexpr Vector3 get_forward() { return Vector3(0.0f, 0.0f, 1.0f); }
    static constexpr Vector3 get_back() { return Vector3(0.0f, 0.0f, -1.0f); }
    static constexpr Vector3 get_up() { return Vector3(0.0f, 1.0f, 0.0f); }
    static constexpr Vector3 get_down() { return Vector3(0.0f, -1.0f, 0.0f); }
    static constexpr Vector3 get_left() { return Vector3(-1.0f, 0.0f, 0.0f); }
    static constexpr Vector3 get_right() { return Vector3(1.0f, 0.0f, 0.0f); }

    // 0, 1, 2 for x, y, z; any other index raises IndexOutOfRangeException.
    float operator[](int32_t index) const;

    float get_magnitude() const;
    static float Magnitude(const Vector3& a);
    float get_sqrMagnitude() const { return (x * x + y * y) + z * z; }
    static float SqrMagnitude(const Vector3& a) { return a.get_sqrMagnitude(); }
    Vector3 get_normalized() const { return Normalize(*this); }
    // Divided by its magnitude, or zero when that is kEpsilon or less.
    static Vector3 Normalize(const Vector3& value);

    static float Dot(const Vector3& lhs, const Vector3& rhs) { return (lhs.x * rhs.x + lhs.y * rhs.y) + lhs.z * rhs.z; }
    static Vector3 Cross(const Vector3& lhs, const Vector3& rhs)
    {
        return Vector3(lhs.y * rhs.z - lhs.z * rhs.y, lhs.z * rhs.x - lhs.x * rhs.z, lhs.x * rhs.y - lhs.y * rhs.x);
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
    void Scale(const Vector3& scale)
    {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }
    // t is clamped to [0, 1].
    static Vector3 Lerp(const Vector3& from, const Vector3& to, float t);
    // Spherical blend of the directions and linear blend of the lengths, by the engine.
    static Vector3 Slerp(const Vector3& from, const Vector3& to, float t);
    // The target exactly once it is within reach; a negative step moves away from it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    static float Distance(const Vector3& a, const Vector3& b);
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    // Per component lhs < rhs ? lhs : rhs (a NaN yields the right-hand component).
    static Vector3 Min(const Vector3& lhs, const Vector3& rhs);
    static Vector3 Max(const Vector3& lhs, const Vector3& rhs);

    // Exact per component (NaN equals NaN); false unless other is a boxed Vector3.
    bool Equals(const ScriptValue& other) const;
    int32_t GetHashCode() const;
    // "(x, y, z)" with one decimal each.
    ScriptString ToString() const;
    // Each component in the float format.
    ScriptString ToString(const ScriptString& format) const;

private:
    static Vector3 INTERNAL_CALL_Slerp(const Vector3& from, const Vector3& to, float t);
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z); }
constexpr Vector3 operator-(const Vector3& a) { return Vector3(-a.x, -a.y, -a.z); }
constexpr Vector3 operator*(const Vector3& a, float d) { return Vector3(a.x * d, a.y * d, a.z * d); }
constexpr Vector3 operator*(float d, const Vector3& a) { return Vector3(a.x * d, a.y * d, a.z * d); }
constexpr Vector3 operator/(const Vector3& a, float d) { return Vector3(a.x / d, a.y / d, a.z / d); }
// Tolerant: the squared distance is compared with 9.99999944e-11; a NaN makes both false.
bool operator==(const Vector3& lhs, const Vector3& rhs);
bool operator!=(const Vector3& lhs, const Vector3& rhs);
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Vector3)
