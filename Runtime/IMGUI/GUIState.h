#pragma once
// The global state of the immediate-mode GUI that controls and the script API read and write
// during a callback: colours and flags, keyboard focus with Tab navigation, control IDs,
// the hot control, the current event and the clip stack.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/UTF16String.h"

struct GUIEvent;

enum FocusType
{
    kFocusNative = 0,
    kFocusKeyboard = 1,
    kFocusPassive = 2,
};

// Name to control ID, ordered by name.
struct GUINamedControls;

// Keyboard focus and the named controls; lives in the manager between dispatches and in the
// GUI state during one.
struct GUIKeyboardState
{
    int keyboardControl = 0;
    // Created on first use.
    GUINamedControls* namedControls = nullptr;

    GUIKeyboardState() = default;
    ~GUIKeyboardState();
    GUIKeyboardState(const GUIKeyboardState&) = delete;
    GUIKeyboardState& operator=(const GUIKeyboardState&) = delete;
    void SwapWith(GUIKeyboardState& other);
};

// Per behaviour: its control IDs (stable across frames while the hints come in the same
// order) and the Tab bookkeeping of the running callback.
struct ObjectGUIState
{
    struct ControlID
    {
        int hint;
        int controlID;
        bool isKeyboard;
        Rectf rect;
    };

    int searchState = 1;
    int firstKeyboardControl = -1;
    int lastKeyboardControl = -1;
    int previousKeyboardControl = -1;
    int nextKeyboardControl = -1;
    bool hasFocusedControl = false;
    dynamic_array<ControlID> ids{kMemDynamicArray};
    size_t searchPosition = 0;

    void ResetForCallback();
};

// Never reset: IDs handed out outside callbacks never repeat.
struct EternalGUIState
{
    int nextUniqueID = 1;
    int hotControl = 0;
};

struct GUIOnGUIState
{
    ColorRGBAf color{1, 1, 1, 1};
    ColorRGBAf backgroundColor{1, 1, 1, 1};
    ColorRGBAf contentColor{1, 1, 1, 1};
    int enabled = 1;
    int changed = 0;
    int depth = 1;
    // Owned; null when none is pending.
    char* nextControlName = nullptr;
    UTF16String* mouseTooltip = nullptr;
    UTF16String* keyboardTooltip = nullptr;
};

class ImmediateGUIState
{
public:
    ImmediateGUIState();
    ~ImmediateGUIState();
    ImmediateGUIState(const ImmediateGUIState&) = delete;
    ImmediateGUIState& operator=(const ImmediateGUIState&) = delete;

    GUIKeyboardState m_Keyboard;
    GUIOnGUIState m_OnGUIState;
    ObjectGUIState* m_ObjectGUIState = nullptr;
    GUIClipState m_CanvasGUIState;
    int m_MouseUsed = 0;
    EternalGUIState* m_EternalGUIState = nullptr;
    GUIEvent* m_CurrentEvent = nullptr;
    bool m_OwnsCurrentEvent = false;
    int m_OnGUIDepth = 0;

    GUIEvent& GetCurrentEvent() { return *m_CurrentEvent; }
    int GetHotControl() const { return m_EternalGUIState->hotControl; }
    void SetHotControl(int control) { m_EternalGUIState->hotControl = control; }
    int GetKeyboardControl() const { return m_Keyboard.keyboardControl; }
    void SetKeyboardControl(int control) { m_Keyboard.keyboardControl = control; }
    bool IsEnabled() const { return m_OnGUIState.enabled != 0; }
    // The named control's ID, or 0.
    int GetNamedControl(const char* name) const;
    const char* GetNameOfControl(int controlID) const;
    void SetNextControlName(const char* name);
    void SetMouseTooltip(const UTF16String& tooltip);
    void SetKeyboardTooltip(const UTF16String& tooltip);
};

// Created by InitGUIManager; null before and after.
ImmediateGUIState& GetImmediateGUIState();
ImmediateGUIState* GetImmediateGUIStatePtr();

// Around every callback; BeginOnGUI returns the new nesting depth.
int BeginOnGUI(ImmediateGUIState& state, ObjectGUIState& objectState);
void EndOnGUI(ImmediateGUIState& state);
void SetEvent(ImmediateGUIState& state, GUIEvent* event);

int GetControlID(ImmediateGUIState& state, int hint, FocusType focus);
int GetControlID(ImmediateGUIState& state, int hint, FocusType focus, const Rectf& rect);
// The event's type as a control sees it (disabled GUI, mouse outside the visible clip, hot
// and keyboard control).
int GetEventType(const ImmediateGUIState& state, const GUIEvent& event);
int GetEventTypeForControl(const ImmediateGUIState& state, const GUIEvent& event, int controlID);

// The next (direction +1) or previous (-1) keyboard control over the candidates' ID lists in
// order; 0 when none has one.
int GetNextKeyboardControl(ObjectGUIState* const* candidates, size_t count, int direction);
