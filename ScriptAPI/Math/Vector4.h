#pragma once
// Four-component float vector of the scripting API.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = 1e-5f;

    Vector4() = default;
    constexpr Vector4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    // (v.x, v.y, 0, 0).
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}

    static constexpr Vector4 get_zero() { return Vector4(0.0f, 0.0f, 0.0f, 0.0f); }

    static float Dot(const Vector4& a, const Vector4& b) { return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w; }
    static float SqrMagnitude(const Vector4& a) { return Dot(a, a); }

    // Exact per component (NaN equals NaN); false unless other is a boxed Vector4.
    bool Equals(const ScriptValue& other) const;
    int32_t GetHashCode() const;
    // "(x, y, z, w)" with one decimal each.
    ScriptString ToString() const;
};

constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
constexpr Vector4 operator*(const Vector4& a, float d) { return Vector4(a.x * d, a.y * d, a.z * d, a.w * d); }
// Tolerant: the squared distance is compared with 9.99999944e-11; a NaN makes both false.
bool operator==(const Vector4& lhs, const Vector4& rhs);
bool operator!=(const Vector4& lhs, const Vector4& rhs);
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Vector4)
