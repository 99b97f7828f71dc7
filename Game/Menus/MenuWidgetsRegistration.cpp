#include "Game/Menus/MenuWidgetsRegistration.h"
#include "Game/Menus/ButtonLocalHighscore.h"
#include "Game/Menus/DebugButtons.h"
#include "Game/Menus/DebugLanguageSelection.h"
#include "Game/Menus/MainMenuBackgroundScale.h"
#include "Game/Menus/MainMenuButtons.h"
#include "Game/Menus/OnlineButtons.h"
#include "Game/Menus/OnlineIndicatorScript.h"
#include "Game/Menus/PlayerInMenu.h"
#include "Game/Menus/PopupHighscore.h"
#include "Game/Menus/Scrollbar.h"
#include "Game/Menus/SocialButton.h"
#include "Game/Menus/SocialCube.h"
#include "Game/Menus/SocialCubeItem.h"
#include "Game/Menus/SocialCubePopup.h"
#include "Game/Menus/TabScript.h"

void RegisterMenuWidgetClasses()
{
    Game::PopupHighscore::StaticClass();
    Game::MainMenuBackgroundScale::StaticClass();
    Game::Scrollbar::StaticClass();
    Game::TabScript::StaticClass();
    Game::PlayerInMenu::StaticClass();
    Game::PlayerInSnapView::StaticClass();
    Game::ButtonMainMenuPlay::StaticClass();
    Game::ButtonMainMenuFacebook::StaticClass();
    Game::OnlineButtons_Highscore_ACH::StaticClass();
    Game::ButtonLocalHighscore::StaticClass();
    Game::ButtonSocialOnline::StaticClass();
    Game::ButtonSocialOnlineAchievements::StaticClass();
    Game::ButtonSocialOnlineHighscore::StaticClass();
    Game::OnlineIndicatorScript::StaticClass();
    Game::SocialCubeItem::StaticClass();
    Game::SocialCube::StaticClass();
    Game::SocialButton::StaticClass();
    Game::SocialCubePopup::StaticClass();
    Game::DebugLanguageSelection::StaticClass();
    Game::DebugLanguageSelectionButton::StaticClass();
    Game::DebugUnlockAllLevelButton::StaticClass();
}
