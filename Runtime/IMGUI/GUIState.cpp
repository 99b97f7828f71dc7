#include "Runtime/IMGUI/GUIState.h"
#include <cstring>
#include <map>
#include <new>
#include <string>
#include "Runtime/Core/Misc/GUIEvent.h"

struct GUINamedControls
{
    std::map<std::string, int> byName;
};

namespace
{
ImmediateGUIState* gState = nullptr;

bool IsMouseType(int type)
{
    return type >= GUIEvent::MouseDown && type <= GUIEvent::MouseDrag;
}

void FreeTooltip(UTF16String*& tooltip)
{
    delete tooltip;
    tooltip = nullptr;
}

void ReplaceTooltip(UTF16String*& slot, const UTF16String& tooltip)
{
    FreeTooltip(slot);
    slot = new (std::nothrow) UTF16String(tooltip);
}

void BindName(GUIKeyboardState& keyboard, const char* name, int controlID)
{
    if (keyboard.namedControls == nullptr)
        keyboard.namedControls = new GUINamedControls;
    std::map<std::string, int>& names = keyboard.namedControls->byName;
    for (auto it = names.begin(); it != names.end();)
        it = it->second == controlID ? names.erase(it) : std::next(it);
    names[name] = controlID;
}

void TabBookkeeping(ObjectGUIState& object, int id, int keyboardControl)
{
    if (object.searchState == 2)
    {
        object.nextKeyboardControl = id;
        object.searchState = 3;
    }
    else if (object.searchState == 1)
    {
        if (object.firstKeyboardControl == -1)
            object.firstKeyboardControl = id;
        if (id == keyboardControl)
        {
            object.searchState = 2;
            object.hasFocusedControl = true;
        }
        else
            object.previousKeyboardControl = id;
    }
    object.lastKeyboardControl = id;
}
} // namespace

GUIKeyboardState::~GUIKeyboardState()
{
    delete namedControls;
}

void GUIKeyboardState::SwapWith(GUIKeyboardState& other)
{
    std::swap(keyboardControl, other.keyboardControl);
    std::swap(namedControls, other.namedControls);
}

void ObjectGUIState::ResetForCallback()
{
    searchState = 1;
    firstKeyboardControl = lastKeyboardControl = previousKeyboardControl = nextKeyboardControl = -1;
    hasFocusedControl = false;
    searchPosition = 0;
}

ImmediateGUIState::ImmediateGUIState()
{
    gState = this;
}

ImmediateGUIState::~ImmediateGUIState()
{
    delete[] m_OnGUIState.nextControlName;
    FreeTooltip(m_OnGUIState.mouseTooltip);
    FreeTooltip(m_OnGUIState.keyboardTooltip);
    if (m_OwnsCurrentEvent)
        delete m_CurrentEvent;
    if (gState == this)
        gState = nullptr;
}

int ImmediateGUIState::GetNamedControl(const char* name) const
{
    if (name == nullptr || m_Keyboard.namedControls == nullptr)
        return 0;
    const auto& names = m_Keyboard.namedControls->byName;
    auto it = names.find(name);
    return it != names.end() ? it->second : 0;
}

const char* ImmediateGUIState::GetNameOfControl(int controlID) const
{
    if (m_Keyboard.namedControls == nullptr)
        return nullptr;
    for (const auto& entry : m_Keyboard.namedControls->byName)
        if (entry.second == controlID)
            return entry.first.c_str();
    return nullptr;
}

void ImmediateGUIState::SetNextControlName(const char* name)
{
    delete[] m_OnGUIState.nextControlName;
    m_OnGUIState.nextControlName = nullptr;
    if (name == nullptr)
        return;
    const size_t length = std::strlen(name);
    m_OnGUIState.nextControlName = new (std::nothrow) char[length + 1];
    if (m_OnGUIState.nextControlName != nullptr)
        std::memcpy(m_OnGUIState.nextControlName, name, length + 1);
}

void ImmediateGUIState::SetMouseTooltip(const UTF16String& tooltip)
{
    ReplaceTooltip(m_OnGUIState.mouseTooltip, tooltip);
}

void ImmediateGUIState::SetKeyboardTooltip(const UTF16String& tooltip)
{
    ReplaceTooltip(m_OnGUIState.keyboardTooltip, tooltip);
}

ImmediateGUIState& GetImmediateGUIState()
{
    return *gState;
}

ImmediateGUIState* GetImmediateGUIStatePtr()
{
    return gState;
}

int BeginOnGUI(ImmediateGUIState& state, ObjectGUIState& objectState)
{
    state.m_ObjectGUIState = &objectState;
    GUIOnGUIState& s = state.m_OnGUIState;
    s.color = s.backgroundColor = s.contentColor = ColorRGBAf(1, 1, 1, 1);
    s.enabled = 1;
    s.changed = 0;
    s.depth = 1;
    objectState.ResetForCallback();
    return ++state.m_OnGUIDepth;
}

void EndOnGUI(ImmediateGUIState& state)
{
    delete[] state.m_OnGUIState.nextControlName;
    state.m_OnGUIState.nextControlName = nullptr;
    FreeTooltip(state.m_OnGUIState.mouseTooltip);
    FreeTooltip(state.m_OnGUIState.keyboardTooltip);
    state.m_ObjectGUIState = nullptr;
    --state.m_OnGUIDepth;
}

