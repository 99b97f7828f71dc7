#pragma once
// Axis-aligned box of the scripting API, stored as centre and half-size (extents).
#include <cstdint>
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Bounds
{
    Vector3 m_Center;
    // Half sizes; never clamped, so negative extents stay negative.
    Vector3 m_Extents;

    Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size) : m_Center(center), m_Extents(size * 0.5f) {}

    Vector3 get_center() const { return m_Center; }
    void set_center(const Vector3& value) { m_Center = value; }
    Vector3 get_extents() const { return m_Extents; }
    void set_extents(const Vector3& value) { m_Extents = value; }
    Vector3 get_size() const { return m_Extents + m_Extents; }
    void set_size(const Vector3& value) { m_Extents = value * 0.5f; }
    Vector3 get_min() const { return m_Center - m_Extents; }
    void set_min(const Vector3& value) { SetMinMax(value, get_max()); }
    Vector3 get_max() const { return m_Center + m_Extents; }
    void set_max(const Vector3& value) { SetMinMax(get_min(), value); }
    void SetMinMax(const Vector3& min, const Vector3& max);

    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& bounds);
    // Grows each extent by half the amount.
    void Expand(float amount);
    void Expand(const Vector3& amount);
    // Touching boxes intersect.
    bool Intersects(const Bounds& bounds) const;

    // The faces belong to the box.
    bool Contains(const Vector3& point) const { return Internal_Contains(*this, point); }
    // 0 inside the box or on it.
    float SqrDistance(const Vector3& point) const { return Internal_SqrDistance(*this, point); }
    bool IntersectRay(const Ray& ray) const;
    // distance is the entry distance (negative when the origin is inside); unwritten on a miss.
    bool IntersectRay(const Ray& ray, float& distance) const;
    // The point itself when it is inside.
    Vector3 ClosestPoint(const Vector3& point) const;

    // Exact per component (NaN equals NaN); false unless other is a boxed Bounds.
    bool Equals(const ScriptValue& other) const;
    int32_t GetHashCode() const;
    // "Center: (x, y, z), Extents: (x, y, z)".
    ScriptString ToString() const;
    ScriptString ToString(const ScriptString& format) const;

private:
    static bool Internal_Contains(const Bounds& m, const Vector3& point);
    static float Internal_SqrDistance(const Bounds& m, const Vector3& point);
    static bool Internal_IntersectRay(const Ray& ray, const Bounds& bounds, float& distance);
    static Vector3 Internal_GetClosestPoint(const Bounds& bounds, const Vector3& point);
    static bool INTERNAL_CALL_Internal_Contains(const Bounds& m, const Vector3& point);
    static float INTERNAL_CALL_Internal_SqrDistance(const Bounds& m, const Vector3& point);
    static bool INTERNAL_CALL_Internal_IntersectRay(const Ray& ray, const Bounds& bounds, float& distance);
    static Vector3 INTERNAL_CALL_Internal_GetClosestPoint(const Bounds& bounds, const Vector3& point);
};

// The tolerant == of Vector3 on the centres, then on the extents.
bool operator==(const Bounds& lhs, const Bounds& rhs);
bool operator!=(const Bounds& lhs, const Bounds& rhs);
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Bounds)
