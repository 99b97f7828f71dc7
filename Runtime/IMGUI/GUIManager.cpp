#include "Runtime/IMGUI/GUIManager.h"
#include <algorithm>
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/TimeManager.h"

namespace
{
GUIBehaviourManager* gManager = nullptr;
EternalGUIState* gEternal = nullptr;
GUIEventManager* gEventManager = nullptr;

int TabDirection(const GUIEvent& event)
{
    if (event.type != GUIEvent::KeyDown || (event.character != 9 && event.character != 25))
        return 0;
    return (event.modifiers & GUIEvent::Shift) != 0 ? -1 : 1;
}

float RealTimeSinceStartup()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? float(time->GetRealtimeSinceStartup()) : 0.0f;
}
} // namespace

GUIScript::~GUIScript()
{
    if (m_Linked && gManager != nullptr)
        gManager->RemoveGUIScript(*this);
}

void (*GUIBehaviourManager::s_MakeMasterEventCurrent)() = nullptr;

GUIBehaviourManager::GUIBehaviourManager() = default;

GUIBehaviourManager::~GUIBehaviourManager()
{
    while (m_First != nullptr)
        RemoveGUIScript(*m_First);
}

void GUIBehaviourManager::AddGUIScript(GUIScript& script)
{
    if (script.m_Linked)
        RemoveGUIScript(script);
    script.m_Previous = m_Last;
    script.m_Next = nullptr;
    if (m_Last != nullptr)
        m_Last->m_Next = &script;
    else
        m_First = &script;
    m_Last = &script;
    script.m_Linked = true;
    ++m_Count;
}

void GUIBehaviourManager::RemoveGUIScript(GUIScript& script)
{
    ForgetInWalks(script);
    if (!script.m_Linked)
        return;
    if (script.m_Previous != nullptr)
        script.m_Previous->m_Next = script.m_Next;
    else
        m_First = script.m_Next;
    if (script.m_Next != nullptr)
        script.m_Next->m_Previous = script.m_Previous;
    else
        m_Last = script.m_Previous;
    script.m_Previous = script.m_Next = nullptr;
    script.m_Linked = false;
    --m_Count;
}

void GUIBehaviourManager::ForgetInWalks(GUIScript& script)
{
    for (WalkEntry& entry : m_WalkCopy)
        if (entry.script == &script)
            entry.script = nullptr;
    for (DepthEntry& entry : m_DepthList)
        if (entry.script == &script)
            entry.script = nullptr;
}

void GUIBehaviourManager::DoGUIEvents()
{
    GUIEventManager& queue = GetGUIEventManager();
    const size_t count = queue.GetCount();
    if (count > 0)
        m_LastInputEvent.CopyFrom(queue.GetEvent(count - 1));
    for (size_t i = 0; i < count && i < queue.GetCount(); ++i)
    {
        GUIEvent event(queue.GetEvent(i));
        if (event.type == GUIEvent::MouseMove)
            continue;
        if (event.type == GUIEvent::MouseDown || event.type == GUIEvent::MouseUp || event.type == GUIEvent::KeyDown)
            m_LastInputEventTime = RealTimeSinceStartup();
        DoGUI(event, true);
    }
}

void GUIBehaviourManager::RepaintGUI()
{
    GUIEvent event(m_LastInputEvent);
    event.type = GUIEvent::Repaint;
    DoGUI(event, false);
}

