#pragma once
// Byte colour of the scripting API: four consecutive bytes, r first (pixel and vertex data).
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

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
};

} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Color32)
