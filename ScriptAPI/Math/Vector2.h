#pragma once
// Two-component float vector of the scripting API: positions, sizes and touch coordinates.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    // A vector this long or shorter normalises to zero.
    static constexpr float kEpsilon = 1e-5f;

    Vector2() = default;
    constexpr Vector2(float inX, float inY) : x(inX), y(inY) {}
    // z is dropped.
    constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    constexpr operator Vector3() const { return Vector3(x, y, 0.0f); }

    static constexpr Vector2 get_zero() { return Vector2(0.0f, 0.0f); }
    static constexpr Vector2 get_one() { return Vector2(1.0f, 1.0f); }
    static constexpr Vector2 get_up() { return Vector2(0.0f, 1.0f); }
    static constexpr Vector2 get_right() { return Vector2(1.0f, 0.0f); }

    float get_magnitude() const;
    float get_sqrMagnitude() const { return x * x + y * y; }
    static float SqrMagnitude(const Vector2& a) { return a.x * a.x + a.y * a.y; }
    Vector2 get_normalized() const;
    // Divides by the magnitude in place, or sets zero when that is kEpsilon or less.
    void Normalize();

    static float Dot(const Vector2& lhs, const Vector2& rhs) { return lhs.x * rhs.x + lhs.y * rhs.y; }
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return Vector2(a.x * b.x, a.y * b.y); }
    // t is clamped to [0, 1].
    static Vector2 Lerp(const Vector2& from, const Vector2& to, float t);
    // Unsigned, in degrees; a zero vector on either side gives 90.
    static float Angle(const Vector2& from, const Vector2& to);
    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);

    // Exact per component (NaN equals NaN); false unless other is a boxed Vector2.
    bool Equals(const ScriptValue& other) const;
    int32_t GetHashCode() const;
    // "(x, y)" with one decimal each.
    ScriptString ToString() const;
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return Vector2(a.x + b.x, a.y + b.y); }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y); }
constexpr Vector2 operator-(const Vector2& a) { return Vector2(-a.x, -a.y); }
constexpr Vector2 operator*(const Vector2& a, float d) { return Vector2(a.x * d, a.y * d); }
constexpr Vector2 operator*(float d, const Vector2& a) { return Vector2(a.x * d, a.y * d); }
constexpr Vector2 operator/(const Vector2& a, float d) { return Vector2(a.x / d, a.y / d); }
// Tolerant: the squared distance is compared with 9.99999944e-11; a NaN makes both false.
bool operator==(const Vector2& lhs, const Vector2& rhs);
bool operator!=(const Vector2& lhs, const Vector2& rhs);
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Vector2)