void GUIBehaviourManager::DoGUI(GUIEvent& callerEvent, bool input)
{
    ImmediateGUIState& state = GetImmediateGUIState();
    if (s_MakeMasterEventCurrent != nullptr)
        s_MakeMasterEventCurrent();
    GUIEvent& event = state.GetCurrentEvent();
    event.CopyFrom(callerEvent);
    m_KeyboardState.SwapWith(state.m_Keyboard);

    if (m_First == nullptr)
    {
        m_KeyboardState.SwapWith(state.m_Keyboard);
        m_MouseUsed = false;
        return;
    }
    if (ScreenManager* screen = GetScreenManagerPtr(); screen != nullptr && screen->CursorLocked())
        event.mousePosition = Vector2f(-10000, -10000);

    const int typeOnEntry = event.type;
    const int tab = TabDirection(event);

    // A private copy: callbacks may enable, disable or destroy behaviours meanwhile.
    m_WalkCopy.clear();
    m_DepthList.clear();
    for (GUIScript* s = m_First; s != nullptr; s = s->m_Next)
        m_WalkCopy.push_back(WalkEntry{s, s->UsesGUILayout()});
    bool used = false;
    bool anyLayout = false;
    for (size_t i = 0; i < m_WalkCopy.size(); ++i)
    {
        GUIScript* script = m_WalkCopy[i].script;
        if (script == nullptr)
            continue;
        if (m_WalkCopy[i].layout)
            anyLayout = true;
        else if (!used)
            used = script->CallOnGUI(kGUINoLayout, 0);
    }

    if (anyLayout)
    {
        event.type = GUIEvent::Layout;
        for (size_t i = 0; i < m_WalkCopy.size(); ++i)
        {
            if (m_WalkCopy[i].script == nullptr || !m_WalkCopy[i].layout)
                continue;
            m_WalkCopy[i].script->CallOnGUI(kGUIUseLayout, 0);
            if (GUIScript* script = m_WalkCopy[i].script)
                m_DepthList.push_back(DepthEntry{state.m_OnGUIState.depth, script});
        }
        std::stable_sort(m_DepthList.begin(), m_DepthList.end(),
                         [](const DepthEntry& a, const DepthEntry& b) { return a.depth < b.depth; });
        event.type = typeOnEntry;
    }
    m_WalkCopy.clear();

    if (input)
    {
        state.m_MouseUsed = m_MouseUsed ? 1 : 0;
        for (size_t i = 0; i < m_DepthList.size() && !used; ++i)
            if (GUIScript* script = m_DepthList[i].script)
                used = script->CallOnGUI(kGUIUseLayout, 0);
        if (typeOnEntry == GUIEvent::MouseDown && !used && event.type != GUIEvent::Used)
            state.m_Keyboard.keyboardControl = 0;
        if ((typeOnEntry == GUIEvent::MouseDown || typeOnEntry == GUIEvent::MouseUp) &&
            (used || event.type == GUIEvent::Used))
            state.m_MouseUsed = 1;
    }
    else
    {
        state.m_MouseUsed = 0;
        m_MouseUsed = false;
        for (size_t i = m_DepthList.size(); i-- > 0;)
            if (GUIScript* script = m_DepthList[i].script)
                script->CallOnGUI(kGUIUseLayout, 0);
    }

    if (tab != 0 && !used && event.type != GUIEvent::Used && !m_DepthList.empty())
    {
        dynamic_array<ObjectGUIState*> candidates(kMemEditorGui);
        for (const DepthEntry& entry : m_DepthList)
            if (entry.script != nullptr)
                candidates.push_back(&entry.script->GetObjectGUIState());
        state.m_Keyboard.keyboardControl = GetNextKeyboardControl(candidates.data(), candidates.size(), tab);
    }
    m_DepthList.clear();

    m_KeyboardState.SwapWith(state.m_Keyboard);
    m_MouseUsed = state.m_MouseUsed != 0;
    callerEvent.type = event.type;
}

void GUIEventManager::QueueEvent(const GUIEvent& event)
{
    if (event.type == GUIEvent::Ignore || event.type == GUIEvent::ContextClick)
        return;
    m_Queue.push_back(event);
}

void GUIEventManager::Clear()
{
    m_Queue.clear();
}

void InitGUIManager()
{
    if (gManager != nullptr)
        return;
    gManager = new GUIBehaviourManager;
    gEternal = new EternalGUIState;
    ImmediateGUIState* state = new ImmediateGUIState;
    state->m_EternalGUIState = gEternal;
    state->m_CurrentEvent = new GUIEvent;
    state->m_OwnsCurrentEvent = true;
    if (gEventManager == nullptr)
        gEventManager = new GUIEventManager;
}

void CleanupGUIManager()
{
    delete GetImmediateGUIStatePtr();
    delete gEternal;
    gEternal = nullptr;
    delete gManager;
    gManager = nullptr;
    delete gEventManager;
    gEventManager = nullptr;
}

GUIBehaviourManager& GetGUIBehaviourManager()
{
    return *gManager;
}

GUIBehaviourManager* GetGUIBehaviourManagerPtr()
{
    return gManager;
}

GUIEventManager& GetGUIEventManager()
{
    if (gEventManager == nullptr)
        gEventManager = new GUIEventManager;
    return *gEventManager;
}
