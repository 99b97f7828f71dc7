#include "ScriptAPI/Rendering/SphericalHarmonicsL2.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/ValueTypeSupport.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
namespace Rendering
{
static_assert(sizeof(SphericalHarmonicsL2) == SphericalHarmonicsL2::kCoefficientCount * sizeof(float),
              "27 consecutive floats");

namespace
{
#define ORVEX_SH_CALL(name) "OrvexEngine.Rendering.SphericalHarmonicsL2::" name

InternalCallBinding<void(SphericalHarmonicsL2&)> gClear(
    ORVEX_SH_CALL("INTERNAL_CALL_ClearInternal(OrvexEngine.Rendering.SphericalHarmonicsL2&)"));
InternalCallBinding<void(const Color&, SphericalHarmonicsL2&)> gAddAmbient(ORVEX_SH_CALL(
    "INTERNAL_CALL_AddAmbientLightInternal(OrvexEngine.Color&,OrvexEngine.Rendering.SphericalHarmonicsL2&)"));
InternalCallBinding<void(const Vector3&, const Color&, SphericalHarmonicsL2&)> gAddDirectional(
    ORVEX_SH_CALL("INTERNAL_CALL_AddDirectionalLightInternal(OrvexEngine.Vector3&,OrvexEngine.Color&,"
                  "OrvexEngine.Rendering.SphericalHarmonicsL2&)"));

int32_t CheckedIndex(int32_t rgb, int32_t coefficient)
{
    const int64_t index = int64_t(rgb) * 9 + coefficient;
    if (index < 0 || index >= SphericalHarmonicsL2::kCoefficientCount)
        throw IndexOutOfRangeException("Invalid index!");
    return int32_t(index);
}
} // namespace

float SphericalHarmonicsL2::get_Item(int32_t rgb, int32_t coefficient) const
{
    return Coefficients()[CheckedIndex(rgb, coefficient)];
}

void SphericalHarmonicsL2::set_Item(int32_t rgb, int32_t coefficient, float value)
{
    Coefficients()[CheckedIndex(rgb, coefficient)] = value;
}

void SphericalHarmonicsL2::Clear()
{
    ClearInternal(*this);
}

void SphericalHarmonicsL2::AddAmbientLight(const Color& color)
{
    AddAmbientLightInternal(color, *this);
}

void SphericalHarmonicsL2::AddDirectionalLight(const Vector3& direction, const Color& color, float intensity)
{
    const Color scaled = color * (intensity * 2.0f);
    AddDirectionalLightInternal(direction, scaled, *this);
}

void SphericalHarmonicsL2::ClearInternal(SphericalHarmonicsL2& sh)
{
    gClear(sh);
}

void SphericalHarmonicsL2::AddAmbientLightInternal(const Color& color, SphericalHarmonicsL2& sh)
{
    gAddAmbient(color, sh);
}

void SphericalHarmonicsL2::AddDirectionalLightInternal(const Vector3& direction, const Color& color,
                                                       SphericalHarmonicsL2& sh)
{
    gAddDirectional(direction, color, sh);
}

bool SphericalHarmonicsL2::Equals(const ScriptValue& other) const
{
    const SphericalHarmonicsL2* sh = UnboxValueType<SphericalHarmonicsL2>(other);
    return sh != nullptr && *this == *sh;
}

int32_t SphericalHarmonicsL2::GetHashCode() const
{
    uint32_t hash = 17;
    for (int i = 0; i < kCoefficientCount; ++i)
        hash = hash * 23u + uint32_t(FloatBitsHash(Coefficients()[i]));
    return int32_t(hash);
}

SphericalHarmonicsL2 operator*(const SphericalHarmonicsL2& lhs, float rhs)
{
    SphericalHarmonicsL2 result;
    for (int i = 0; i < SphericalHarmonicsL2::kCoefficientCount; ++i)
        result.Coefficients()[i] = lhs.Coefficients()[i] * rhs;
    return result;
}

SphericalHarmonicsL2 operator*(float lhs, const SphericalHarmonicsL2& rhs)
{
    return rhs * lhs;
}

SphericalHarmonicsL2 operator+(const SphericalHarmonicsL2& lhs, const SphericalHarmonicsL2& rhs)
{
    SphericalHarmonicsL2 result;
    for (int i = 0; i < SphericalHarmonicsL2::kCoefficientCount; ++i)
        result.Coefficients()[i] = lhs.Coefficients()[i] + rhs.Coefficients()[i];
    return result;
}

bool operator==(const SphericalHarmonicsL2& lhs, const SphericalHarmonicsL2& rhs)
{
    for (int i = 0; i < SphericalHarmonicsL2::kCoefficientCount; ++i)
        if (!(lhs.Coefficients()[i] == rhs.Coefficients()[i]))
            return false;
    return true;
}

bool operator!=(const SphericalHarmonicsL2& lhs, const SphericalHarmonicsL2& rhs)
{
    return !(lhs == rhs);
}
} // namespace Rendering
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Rendering::SphericalHarmonicsL2, "OrvexEngine.dll", "OrvexEngine.Rendering",
                    "SphericalHarmonicsL2")
{
    ORVEX_FIELD(shr0); ORVEX_FIELD(shr1); ORVEX_FIELD(shr2); ORVEX_FIELD(shr3); ORVEX_FIELD(shr4);
    ORVEX_FIELD(shr5); ORVEX_FIELD(shr6); ORVEX_FIELD(shr7); ORVEX_FIELD(shr8);
    ORVEX_FIELD(shg0); ORVEX_FIELD(shg1); ORVEX_FIELD(shg2); ORVEX_FIELD(shg3); ORVEX_FIELD(shg4);
    ORVEX_FIELD(shg5); ORVEX_FIELD(shg6); ORVEX_FIELD(shg7); ORVEX_FIELD(shg8);
    ORVEX_FIELD(shb0); ORVEX_FIELD(shb1); ORVEX_FIELD(shb2); ORVEX_FIELD(shb3); ORVEX_FIELD(shb4);
    ORVEX_FIELD(shb5); ORVEX_FIELD(shb6); ORVEX_FIELD(shb7); ORVEX_FIELD(shb8);
}
