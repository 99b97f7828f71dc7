#include "Game/Menus/MainMenuButtons.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/MenuWidgetSettings.h"
#include "ScriptAPI/Application.h"

namespace Game
{
void ButtonMainMenuPlay::OnButtonUp()
{
    if (GameController::instance && GameController::instance->GetAskedForAnalytics())
        MenuController::MenuForwardButtonPressed = true;
}

void ButtonMainMenuFacebook::OnButtonUp()
{
    if (GameController::instance)
        GameController::instance->mainMenuJumper = ScriptString("");
    if (MenuWidgetSettings::socialPageAddress.empty())
    {
        DebugQRT::LogError(ScriptString("No social page address is set"));
        return;
    }
    OrvexEngine::Application::OpenURL(ScriptString(MenuWidgetSettings::socialPageAddress));
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::ButtonMainMenuFacebook;
using Game::ButtonMainMenuPlay;
ORVEX_SCRIPT_CLASS(ButtonMainMenuPlay, kGameImageName, "", "ButtonMainMenuPlay", Game::ButtonBase, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonMainMenuFacebook, kGameImageName, "", "ButtonMainMenuFacebook", Game::ButtonBase,
                   kTypeAttributePublic) {}
