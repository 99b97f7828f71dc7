#pragma once
// The immediate-mode GUI's manager: the behaviours that have OnGUI, the queue of input
// events, and the per-frame dispatch (a layout and an event pass per input event, a layout
// and a repaint pass per rendered frame). Main thread only.
#include <cstddef>
#include <deque>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/IMGUI/GUIState.h"

enum GUILayoutMode
{
    kGUINoLayout = 0,
    kGUIUseLayout = 1,
};

// One behaviour with OnGUI, as the manager sees it; the script host implements it for script
// components. The manager never owns one; a script unlinks itself before it goes away.
class GUIScript
{
public:
    GUIScript() = default;
    virtual ~GUIScript();
    GUIScript(const GUIScript&) = delete;
    GUIScript& operator=(const GUIScript&) = delete;

    // Runs the callback for the current event; true when it used the event.
    virtual bool CallOnGUI(int layoutMode, int skin) = 0;
    virtual bool UsesGUILayout() const = 0;
    virtual ObjectGUIState& GetObjectGUIState() = 0;

    bool IsLinked() const { return m_Linked; }

private:
    friend class GUIBehaviourManager;
    GUIScript* m_Previous = nullptr;
    GUIScript* m_Next = nullptr;
    bool m_Linked = false;
};

class GUIBehaviourManager
{
public:
    GUIBehaviourManager();
    ~GUIBehaviourManager();
    GUIBehaviourManager(const GUIBehaviourManager&) = delete;
    GUIBehaviourManager& operator=(const GUIBehaviourManager&) = delete;

    // Links at the end, first unlinking it from where it was.
    void AddGUIScript(GUIScript& script);
    void RemoveGUIScript(GUIScript& script);
    size_t GetGUIScriptCount() const { return m_Count; }

    void DoGUIEvents();
    void RepaintGUI();
    // One dispatch; on return event.type is the type after it (Used when consumed).
    void DoGUI(GUIEvent& event, bool input);

    bool GetMouseUsed() const { return m_MouseUsed; }
    float GetLastInputEventTime() const { return m_LastInputEventTime; }
    const GUIEvent& GetLastInputEvent() const { return m_LastInputEvent; }
    GUIKeyboardState& GetSavedKeyboardState() { return m_KeyboardState; }

    // The script API's Event.Internal_MakeMasterEventCurrent, run first in every dispatch;
    // installed by the script bindings, for every manager.
    static void SetMakeMasterEventCurrent(void (*call)()) { s_MakeMasterEventCurrent = call; }

private:
    struct DepthEntry
    {
        int depth;
        GUIScript* script;
    };
    struct WalkEntry
    {
        GUIScript* script;
        bool layout;
    };
    void ForgetInWalks(GUIScript& script);

    GUIScript* m_First = nullptr;
    GUIScript* m_Last = nullptr;
    size_t m_Count = 0;
    bool m_MouseUsed = false;
    float m_LastInputEventTime = 0.0f;
    GUIEvent m_LastInputEvent;
    GUIKeyboardState m_KeyboardState;
    static void (*s_MakeMasterEventCurrent)();
    // Reused for every dispatch; a script that leaves during a walk is nulled in both.
    dynamic_array<WalkEntry> m_WalkCopy{kMemEditorGui};
    dynamic_array<DepthEntry> m_DepthList{kMemEditorGui};
};

// The queue of input events for the GUI; Ignore and ContextClick events are never queued.
class GUIEventManager
{
public:
    GUIEventManager() = default;
    GUIEventManager(const GUIEventManager&) = delete;
    GUIEventManager& operator=(const GUIEventManager&) = delete;

    void QueueEvent(const GUIEvent& event);
    void Clear();
    size_t GetCount() const { return m_Queue.size(); }
    const GUIEvent& GetEvent(size_t index) const { return m_Queue[index]; }

private:
    std::deque<GUIEvent> m_Queue;
};

// Engine start-up and shutdown.
void InitGUIManager();
void CleanupGUIManager();
GUIBehaviourManager& GetGUIBehaviourManager();
GUIBehaviourManager* GetGUIBehaviourManagerPtr();
GUIEventManager& GetGUIEventManager();
