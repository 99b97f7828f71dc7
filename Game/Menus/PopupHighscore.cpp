#include "Game/Menus/PopupHighscore.h"
#include "Game/Input/InputController.h"
#include "Game/Menus/MenuWidgetsNeighbours.h"

namespace Game
{
namespace
{
void Invert(const Ref<OrvexEngine::GameObject>& tab)
{
    if (tab)
        tab->SetActive(!tab->get_activeSelf());
}
void Show(const Ref<OrvexEngine::GameObject>& button)
{
    if (button)
        button->SetActive(true);
}
} // namespace

void PopupHighscore::Start()
{
    if (SocialGamingLink::current != nullptr && SocialGamingLink::current->LoggedIn())
    {
        Show(onlineButton_h);
        Show(onlineButton_a);
    }
    PopupBase2::Start();
}

void PopupHighscore::Update()
{
    if (!get_isVisible())
        return;
    if (InputController::get_ControlLeftWasReleased() || InputController::get_ControlRightWasReleased())
        SwitchTabs();
}

void PopupHighscore::SwitchTabs()
{
    Invert(tab_highscore);
    Invert(tab_achievements);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::PopupHighscore;
ORVEX_SCRIPT_CLASS(PopupHighscore, kGameImageName, "", "PopupHighscore", Game::PopupBase2, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(SwitchTabs);
    ORVEX_FIELD(tab_highscore);
    ORVEX_FIELD(tab_achievements);
    ORVEX_FIELD(onlineButton_h);
    ORVEX_FIELD(onlineButton_a);
}
