#pragma once
// Screen or GUI rectangle of the scripting API: corner and size; the size may be negative.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
struct Rect
{
    float m_XMin = 0.0f;
    float m_YMin = 0.0f;
    float m_Width = 0.0f;
    float m_Height = 0.0f;

    Rect() = default;
    constexpr Rect(float left, float top, float width, float height)
        : m_XMin(left), m_YMin(top), m_Width(width), m_Height(height)
    {
    }
};

} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Rect)
