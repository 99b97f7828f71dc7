#pragma once
// Plane of the scripting API: the points p with Dot(m_Normal, p) + m_Distance = 0. Every
// constructor normalises the normal (one of length 1e-5 or less becomes zero).
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Plane
{
    Vector3 m_Normal;
    float m_Distance = 0.0f;

    Plane() = default;
    // inPoint lies on the plane.
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    Plane(const Vector3& inNormal, float d);
    // Through the three points; collinear points give the zero normal.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    Vector3 get_normal() const { return m_Normal; }
    float get_distance() const { return m_Distance; }
    // enter is the distance along the ray, written also when the plane lies behind the
    // origin (the answer is then false); 0 for a ray parallel to the plane.
    bool Raycast(const Ray& ray, float& enter) const;
};
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Plane)
