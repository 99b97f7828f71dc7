#pragma once
// A script component as the immediate-mode GUI's manager sees it: its OnGUI, its layout flag
// and its control-ID list. Made on the first enable of a component that has OnGUI.
#include "Runtime/IMGUI/GUIManager.h"

class MonoBehaviour;

class MonoBehaviourGUIScript final : public GUIScript
{
public:
    explicit MonoBehaviourGUIScript(MonoBehaviour& owner) : m_Owner(owner) {}
    bool CallOnGUI(int layoutMode, int skin) override;
    bool UsesGUILayout() const override;
    ObjectGUIState& GetObjectGUIState() override { return m_State; }

private:
    MonoBehaviour& m_Owner;
    ObjectGUIState m_State;
};
