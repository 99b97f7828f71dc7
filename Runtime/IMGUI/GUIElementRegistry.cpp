#include "Runtime/IMGUI/GUIElementRegistry.h"

namespace
{
GUIElementRegistry* gRegistry = nullptr;
}

void GUIElementRegistry::ApplyPending()
{
    for (const Change& change : m_Pending)
    {
        if (change.add)
            m_Elements.insert(change.id);
        else
            m_Elements.erase(change.id);
    }
    m_Pending.clear();
}

GUIElementRegistry* GetGUIElementRegistry()
{
    return gRegistry;
}

void CreateGUIElementRegistry()
{
    if (gRegistry == nullptr)
        gRegistry = new GUIElementRegistry();
}

void DestroyGUIElementRegistry()
{
    delete gRegistry;
    gRegistry = nullptr;
}
