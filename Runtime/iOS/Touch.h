#pragma once
// The engine's touch record, as the touch layer fills it and the scripting API hands it to
// scripts unchanged (field order and sizes are the API's).
#include <cstdint>
#include "Runtime/Core/Math/Vector2.h"

enum TouchPhase : int32_t
{
    kTouchPhaseBegan = 0,
    kTouchPhaseMoved = 1,
    kTouchPhaseStationary = 2,
    kTouchPhaseEnded = 3,
    kTouchPhaseCanceled = 4,
};

struct Touch
{
    // The slot that holds the touch, 0 to 127.
    int32_t m_FingerId;
    // Screen pixels, origin bottom left.
    Vector2f m_Position;
    // The platform's location in its view: points, origin top left.
    Vector2f m_RawPosition;
    // Screen pixels moved over the events of the current input frame.
    Vector2f m_PositionDelta;
    // Seconds between the touch's events, summed over the current input frame.
    float m_TimeDelta;
    int32_t m_TapCount;
    int32_t m_Phase;
};
