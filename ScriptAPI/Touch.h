#pragma once
// One finger on the touch screen in the current frame, as a value. The engine's touch layer
// fills the same field sequence, so order and widths are fixed.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
enum class TouchPhase : int32_t
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

struct Touch
{
    int32_t m_FingerId = 0;
    // Screen pixels, origin bottom left.
    Vector2 m_Position;
    // The platform's location in its view: points, origin top left.
    Vector2 m_RawPosition;
    // Screen pixels moved this frame.
    Vector2 m_PositionDelta;
    float m_TimeDelta = 0.0f;
    int32_t m_TapCount = 0;
    TouchPhase m_Phase = TouchPhase::Began;

    int32_t get_fingerId() const { return m_FingerId; }
    Vector2 get_position() const { return m_Position; }
    int32_t get_tapCount() const { return m_TapCount; }
    TouchPhase get_phase() const { return m_Phase; }
};

void DefineTouchClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Touch)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::TouchPhase)
