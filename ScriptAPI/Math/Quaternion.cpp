#include "ScriptAPI/Math/Quaternion.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/ValueTypeSupport.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Quaternion>, "internal calls take Quaternion by reference as plain data");

namespace
{
constexpr float kDegreesToRadians = 0.0174532924f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kEqualityDot = 0.999999f;

InternalCallBinding<void(float, const Vector3&, Quaternion&)> gAngleAxis(
    "OrvexEngine.Quaternion::INTERNAL_CALL_AngleAxis(System.Single,OrvexEngine.Vector3&)");
InternalCallBinding<void(const Quaternion&, const Quaternion&, float, Quaternion&)> gSlerp(
    "OrvexEngine.Quaternion::INTERNAL_CALL_Slerp(OrvexEngine.Quaternion&,OrvexEngine.Quaternion&,System.Single)");
InternalCallBinding<void(const Quaternion&, const Quaternion&, float, Quaternion&)> gLerp(
    "OrvexEngine.Quaternion::INTERNAL_CALL_Lerp(OrvexEngine.Quaternion&,OrvexEngine.Quaternion&,System.Single)");
InternalCallBinding<void(const Quaternion&, Quaternion&)> gInverse(
    "OrvexEngine.Quaternion::INTERNAL_CALL_Inverse(OrvexEngine.Quaternion&)");
InternalCallBinding<void(const Quaternion&, Vector3&)> gToEulerRad(
    "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(OrvexEngine.Quaternion&)");
InternalCallBinding<void(const Vector3&, Quaternion&)> gFromEulerRad(
    "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(OrvexEngine.Vector3&)");
} // namespace

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis)
{
    return INTERNAL_CALL_AngleAxis(angle, axis);
}

Quaternion Quaternion::INTERNAL_CALL_AngleAxis(float angle, const Vector3& axis)
{
    return CallForValue<Quaternion>(gAngleAxis, angle, axis);
}

Quaternion Quaternion::Slerp(const Quaternion& from, const Quaternion& to, float t)
{
    return INTERNAL_CALL_Slerp(from, to, t);
}

Quaternion Quaternion::INTERNAL_CALL_Slerp(const Quaternion& from, const Quaternion& to, float t)
{
    return CallForValue<Quaternion>(gSlerp, from, to, t);
}

Quaternion Quaternion::Lerp(const Quaternion& from, const Quaternion& to, float t)
{
    return INTERNAL_CALL_Lerp(from, to, t);
}

Quaternion Quaternion::INTERNAL_CALL_Lerp(const Quaternion& from, const Quaternion& to, float t)
{
    return CallForValue<Quaternion>(gLerp, from, to, t);
}

Quaternion Quaternion::Inverse(const Quaternion& rotation)
{
    return INTERNAL_CALL_Inverse(rotation);
}

Quaternion Quaternion::INTERNAL_CALL_Inverse(const Quaternion& rotation)
{
    return CallForValue<Quaternion>(gInverse, rotation);
}

Quaternion Quaternion::Euler(float x, float y, float z)
{
    return Internal_FromEulerRad(Vector3(x, y, z) * kDegreesToRadians);
}

Quaternion Quaternion::Euler(const Vector3& euler)
{
    return Internal_FromEulerRad(euler * kDegreesToRadians);
}

Vector3 Quaternion::get_eulerAngles() const
{
    return Internal_ToEulerRad(*this) * kRadiansToDegrees;
}

Quaternion Quaternion::Internal_FromEulerRad(const Vector3& euler)
{
    return INTERNAL_CALL_Internal_FromEulerRad(euler);
}

Quaternion Quaternion::INTERNAL_CALL_Internal_FromEulerRad(const Vector3& euler)
{
    return CallForValue<Quaternion>(gFromEulerRad, euler);
}

Vector3 Quaternion::Internal_ToEulerRad(const Quaternion& rotation)
{
    return INTERNAL_CALL_Internal_ToEulerRad(rotation);
}

Vector3 Quaternion::INTERNAL_CALL_Internal_ToEulerRad(const Quaternion& rotation)
{
    return CallForValue<Vector3>(gToEulerRad, rotation);
}

bool Quaternion::Equals(const ScriptValue& other) const
{
    const Quaternion* q = UnboxValueType<Quaternion>(other);
    return q != nullptr && ComponentEquals(x, q->x) && ComponentEquals(y, q->y) && ComponentEquals(z, q->z) &&
           ComponentEquals(w, q->w);
}

int32_t Quaternion::GetHashCode() const
{
    return FloatBitsHash(x) ^ (FloatBitsHash(y) << 2) ^ (FloatBitsHash(z) >> 2) ^ (FloatBitsHash(w) >> 1);
}

ScriptString Quaternion::ToString() const
{
    return FormatComponents("(", &x, 4, "F1", ")");
}

Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs)
{
    return Quaternion(lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                      lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                      lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                      lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z);
}

Vector3 operator*(const Quaternion& rotation, const Vector3& point)
{
    const float x2 = rotation.x + rotation.x;
    const float y2 = rotation.y + rotation.y;
    const float z2 = rotation.z + rotation.z;
    const float xx = rotation.x * x2;
    const float yy = rotation.y * y2;
    const float zz = rotation.z * z2;
    const float xy = rotation.x * y2;
    const float xz = rotation.x * z2;
    const float yz = rotation.y * z2;
    const float wx = rotation.w * x2;
    const float wy = rotation.w * y2;
    const float wz = rotation.w * z2;
    return Vector3((1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
                   (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
                   (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z);
}

bool operator==(const Quaternion& lhs, const Quaternion& rhs)
{
    return Quaternion::Dot(lhs, rhs) > kEqualityDot;
}

bool operator!=(const Quaternion& lhs, const Quaternion& rhs)
{
    return Quaternion::Dot(lhs, rhs) <= kEqualityDot;
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Quaternion, "OrvexEngine.dll", "OrvexEngine", "Quaternion")
{
    ORVEX_FIELD(x);
    ORVEX_FIELD(y);
    ORVEX_FIELD(z);
    ORVEX_FIELD(w);
}
