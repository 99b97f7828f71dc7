#pragma once
// Order-2 spherical-harmonic lighting: nine coefficients for each of red, green and blue,
// with its arithmetic and the ambient and directional light accumulation.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

namespace OrvexEngine
{
struct Color;
struct Vector3;

namespace Rendering
{
struct SphericalHarmonicsL2
{
    float shr0 = 0, shr1 = 0, shr2 = 0, shr3 = 0, shr4 = 0, shr5 = 0, shr6 = 0, shr7 = 0, shr8 = 0;
    float shg0 = 0, shg1 = 0, shg2 = 0, shg3 = 0, shg4 = 0, shg5 = 0, shg6 = 0, shg7 = 0, shg8 = 0;
    float shb0 = 0, shb1 = 0, shb2 = 0, shb3 = 0, shb4 = 0, shb5 = 0, shb6 = 0, shb7 = 0, shb8 = 0;

    static constexpr int kCoefficientCount = 27;

    // Field rgb * 9 + coefficient; only that flattened index is checked (this[0, 9] is shg0):
    // outside 0..26 raises IndexOutOfRangeException "Invalid index!".
    float get_Item(int32_t rgb, int32_t coefficient) const;
    void set_Item(int32_t rgb, int32_t coefficient, float value);

    void Clear();
    // Adds red, green and blue to the first coefficient of each channel.
    void AddAmbientLight(const Color& color);
    // The colour scaled by twice the intensity, through the engine's evaluation.
    void AddDirectionalLight(const Vector3& direction, const Color& color, float intensity);

    // False unless other is a boxed SphericalHarmonicsL2 equal to this one.
    bool Equals(const ScriptValue& other) const;
    int32_t GetHashCode() const;

    float* Coefficients() { return &shr0; }
    const float* Coefficients() const { return &shr0; }

private:
    static void ClearInternal(SphericalHarmonicsL2& sh);
    static void AddAmbientLightInternal(const Color& color, SphericalHarmonicsL2& sh);
    static void AddDirectionalLightInternal(const Vector3& direction, const Color& color, SphericalHarmonicsL2& sh);
};

SphericalHarmonicsL2 operator*(const SphericalHarmonicsL2& lhs, float rhs);
SphericalHarmonicsL2 operator*(float lhs, const SphericalHarmonicsL2& rhs);
SphericalHarmonicsL2 operator+(const SphericalHarmonicsL2& lhs, const SphericalHarmonicsL2& rhs);
// Plain float comparison: a NaN coefficient makes the values unequal.
bool operator==(const SphericalHarmonicsL2& lhs, const SphericalHarmonicsL2& rhs);
bool operator!=(const SphericalHarmonicsL2& lhs, const SphericalHarmonicsL2& rhs);
} // namespace Rendering
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Rendering::SphericalHarmonicsL2)
