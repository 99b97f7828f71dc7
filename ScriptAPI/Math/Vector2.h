#pragma once
// Two-component float vector of the scripting API: positions, sizes and touch coordinates.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    Vector2() = default;
    constexpr Vector2(float inX, float inY) : x(inX), y(inY) {}
};

} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Vector2)
