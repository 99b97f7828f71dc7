#include "Game/Menus/TabScript.h"

namespace Game
{
namespace
{
void SwitchAll(const ScriptArray<Ref<OrvexEngine::GameObject>>& tabs, bool on)
{
    const int32_t count = tabs.IsNull() ? 0 : tabs.Length();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<OrvexEngine::GameObject> tab = tabs.Get(i);
        if (tab && tab->get_activeSelf() != on)
            tab->SetActive(on);
    }
}
} // namespace

void TabScript::OnMouseUpAsButton()
{
    SwitchAll(tabsToActivate, true);
    SwitchAll(tabsToDeactivate, false);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::TabScript;
ORVEX_SCRIPT_CLASS(TabScript, kGameImageName, "", "TabScript", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(OnMouseUpAsButton);
    ORVEX_FIELD(tabsToActivate);
    ORVEX_FIELD(tabsToDeactivate);
}