void SetEvent(ImmediateGUIState& state, GUIEvent* event)
{
    if (state.m_CurrentEvent == event)
        return;
    if (state.m_OwnsCurrentEvent)
        delete state.m_CurrentEvent;
    state.m_OwnsCurrentEvent = false;
    state.m_CurrentEvent = event;
}

static int GetControlIDImpl(ImmediateGUIState& state, int hint, FocusType focus, const Rectf* rect)
{
    EternalGUIState& eternal = *state.m_EternalGUIState;
    ObjectGUIState* object = state.m_ObjectGUIState;
    if (object == nullptr)
        return eternal.nextUniqueID++;
    const bool isKeyboard = focus == kFocusKeyboard || focus > kFocusPassive;
    const GUIEvent& event = *state.m_CurrentEvent;
    if (event.type == GUIEvent::Used)
        return -1;

    int id = 0;
    size_t matched = object->ids.size();
    for (size_t i = object->searchPosition; i < object->ids.size(); ++i)
        if (object->ids[i].hint == hint)
        {
            matched = i;
            break;
        }
    if (matched < object->ids.size() && object->ids[matched].controlID != 0)
    {
        object->searchPosition = matched + 1;
        id = object->ids[matched].controlID;
    }
    else
    {
        id = eternal.nextUniqueID++;
        object->ids.push_back(ObjectGUIState::ControlID{hint, id, isKeyboard, Rectf(-1, -1, -1, -1)});
        matched = object->ids.size() - 1;
        object->searchPosition = object->ids.size();
    }

    if (event.type == GUIEvent::KeyDown && state.IsEnabled() && isKeyboard)
        TabBookkeeping(*object, id, state.m_Keyboard.keyboardControl);
    if (rect != nullptr && event.type != GUIEvent::Layout && isKeyboard && matched < object->ids.size())
        object->ids[matched].rect = *rect;
    if (focus != kFocusPassive && state.m_OnGUIState.nextControlName != nullptr)
    {
        BindName(state.m_Keyboard, state.m_OnGUIState.nextControlName, id);
        delete[] state.m_OnGUIState.nextControlName;
        state.m_OnGUIState.nextControlName = nullptr;
    }
    return id;
}

int GetControlID(ImmediateGUIState& state, int hint, FocusType focus)
{
    return GetControlIDImpl(state, hint, focus, nullptr);
}

int GetControlID(ImmediateGUIState& state, int hint, FocusType focus, const Rectf& rect)
{
    return GetControlIDImpl(state, hint, focus, &rect);
}

int GetEventType(const ImmediateGUIState& state, const GUIEvent& event)
{
    const int type = event.type;
    if (state.IsEnabled())
    {
        const bool mouseGated = type == GUIEvent::MouseDown || type == GUIEvent::MouseUp ||
                                type == GUIEvent::DragUpdated || type == GUIEvent::DragPerform ||
                                type == GUIEvent::ContextClick;
        if (mouseGated && !state.m_CanvasGUIState.IsMouseInsideVisibleRect())
            return GUIEvent::Ignore;
        return type;
    }
    if (type == GUIEvent::Repaint || type == GUIEvent::Layout || type == GUIEvent::Used)
        return type;
    return GUIEvent::Ignore;
}

int GetEventTypeForControl(const ImmediateGUIState& state, const GUIEvent& event, int controlID)
{
    const int hot = state.GetHotControl();
    if (hot == 0)
        return GetEventType(state, event);
    const int type = event.type;
    const bool inside = state.m_CanvasGUIState.IsMouseInsideVisibleRect();
    if (IsMouseType(type))
        return state.IsEnabled() && (inside || hot == controlID) ? type : int(GUIEvent::Ignore);
    if (type == GUIEvent::KeyDown || type == GUIEvent::KeyUp || type == GUIEvent::ScrollWheel)
        return state.IsEnabled() && (inside || hot == controlID || state.GetKeyboardControl() == controlID)
                   ? type
                   : int(GUIEvent::Ignore);
    return type;
}

int GetNextKeyboardControl(ObjectGUIState* const* candidates, size_t count, int direction)
{
    if (count == 0)
        return 0;
    size_t focused = count;
    for (size_t i = 0; i < count; ++i)
        if (candidates[i]->hasFocusedControl)
        {
            focused = i;
            break;
        }
    if (direction > 0)
    {
        if (focused < count && candidates[focused]->nextKeyboardControl != -1)
            return candidates[focused]->nextKeyboardControl;
        const size_t start = focused < count ? (focused + 1) % count : 0;
        for (size_t n = 0; n < count; ++n)
        {
            const ObjectGUIState* c = candidates[(start + n) % count];
            if (c->firstKeyboardControl != -1)
                return c->firstKeyboardControl;
        }
        return 0;
    }
    if (focused < count && candidates[focused]->previousKeyboardControl != -1)
        return candidates[focused]->previousKeyboardControl;
    const size_t start = focused < count ? (focused + count - 1) % count : count - 1;
    for (size_t n = 0; n < count; ++n)
    {
        const ObjectGUIState* c = candidates[(start + count - n) % count];
        if (c->lastKeyboardControl != -1)
            return c->lastKeyboardControl;
    }
    return 0;
}
