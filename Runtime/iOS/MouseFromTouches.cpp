#include "Runtime/iOS/MouseFromTouches.h"
#include <algorithm>
#include <limits>
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/iOS/GUIEventQueue.h"
#include "Runtime/iOS/TouchInput.h"

namespace
{
enum
{
    kMouseButton0KeyCode = 323,
};

constexpr float kMouseMoveThreshold = 1e-6f;

struct MouseEmulation
{
    unsigned previousActiveTouches = 0;
    bool previousPressed[2] = {false, false};
    Vector2f previousPosition;
};

MouseEmulation gMouse;
void Queue(const GUIEvent& event)
{
    if (GUIEventQueue* queue = GetTouchGUIEventQueue())
        queue->QueueEvent(event);
}

float ScreenHeight()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? float(screen->GetHeight()) : 0.0f;
}

void InitMouseEventFromTouches(const InputManager& input, GUIEvent& event)
{
    const Vector2f& mouse = input.GetMousePosition();
    event.mousePosition = Vector2f(mouse.x, ScreenHeight() - mouse.y);
    event.delta = Vector2f(input.GetMouseDelta(InputManager::kMouseDeltaX), input.GetMouseDelta(InputManager::kMouseDeltaY));
    event.pressure = 1.0f;
    event.clickCount = 1;
    const unsigned active = GetActiveTouchCount();
    for (unsigned i = 0; i < active; ++i)
    {
        Touch touch;
        if (GetFrameTouch(i, touch))
            event.clickCount = std::max(event.clickCount, touch.m_TapCount);
    }
}

void SendMouseButtonEvent(const InputManager& input, int button, bool pressed)
{
    GUIEvent event;
    InitMouseEventFromTouches(input, event);
    event.button = button;
    event.type = pressed ? GUIEvent::MouseDown : GUIEvent::MouseUp;
    Queue(event);
    if (!pressed)
    {
        // Moves the pointer off every control, so none stays hovered.
        GUIEvent away;
        away.type = GUIEvent::MouseUp;
        const float far = std::numeric_limits<float>::max();
        away.mousePosition = Vector2f(far, far);
        Queue(away);
    }
}

void SendMouseEventsFromTouches(const InputManager& input, const bool (&pressed)[3])
{
    float moved = 0.0f;
    for (int slot = 0; slot < InputManager::kMouseDeltaCount; ++slot)
    {
        const float delta = input.GetMouseDelta(InputManager::MouseDelta(slot));
        moved += delta * delta;
    }
    if (moved > kMouseMoveThreshold)
    {
        GUIEvent event;
        InitMouseEventFromTouches(input, event);
        event.type = GUIEvent::MouseMove;
        event.button = 0;
        if (pressed[0] && gMouse.previousPressed[0])
            event.type = GUIEvent::MouseDrag;
        if (pressed[1] && gMouse.previousPressed[1])
        {
            event.type = GUIEvent::MouseDrag;
            event.button = 1;
        }
        Queue(event);
    }
    for (int button = 0; button < 2; ++button)
    {
        if (pressed[button] != gMouse.previousPressed[button])
        {
            SendMouseButtonEvent(input, button, pressed[button]);
            gMouse.previousPressed[button] = pressed[button];
        }
    }
}
} // namespace

void UpdateMouseFromTouches()
{
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    const unsigned active = GetActiveTouchCount();
    bool pressed[3];
    for (unsigned i = 0; i < 3; ++i)
    {
        pressed[i] = i < active;
        if (!input->GetSimulateMouseWithTouches())
            continue;
        if (pressed[i])
            input->SetKeyState(kMouseButton0KeyCode + int(i), true);
        else if (i < gMouse.previousActiveTouches)
            input->SetKeyState(kMouseButton0KeyCode + int(i), false);
    }
    gMouse.previousActiveTouches = active;

    const unsigned count = GetFrameTouchCount();
    if (count > 0)
    {
        Vector2f sum;
        for (unsigned i = 0; i < count; ++i)
        {
            Touch touch;
            if (GetFrameTouch(i, touch))
                sum += touch.m_Position;
        }
        // Divided in double and rounded once, which gives the float quotient exactly: a float
        // pair is divided as four lanes, two of them whatever the stack held, and a denormal
        // there is slow to divide.
        const Vector2f average(float(double(sum.x) / count), float(double(sum.y) / count));
        input->SetMousePosition(average);
        const Vector2f delta = average - gMouse.previousPosition;
        input->SetMouseDelta(InputManager::kMouseDeltaX, delta.x);
        input->SetMouseDelta(InputManager::kMouseDeltaY, delta.y);
        input->SetMouseDelta(InputManager::kMouseDeltaFirstWheel, 0.0f);
        input->SetMouseDelta(InputManager::kMouseDeltaSecondWheel, 0.0f);
        gMouse.previousPosition = average;
    }
    SendMouseEventsFromTouches(*input, pressed);
}

void ResetMouseFromTouches()
{
    gMouse = MouseEmulation();
}
