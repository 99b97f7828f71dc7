#pragma once
// The native record of one input or GUI event: what the script-side Event wraps, what the
// GUI event queue holds, and the current and pending events of the immediate-mode GUI.
// Events on the heap are allocated by their owners under label EditorGui, alignment 16.
#include <cstdint>
#include "Runtime/Core/Math/Vector2.h"

struct GUIEvent
{
    // Every kind, with the numbers of the script API's EventType.
    enum EventType : int32_t
    {
        MouseDown = 0,
        MouseUp = 1,
        MouseMove = 2,
        MouseDrag = 3,
        KeyDown = 4,
        KeyUp = 5,
        ScrollWheel = 6,
        Repaint = 7,
        Layout = 8,
        DragUpdated = 9,
        DragPerform = 10,
        Ignore = 11,
        Used = 12,
        ValidateCommand = 13,
        ExecuteCommand = 14,
        DragExited = 15,
        ContextClick = 16,
    };
    // Bits of modifiers.
    enum EventModifiers : int32_t
    {
        Shift = 1,
    };

    // Kind Ignore, every number 0, no command name.
    GUIEvent();
    // The copy owns a command name of its own.
    GUIEvent(const GUIEvent& source);
    GUIEvent& operator=(const GUIEvent& source);
    ~GUIEvent();

    // Copies every plain field and replaces the command name with a copy of the source's.
    void CopyFrom(const GUIEvent& source);

    int32_t type;
    // GUI coordinates: x from the left, y from the top of the screen.
    Vector2f mousePosition;
    Vector2f delta;
    int32_t button;
    int32_t modifiers;
    float pressure;
    int32_t clickCount;
    uint16_t character;
    uint16_t keyCode;
    // Owned; from operator new[] with exactly length + 1 bytes, released with delete[].
    // Null when the event has none.
    char* commandName;
};
