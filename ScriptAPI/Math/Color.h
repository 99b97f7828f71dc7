#pragma once
// Float colour of the scripting API; channels are nominally 0..1 and stored unclamped. Laid
// out like Vector4.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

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
};

} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Color)
