#pragma once
// One key of an animation curve; the curves read and write the fields directly.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
struct Keyframe
{
    float m_Time = 0.0f;
    float m_Value = 0.0f;
    float m_InTangent = 0.0f;
    float m_OutTangent = 0.0f;

    Keyframe() = default;
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : m_Time(time), m_Value(value), m_InTangent(inTangent), m_OutTangent(outTangent)
    {
    }
};
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Keyframe)
