#include "ScriptAPI/Math/Vector4.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/ValueTypeSupport.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Vector4>, "internal calls take Vector4 by reference as plain data");

bool Vector4::Equals(const ScriptValue& other) const
{
    const Vector4* v = UnboxValueType<Vector4>(other);
    return v != nullptr && ComponentEquals(x, v->x) && ComponentEquals(y, v->y) && ComponentEquals(z, v->z) &&
           ComponentEquals(w, v->w);
}

int32_t Vector4::GetHashCode() const
{
    return FloatBitsHash(x) ^ (FloatBitsHash(y) << 2) ^ (FloatBitsHash(z) >> 2) ^ (FloatBitsHash(w) >> 1);
}

ScriptString Vector4::ToString() const
{
    return FormatComponents("(", &x, 4, "F1", ")");
}

bool operator==(const Vector4& lhs, const Vector4& rhs)
{
    return Vector4::SqrMagnitude(lhs - rhs) < kSqrEqualityTolerance;
}

bool operator!=(const Vector4& lhs, const Vector4& rhs)
{
    return Vector4::SqrMagnitude(lhs - rhs) >= kSqrEqualityTolerance;
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Vector4, "OrvexEngine.dll", "OrvexEngine", "Vector4")
{
    ORVEX_FIELD(x);
    ORVEX_FIELD(y);
    ORVEX_FIELD(z);
    ORVEX_FIELD(w);
}
