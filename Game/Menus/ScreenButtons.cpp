#include "Game/Menus/ScreenButtons.h"
#include "Game/Menus/IngameMenuController.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/PopupBase2.h"

namespace Game
{
void ButtonBack::OnButtonUp()
{
    MenuController::MenuBackButtonPressed = true;
}

void ButtonChapterSelectionPlay::OnButtonUp()
{
    MenuController::MenuForwardButtonPressed = true;
}

void ButtonOpenOptionMenu::OnButtonUp()
{
    if (MenuControllerParent::currentMenuController)
        MenuControllerParent::currentMenuController->ShowPopup(MenuPopup::OPTIONSTOUCH, true);
}

void ButtonClosePopup2::OnButtonUp()
{
    if (myPopup)
        myPopup->Hide();
    if (MenuControllerParent::currentMenuController)
        MenuControllerParent::currentMenuController->CloseLastPopup(true);
}

void ButtonAchievementAccept::OnButtonUp()
{
    if (MenuController::instance)
        MenuController::SetMenuState(MenuState::MAIN, false);
    if (IngameMenuController::instance)
        IngameMenuController::SetMenuState(IngameMenuController::instance->GetLastMenu());
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

using Game::ButtonAchievementAccept;
using Game::ButtonBack;
using Game::ButtonChapterSelectionPlay;
using Game::ButtonClosePopup;
using Game::ButtonClosePopup2;
using Game::ButtonCloseOptionMenu;
using Game::ButtonHighscoreAccept;
using Game::ButtonOpenOptionMenu;
ORVEX_SCRIPT_CLASS(ButtonBack, kGameImageName, "", "ButtonBack", Game::ButtonBase, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonChapterSelectionPlay, kGameImageName, "", "ButtonChapterSelectionPlay", Game::ButtonBase,
                   kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonOpenOptionMenu, kGameImageName, "", "ButtonOpenOptionMenu", Game::ButtonBase, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonClosePopup2, kGameImageName, "", "ButtonClosePopup2", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_FIELD(myPopup);
}
ORVEX_SCRIPT_CLASS(ButtonClosePopup, kGameImageName, "", "ButtonClosePopup", Game::ButtonClosePopup2, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonCloseOptionMenu, kGameImageName, "", "ButtonCloseOptionMenu", Game::ButtonClosePopup2,
                   kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonHighscoreAccept, kGameImageName, "", "ButtonHighscoreAccept", Game::ButtonClosePopup2,
                   kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonAchievementAccept, kGameImageName, "", "ButtonAchievementAccept", Game::ButtonBase,
                   kTypeAttributePublic) {}
