#include "ScriptAPI/Math/Plane.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/Mathf.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Plane>, "Plane is plain data");

Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : m_Normal(Vector3::Normalize(inNormal)), m_Distance(-Vector3::Dot(m_Normal, inPoint))
{
}

Plane::Plane(const Vector3& inNormal, float d) : m_Normal(Vector3::Normalize(inNormal)), m_Distance(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : m_Normal(Vector3::Normalize(Vector3::Cross(b - a, c - a))), m_Distance(-Vector3::Dot(m_Normal, a))
{
}

bool Plane::Raycast(const Ray& ray, float& enter) const
{
    const float vdot = Vector3::Dot(ray.m_Direction, m_Normal);
    const float ndot = -Vector3::Dot(ray.m_Origin, m_Normal);
    if (Mathf::Approximately(vdot, 0.0f))
    {
        enter = 0.0f;
        return false;
    }
    enter = (ndot - m_Distance) / vdot;
    return enter > 0.0f;
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Plane, "OrvexEngine.dll", "OrvexEngine", "Plane")
{
    ORVEX_FIELD(m_Normal);
    ORVEX_FIELD(m_Distance);
}
