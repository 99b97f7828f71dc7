#include "ScriptAPI/IMGUI/Event.h"
#include <cstring>
#include <string>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/IMGUI/KeyCodeNames.h"
#include "ScriptAPI/Math/FloatText.h"
#include "ScriptAPI/Math/ValueTypeSupport.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_EVENT_CALL(name) "OrvexEngine.Event::" name

InternalCallBinding<void(Event*)> gInit(ORVEX_EVENT_CALL("Init()"));
InternalCallBinding<void(Event*)> gCleanup(ORVEX_EVENT_CALL("Cleanup()"));
InternalCallBinding<int32_t(const Event*)> gGetRawType(ORVEX_EVENT_CALL("get_rawType()"));
InternalCallBinding<int32_t(const Event*)> gGetType(ORVEX_EVENT_CALL("get_type()"));
InternalCallBinding<int32_t(const Event*, int32_t)> gGetTypeForControl(
    ORVEX_EVENT_CALL("GetTypeForControl(System.Int32)"));
InternalCallBinding<void(const Event*, Vector2&)> gGetMousePosition(
    ORVEX_EVENT_CALL("Internal_GetMousePosition(OrvexEngine.Vector2&)"));
InternalCallBinding<int32_t(const Event*)> gGetModifiers(ORVEX_EVENT_CALL("get_modifiers()"));
InternalCallBinding<char16_t(const Event*)> gGetCharacter(ORVEX_EVENT_CALL("get_character()"));
InternalCallBinding<ScriptString(const Event*)> gGetCommandName(ORVEX_EVENT_CALL("get_commandName()"));
InternalCallBinding<int32_t(const Event*)> gGetKeyCode(ORVEX_EVENT_CALL("get_keyCode()"));
InternalCallBinding<void(Event*)> gUse(ORVEX_EVENT_CALL("Use()"));
InternalCallBinding<void(void*)> gSetNativeEvent(ORVEX_EVENT_CALL("Internal_SetNativeEvent(System.IntPtr)"));

const char* const kTypeNames[] = {"MouseDown",   "MouseUp",     "MouseMove", "MouseDrag",       "KeyDown",
                                  "KeyUp",       "ScrollWheel", "Repaint",   "Layout",          "DragUpdated",
                                  "DragPerform", "Ignore",      "Used",      "ValidateCommand", "ExecuteCommand",
                                  "DragExited",  "ContextClick"};

const char* const kModifierNames[] = {"Shift", "Control", "Alt", "Command", "Numeric", "CapsLock", "FunctionKey"};

std::string ModifierText(int32_t modifiers)
{
    if (modifiers == 0)
        return "None";
    std::string text;
    for (int bit = 0; bit < 7; ++bit)
        if ((modifiers & (1 << bit)) != 0)
        {
            if (!text.empty())
                text += ", ";
            text += kModifierNames[bit];
        }
    const int32_t unknown = modifiers & ~0x7F;
    if (unknown != 0)
    {
        if (!text.empty())
            text += ", ";
        text += std::to_string(unknown);
    }
    return text;
}

bool IsKeyType(EventType t)
{
    return t == EventType::KeyDown || t == EventType::KeyUp;
}

bool IsMouseType(EventType t)
{
    return int32_t(t) >= 0 && int32_t(t) <= 3;
}
} // namespace

Ref<Event> Event::s_Current;
Ref<Event> Event::s_MasterEvent;

ScriptString EventTypeName(EventType type)
{
    const int32_t value = int32_t(type);
    if (value >= 0 && value < int32_t(sizeof(kTypeNames) / sizeof(kTypeNames[0])))
        return ScriptString(kTypeNames[value]);
    return ScriptString(std::to_string(value).c_str());
}

Event::Event()
{
    Init();
}

Event::~Event()
{
    try
    {
        Cleanup();
    }
    catch (...)
    {
    }
}

void Event::Init()
{
    gInit(this);
}

void Event::Cleanup()
{
    gCleanup(this);
}

const Ref<Event>& Event::get_current()
{
    return s_Current;
}

EventType Event::get_rawType() const
{
    return EventType(gGetRawType(this));
}

EventType Event::get_type() const
{
    return EventType(gGetType(this));
}

EventType Event::GetTypeForControl(int32_t controlID) const
{
    return EventType(gGetTypeForControl(this, controlID));
}

void Event::Internal_GetMousePosition(Vector2& value) const
{
    gGetMousePosition(this, value);
}

Vector2 Event::get_mousePosition() const
{
    Vector2 value;
    Internal_GetMousePosition(value);
    return value;
}

EventModifiers Event::get_modifiers() const
{
    return EventModifiers(gGetModifiers(this));
}

