#include "ScriptAPI/Math/Bounds.h"
#include <string>
#include <type_traits>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/ValueTypeSupport.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Bounds> && sizeof(Bounds) == 6 * sizeof(float),
              "internal calls take Bounds by reference as six floats");

namespace
{
InternalCallBinding<bool(const Bounds&, const Vector3&)> gContains(
    "OrvexEngine.Bounds::INTERNAL_CALL_Internal_Contains(OrvexEngine.Bounds&,OrvexEngine.Vector3&)");
InternalCallBinding<float(const Bounds&, const Vector3&)> gSqrDistance(
    "OrvexEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance(OrvexEngine.Bounds&,OrvexEngine.Vector3&)");
InternalCallBinding<bool(const Ray&, const Bounds&, float&)> gIntersectRay(
    "OrvexEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay(OrvexEngine.Ray&,OrvexEngine.Bounds&,System.Single&)");
InternalCallBinding<void(const Bounds&, const Vector3&, Vector3&)> gClosestPoint(
    "OrvexEngine.Bounds::INTERNAL_CALL_Internal_GetClosestPoint(OrvexEngine.Bounds&,OrvexEngine.Vector3&)");

ScriptString CenterAndExtents(const ScriptString& center, const ScriptString& extents)
{
    const std::string text = "Center: " + std::string(center.View()) + ", Extents: " + std::string(extents.View());
    return ScriptString(std::string_view(text));
}
} // namespace

void Bounds::SetMinMax(const Vector3& min, const Vector3& max)
{
    m_Extents = (max - min) * 0.5f;
    m_Center = min + m_Extents;
}

void Bounds::Encapsulate(const Vector3& point)
{
    SetMinMax(Vector3::Min(get_min(), point), Vector3::Max(get_max(), point));
}

void Bounds::Encapsulate(const Bounds& bounds)
{
    Encapsulate(bounds.m_Center - bounds.m_Extents);
    Encapsulate(bounds.m_Center + bounds.m_Extents);
}

void Bounds::Expand(float amount)
{
    amount *= 0.5f;
    m_Extents = m_Extents + Vector3(amount, amount, amount);
}

void Bounds::Expand(const Vector3& amount)
{
    m_Extents = m_Extents + amount * 0.5f;
}

bool Bounds::Intersects(const Bounds& bounds) const
{
    const Vector3 min = get_min();
    const Vector3 max = get_max();
    const Vector3 otherMin = bounds.get_min();
    const Vector3 otherMax = bounds.get_max();
    for (int32_t axis = 0; axis < 3; ++axis)
    {
        // Written as "not outside" so that a NaN comparison answers false.
        if (!(min[axis] <= otherMax[axis] && max[axis] >= otherMin[axis]))
            return false;
    }
    return true;
}

bool Bounds::IntersectRay(const Ray& ray) const
{
    float distance = 0.0f;
    return Internal_IntersectRay(ray, *this, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const
{
    return Internal_IntersectRay(ray, *this, distance);
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const
{
    return Internal_GetClosestPoint(*this, point);
}

bool Bounds::Internal_Contains(const Bounds& m, const Vector3& point)
{
    return INTERNAL_CALL_Internal_Contains(m, point);
}

bool Bounds::INTERNAL_CALL_Internal_Contains(const Bounds& m, const Vector3& point)
{
    return gContains(m, point);
}

float Bounds::Internal_SqrDistance(const Bounds& m, const Vector3& point)
{
    return INTERNAL_CALL_Internal_SqrDistance(m, point);
}

float Bounds::INTERNAL_CALL_Internal_SqrDistance(const Bounds& m, const Vector3& point)
{
    return gSqrDistance(m, point);
}

bool Bounds::Internal_IntersectRay(const Ray& ray, const Bounds& bounds, float& distance)
{
    return INTERNAL_CALL_Internal_IntersectRay(ray, bounds, distance);
}

bool Bounds::INTERNAL_CALL_Internal_IntersectRay(const Ray& ray, const Bounds& bounds, float& distance)
{
    return gIntersectRay(ray, bounds, distance);
}

Vector3 Bounds::Internal_GetClosestPoint(const Bounds& bounds, const Vector3& point)
{
    return INTERNAL_CALL_Internal_GetClosestPoint(bounds, point);
}

Vector3 Bounds::INTERNAL_CALL_Internal_GetClosestPoint(const Bounds& bounds, const Vector3& point)
{
    return CallForValue<Vector3>(gClosestPoint, bounds, point);
}

bool Bounds::Equals(const ScriptValue& other) const
{
    const Bounds* b = UnboxValueType<Bounds>(other);
    return b != nullptr && m_Center.Equals(ScriptTypeTraits<Vector3>::ToValue(b->m_Center)) &&
           m_Extents.Equals(ScriptTypeTraits<Vector3>::ToValue(b->m_Extents));
}

int32_t Bounds::GetHashCode() const
{
    return m_Center.GetHashCode() ^ (m_Extents.GetHashCode() << 2);
}

ScriptString Bounds::ToString() const
{
    return CenterAndExtents(m_Center.ToString(), m_Extents.ToString());
}

ScriptString Bounds::ToString(const ScriptString& format) const
{
    return CenterAndExtents(m_Center.ToString(format), m_Extents.ToString(format));
}

bool operator==(const Bounds& lhs, const Bounds& rhs)
{
    return lhs.m_Center == rhs.m_Center && lhs.m_Extents == rhs.m_Extents;
}

bool operator!=(const Bounds& lhs, const Bounds& rhs)
{
    return !(lhs == rhs);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Bounds, "OrvexEngine.dll", "OrvexEngine", "Bounds")
{
    ORVEX_FIELD(m_Center);
    ORVEX_FIELD(m_Extents);
}
