#pragma once
// Float colour of the scripting API; channels are nominally 0..1 and stored unclamped. Laid
// out like Vector4.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Math/Vector4.h"

namespace OrvexEngine
{
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    Color() = default;
    constexpr Color(float inR, float inG, float inB, float inA) : r(inR), g(inG), b(inB), a(inA) {}
    constexpr Color(float inR, float inG, float inB) : r(inR), g(inG), b(inB), a(1.0f) {}
    constexpr operator Vector4() const { return Vector4(r, g, b, a); }

    static constexpr Color get_red() { return Color(1.0f, 0.0f, 0.0f, 1.0f); }
    static constexpr Color get_green() { return Color(0.0f, 1.0f, 0.0f, 1.0f); }
    static constexpr Color get_blue() { return Color(0.0f, 0.0f, 1.0f, 1.0f); }
    static constexpr Color get_white() { return Color(1.0f, 1.0f, 1.0f, 1.0f); }
    static constexpr Color get_black() { return Color(0.0f, 0.0f, 0.0f, 1.0f); }
    // 235/255 and 4/255, not (1, 1, 0).
    static constexpr Color get_yellow() { return Color(1.0f, 0.92156863f, 0.015686275f, 1.0f); }
    static constexpr Color get_cyan() { return Color(0.0f, 1.0f, 1.0f, 1.0f); }
    static constexpr Color get_magenta() { return Color(1.0f, 0.0f, 1.0f, 1.0f); }
    static constexpr Color get_gray() { return Color(0.5f, 0.5f, 0.5f, 1.0f); }
    static constexpr Color get_grey() { return get_gray(); }

    // t is clamped to [0, 1]; alpha is blended too.
    static Color Lerp(const Color& a, const Color& b, float t);

    // Exact per channel (NaN equals NaN); false unless other is a boxed Color.
    bool Equals(const ScriptValue& other) const;
    int32_t GetHashCode() const;
    // "RGBA(r, g, b, a)" with three decimals each.
    ScriptString ToString() const;
};

constexpr Color operator*(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }
// Alpha is scaled too.
constexpr Color operator*(const Color& a, float b) { return Color(a.r * b, a.g * b, a.b * b, a.a * b); }
// The tolerant == of Vector4; a NaN channel makes != true and == false.
bool operator==(const Color& lhs, const Color& rhs);
bool operator!=(const Color& lhs, const Color& rhs);
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Color)
