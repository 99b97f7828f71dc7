#pragma once
// Byte colour of the scripting API: four consecutive bytes, r first (pixel and vertex data).
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Math/Color.h"

namespace OrvexEngine
{
struct Color32
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    Color32() = default;
    constexpr Color32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}
    // Per channel: clamped to [0, 1], times 255, truncated (0.5 gives 127); NaN gives 0.
    Color32(const Color& c);
    // Each byte divided by 255.
    operator Color() const;

    // "RGBA(r, g, b, a)" as plain integers.
    ScriptString ToString() const;
};
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Color32)
