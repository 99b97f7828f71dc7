#pragma once
// Three-component float vector of the scripting API: positions, directions and scales.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3() = default;
    constexpr Vector3(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    constexpr Vector3(float inX, float inY) : x(inX), y(inY), z(0.0f) {}
};

} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Vector3)