char16_t Event::get_character() const
{
    return gGetCharacter(this);
}

ScriptString Event::get_commandName() const
{
    return gGetCommandName(this);
}

int32_t Event::get_keyCode() const
{
    return gGetKeyCode(this);
}

void Event::Use()
{
    gUse(this);
}

bool Event::get_isKey() const
{
    return IsKeyType(get_type());
}

bool Event::get_isMouse() const
{
    return IsMouseType(get_type());
}

void Event::Internal_SetNativeEvent(void* ptr)
{
    gSetNativeEvent(ptr);
}

void Event::Internal_MakeMasterEventCurrent()
{
    if (!s_MasterEvent)
        s_MasterEvent = NewScriptObject<Event>();
    s_Current = s_MasterEvent;
    Internal_SetNativeEvent(s_MasterEvent->m_Ptr);
}

int32_t Event::GetHashCode() const
{
    int32_t hash = 1;
    const EventType type = get_type();
    if (IsKeyType(type))
        hash = int32_t(uint16_t(get_keyCode()));
    if (IsMouseType(type))
    {
        const Vector2 p = get_mousePosition();
        hash = FloatBitsHash(p.x) ^ (FloatBitsHash(p.y) << 2);
    }
    return int32_t(uint32_t(hash) * 37u) | int32_t(get_modifiers());
}

bool Event::Equals(const Ref<ScriptingObject>& other) const
{
    if (!other)
        return false;
    if (other.Get() == this)
        return true;
    if (other->GetScriptingClass() != GetScriptingClass())
        return false;
    const Event& e = static_cast<const Event&>(*other);
    const EventType type = get_type();
    if (type != e.get_type())
        return false;
    if ((int32_t(get_modifiers()) & ~32) != (int32_t(e.get_modifiers()) & ~32))
        return false;
    if (IsKeyType(type))
        return get_keyCode() == e.get_keyCode();
    if (IsMouseType(type))
    {
        const Vector2 a = get_mousePosition(), b = e.get_mousePosition();
        const float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy < kSqrEqualityTolerance;
    }
    return false;
}

namespace
{
// Enumeration values print as their member names; a code no member names as its number.
std::string KeyCodeText(int32_t code)
{
    const char* name = KeyCodeName(code);
    return name != nullptr ? std::string(name) : std::to_string(code);
}
} // namespace

ScriptString Event::ToString() const
{
    const EventType type = get_type();
    const std::string typeName(EventTypeName(type).View());
    std::string text;
    if (IsKeyType(type))
    {
        const char16_t character = get_character();
        text = "Event:" + typeName + "   Character:" +
               (character == 0 ? std::string("\\0") : std::to_string(int(character))) +
               "   Modifiers:" + ModifierText(int32_t(get_modifiers())) +
               "   KeyCode:" + KeyCodeText(get_keyCode());
    }
    else if (IsMouseType(type))
    {
        const Vector2 p = get_mousePosition();
        const float values[2] = {p.x, p.y};
        text = "Event: " + typeName + "   Position: " +
               std::string(FormatComponents("(", values, 2, "F1", ")").View()) +
               " Modifiers: " + ModifierText(int32_t(get_modifiers()));
    }
    else if (type == EventType::ValidateCommand || type == EventType::ExecuteCommand)
        text = "Event: " + typeName + "  \"" + std::string(get_commandName().View()) + "\"";
    else
        text = typeName;
    return ScriptString(text.c_str(), text.size());
}

} // namespace OrvexEngine

ORVEX_SCRIPT_ENUM(OrvexEngine::EventType, "OrvexEngine.dll", "OrvexEngine", "EventType")
ORVEX_SCRIPT_ENUM(OrvexEngine::EventModifiers, "OrvexEngine.dll", "OrvexEngine", "EventModifiers")

ORVEX_SCRIPT_CLASS(OrvexEngine::Event, "OrvexEngine.dll", "OrvexEngine", "Event", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_current);
    ORVEX_METHOD(get_rawType);
    ORVEX_METHOD(get_type);
    ORVEX_METHOD(GetTypeForControl);
    ORVEX_METHOD(get_mousePosition);
    ORVEX_METHOD(get_modifiers);
    ORVEX_METHOD(get_character);
    ORVEX_METHOD(get_commandName);
    ORVEX_METHOD(get_keyCode);
    ORVEX_METHOD(Use);
    ORVEX_METHOD(get_isKey);
    ORVEX_METHOD(get_isMouse);
    ORVEX_METHOD(Internal_MakeMasterEventCurrent);
    ORVEX_STATIC_FIELD(s_Current);
    ORVEX_STATIC_FIELD(s_MasterEvent);
}
