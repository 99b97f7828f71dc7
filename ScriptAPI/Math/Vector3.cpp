#include "ScriptAPI/Math/Vector3.h"
#include <cmath>
#include <type_traits>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/ValueTypeSupport.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Vector3>, "internal calls take Vector3 by reference as plain data");

namespace
{
InternalCallBinding<void(const Vector3&, const Vector3&, float, Vector3&)> gSlerp(
    "OrvexEngine.Vector3::INTERNAL_CALL_Slerp(OrvexEngine.Vector3&,OrvexEngine.Vector3&,System.Single)");
} // namespace

float Vector3::operator[](int32_t index) const
{
    switch (index)
    {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        throw IndexOutOfRangeException("Invalid Vector3 index!");
    }
}

float Vector3::get_magnitude() const
{
    return std::sqrt((x * x + y * y) + z * z);
}

float Vector3::Magnitude(const Vector3& a)
{
    return a.get_magnitude();
}

Vector3 Vector3::Normalize(const Vector3& value)
{
    const float magnitude = value.get_magnitude();
    if (magnitude > kEpsilon)
        return value / magnitude;
    return get_zero();
}

Vector3 Vector3::Lerp(const Vector3& from, const Vector3& to, float t)
{
    t = Mathf::Clamp01(t);
    return Vector3(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
}

Vector3 Vector3::Slerp(const Vector3& from, const Vector3& to, float t)
{
    return INTERNAL_CALL_Slerp(from, to, t);
}

Vector3 Vector3::INTERNAL_CALL_Slerp(const Vector3& from, const Vector3& to, float t)
{
    return CallForValue<Vector3>(gSlerp, from, to, t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
{
    const Vector3 difference = target - current;
    const float magnitude = difference.get_magnitude();
    if (magnitude <= maxDistanceDelta || magnitude == 0.0f)
        return target;
    return current + difference / magnitude * maxDistanceDelta;
}

float Vector3::Distance(const Vector3& a, const Vector3& b)
{
    return (a - b).get_magnitude();
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength)
{
    if (vector.get_sqrMagnitude() > maxLength * maxLength)
        return vector.get_normalized() * maxLength;
    return vector;
}

Vector3 Vector3::Min(const Vector3& lhs, const Vector3& rhs)
{
    return Vector3(lhs.x < rhs.x ? lhs.x : rhs.x, lhs.y < rhs.y ? lhs.y : rhs.y, lhs.z < rhs.z ? lhs.z : rhs.z);
}

Vector3 Vector3::Max(const Vector3& lhs, const Vector3& rhs)
{
    return Vector3(lhs.x > rhs.x ? lhs.x : rhs.x, lhs.y > rhs.y ? lhs.y : rhs.y, lhs.z > rhs.z ? lhs.z : rhs.z);
}

bool Vector3::Equals(const ScriptValue& other) const
{
    const Vector3* v = UnboxValueType<Vector3>(other);
    return v != nullptr && ComponentEquals(x, v->x) && ComponentEquals(y, v->y) && ComponentEquals(z, v->z);
}

int32_t Vector3::GetHashCode() const
{
    return FloatBitsHash(x) ^ (FloatBitsHash(y) << 2) ^ (FloatBitsHash(z) >> 2);
}

ScriptString Vector3::ToString() const
{
    return FormatComponents("(", &x, 3, "F1", ")");
}

ScriptString Vector3::ToString(const ScriptString& format) const
{
    return FormatComponents("(", &x, 3, format.View(), ")");
}

bool operator==(const Vector3& lhs, const Vector3& rhs)
{
    return (lhs - rhs).get_sqrMagnitude() < kSqrEqualityTolerance;
}

bool operator!=(const Vector3& lhs, const Vector3& rhs)
{
    return (lhs - rhs).get_sqrMagnitude() >= kSqrEqualityTolerance;
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Vector3, "OrvexEngine.dll", "OrvexEngine", "Vector3")
{
    ORVEX_FIELD(x);
    ORVEX_FIELD(y);
    ORVEX_FIELD(z);
}
