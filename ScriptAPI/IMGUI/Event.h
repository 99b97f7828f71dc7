#pragma once
// The immediate-mode GUI's view of one input or GUI event: a handle on a native event record.
// Every OnGUI works on Event.current, which the engine fills for each GUI pass.
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Math/Vector2.h"

struct GUIEvent;

namespace OrvexEngine
{
enum class EventType : int32_t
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

enum class EventModifiers : int32_t
{
    None = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
    Command = 8,
    Numeric = 16,
    CapsLock = 32,
    FunctionKey = 64,
};

class Event final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Event)
public:
    Event();
    // The finaliser: frees the native record.
    ~Event() override;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    static const Ref<Event>& get_current();
    EventType get_rawType() const;
    EventType get_type() const;
    EventType GetTypeForControl(int32_t controlID) const;
    Vector2 get_mousePosition() const;
    EventModifiers get_modifiers() const;
    char16_t get_character() const;
    ScriptString get_commandName() const;
    int32_t get_keyCode() const;
    void Use();
    bool get_isKey() const;
    bool get_isMouse() const;

    int32_t GetHashCode() const;
    bool Equals(const Ref<ScriptingObject>& other) const;
    ScriptString ToString() const;

    // Creates the master event on first use and makes it current, natively too.
    static void Internal_MakeMasterEventCurrent();

    ::GUIEvent* m_Ptr = nullptr;
    static Ref<Event> s_Current;
    static Ref<Event> s_MasterEvent;

private:
    void Init();
    void Cleanup();
    void Internal_GetMousePosition(Vector2& value) const;
    static void Internal_SetNativeEvent(void* ptr);
};

// The name of an event type ("MouseDown"), or its number for values outside the list.
ScriptString EventTypeName(EventType type);
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::EventType)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::EventModifiers)
