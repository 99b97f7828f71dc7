#pragma once
// Rotation of the scripting API: (x, y, z) the vector part, w the scalar part.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    Quaternion() = default;
    // Stored as given, not normalised.
    constexpr Quaternion(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
};

} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Quaternion)
