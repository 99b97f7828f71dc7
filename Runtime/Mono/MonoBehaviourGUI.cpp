#include "Runtime/Mono/MonoBehaviourGUI.h"
#include "Runtime/Mono/MonoBehaviour.h"

bool MonoBehaviourGUIScript::CallOnGUI(int layoutMode, int skin)
{
    return m_Owner.DoGUI(layoutMode, skin);
}

bool MonoBehaviourGUIScript::UsesGUILayout() const
{
    return m_Owner.GetUseGUILayout();
}
