#include "Runtime/Scripting/Bindings/GUIEventNatives.h"
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "ScriptAPI/IMGUI/Event.h"

namespace
{
using OrvexEngine::Event;

// The records made for live Events: Internal_SetNativeEvent accepts nothing else, so a stray
// pointer from a script can never become the GUI's current event.
std::unordered_set<const GUIEvent*>& LiveRecords()
{
    static std::unordered_set<const GUIEvent*> records;
    return records;
}

GUIEvent& RecordOf(const Event* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("GetRef");
    return *self->m_Ptr;
}

ImmediateGUIState& State()
{
    ImmediateGUIState* state = GetImmediateGUIStatePtr();
    if (state == nullptr)
        throw NullReferenceException("");
    return *state;
}

void EventInit(Event* self)
{
    if (self == nullptr)
        RaiseNullReferenceException("GetRef");
    void* memory = ORVEX_MALLOC_ALIGNED(kMemEditorGui, sizeof(GUIEvent), 16);
    if (memory == nullptr)
        throw InvalidOperationException("Out of memory for a GUI event.");
    self->m_Ptr = new (memory) GUIEvent();
    LiveRecords().insert(self->m_Ptr);
}

// Clears m_Ptr, so a second clean-up frees nothing.
void EventCleanup(Event* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    GUIEvent* record = self->m_Ptr;
    self->m_Ptr = nullptr;
    LiveRecords().erase(record);
    if (ImmediateGUIState* state = GetImmediateGUIStatePtr(); state != nullptr && state->m_CurrentEvent == record)
    {
        // The GUI must not keep a freed record as its current event: it gets one of its own.
        state->m_CurrentEvent = new GUIEvent(*record);
        state->m_OwnsCurrentEvent = true;
    }
    record->~GUIEvent();
    FreeWithLabel(record, kMemEditorGui);
}

int32_t GetRawType(const Event* self)
{
    return RecordOf(self).type;
}

int32_t GetType(const Event* self)
{
    const GUIEvent& record = RecordOf(self);
    return GetEventType(State(), record);
}

int32_t GetTypeForControl(const Event* self, int32_t controlID)
{
    const GUIEvent& record = RecordOf(self);
    return GetEventTypeForControl(State(), record, controlID);
}

void GetMousePosition(const Event* self, OrvexEngine::Vector2& value)
{
    const GUIEvent& record = RecordOf(self);
    value = OrvexEngine::Vector2(record.mousePosition.x, record.mousePosition.y);
}

int32_t GetModifiers(const Event* self)
{
    return RecordOf(self).modifiers;
}

char16_t GetCharacter(const Event* self)
{
    return char16_t(RecordOf(self).character);
}

ScriptString GetCommandName(const Event* self)
{
    const GUIEvent& record = RecordOf(self);
    return record.commandName != nullptr ? ScriptString(record.commandName) : ScriptString::Empty();
}

int32_t GetKeyCode(const Event* self)
{
    return RecordOf(self).keyCode;
}

void Use(Event* self)
{
    RecordOf(self).type = GUIEvent::Used;
}

// Only the record of a live Event may become current; anything else changes nothing.
void SetNativeEvent(void* pointer)
{
    GUIEvent* record = static_cast<GUIEvent*>(pointer);
    if (record == nullptr || LiveRecords().count(record) == 0)
        throw ArgumentException("The pointer is not the native record of a live Event.");
    SetEvent(State(), record);
}

void MakeMasterEventCurrent()
{
    Event::Internal_MakeMasterEventCurrent();
}

// The script side's events hold records these natives made: they go while the natives and
// their tables still stand, not among the static destructors at exit, where the call table
// may already be gone.
void ReleaseScriptEvents(void*)
{
    Event::s_Current = Ref<Event>();
    Event::s_MasterEvent = Ref<Event>();
}
} // namespace

void RegisterGUIEventNatives()
{
    RegisterInternalCall("OrvexEngine.Event::Init", &EventInit);
    RegisterInternalCall("OrvexEngine.Event::Cleanup", &EventCleanup);
    RegisterInternalCall("OrvexEngine.Event::get_rawType", &GetRawType);
    RegisterInternalCall("OrvexEngine.Event::get_type", &GetType);
    RegisterInternalCall("OrvexEngine.Event::GetTypeForControl", &GetTypeForControl);
    RegisterInternalCall("OrvexEngine.Event::Internal_GetMousePosition", &GetMousePosition);
    RegisterInternalCall("OrvexEngine.Event::get_modifiers", &GetModifiers);
    RegisterInternalCall("OrvexEngine.Event::get_character", &GetCharacter);
    RegisterInternalCall("OrvexEngine.Event::get_commandName", &GetCommandName);
    RegisterInternalCall("OrvexEngine.Event::get_keyCode", &GetKeyCode);
    RegisterInternalCall("OrvexEngine.Event::Use", &Use);
    RegisterInternalCall("OrvexEngine.Event::Internal_SetNativeEvent", &SetNativeEvent);
    // The manager makes the script master event current before every dispatch.
    GUIBehaviourManager::SetMakeMasterEventCurrent(&MakeMasterEventCurrent);
    static bool registeredRelease = false;
    if (!registeredRelease)
    {
        registeredRelease = true;
        RegisterStaticInitCleanup(nullptr, ReleaseScriptEvents, 0, nullptr);
    }
}
