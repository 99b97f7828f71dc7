#pragma once
// The enabled GUI elements, by instance ID, with the additions and removals queued since the
// last draw. It lives from the GUI layer class's initialisation to its clean-up.
#include <cstddef>
#include <set>
#include <vector>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class GUIElementRegistry
{
public:
    void QueueAdd(InstanceID id) { m_Pending.push_back({true, id}); }
    void QueueRemove(InstanceID id) { m_Pending.push_back({false, id}); }
    // In queued order: adding a present ID or removing an absent one does nothing.
    void ApplyPending();
    const std::set<InstanceID>& GetElements() const { return m_Elements; }
    size_t GetPendingCount() const { return m_Pending.size(); }

private:
    struct Change
    {
        bool add;
        InstanceID id;
    };
    std::set<InstanceID> m_Elements;
    std::vector<Change> m_Pending;
};

// Null before the GUI layer class is initialised and after its clean-up.
GUIElementRegistry* GetGUIElementRegistry();
void CreateGUIElementRegistry();
void DestroyGUIElementRegistry();
