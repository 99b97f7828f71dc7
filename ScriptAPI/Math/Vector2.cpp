#include "ScriptAPI/Math/Vector2.h"
#include <cmath>
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/ValueTypeSupport.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Vector2>, "internal calls take Vector2 by reference as plain data");

namespace
{
constexpr float kRadiansToDegrees = 57.29578f;
} // namespace

float Vector2::get_magnitude() const
{
    return std::sqrt(x * x + y * y);
}

Vector2 Vector2::get_normalized() const
{
    Vector2 copy = *this;
    copy.Normalize();
    return copy;
}

void Vector2::Normalize()
{
    const float magnitude = get_magnitude();
    if (magnitude > kEpsilon)
        *this = *this / magnitude;
    else
        *this = get_zero();
}

Vector2 Vector2::Lerp(const Vector2& from, const Vector2& to, float t)
{
    t = Mathf::Clamp01(t);
    return Vector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
}

float Vector2::Angle(const Vector2& from, const Vector2& to)
{
    float d = Dot(from.get_normalized(), to.get_normalized());
    // A NaN passes both tests and gives a NaN angle.
    if (d < -1.0f)
        d = -1.0f;
    else if (d > 1.0f)
        d = 1.0f;
    return std::acos(d) * kRadiansToDegrees;
}

float Vector2::Distance(const Vector2& a, const Vector2& b)
{
    return (a - b).get_magnitude();
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength)
{
    if (vector.get_sqrMagnitude() > maxLength * maxLength)
        return vector.get_normalized() * maxLength;
    return vector;
}

bool Vector2::Equals(const ScriptValue& other) const
{
    const Vector2* v = UnboxValueType<Vector2>(other);
    return v != nullptr && ComponentEquals(x, v->x) && ComponentEquals(y, v->y);
}

int32_t Vector2::GetHashCode() const
{
    return FloatBitsHash(x) ^ (FloatBitsHash(y) << 2);
}

ScriptString Vector2::ToString() const
{
    return FormatComponents("(", &x, 2, "F1", ")");
}

bool operator==(const Vector2& lhs, const Vector2& rhs)
{
    return (lhs - rhs).get_sqrMagnitude() < kSqrEqualityTolerance;
}

bool operator!=(const Vector2& lhs, const Vector2& rhs)
{
    return (lhs - rhs).get_sqrMagnitude() >= kSqrEqualityTolerance;
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Vector2, "OrvexEngine.dll", "OrvexEngine", "Vector2")
{
    ORVEX_FIELD(x);
    ORVEX_FIELD(y);
}
