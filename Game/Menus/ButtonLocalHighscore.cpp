#include "Game/Menus/ButtonLocalHighscore.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/MenuSpritesLink.h"
#include "Game/Menus/MenuWidgetsNeighbours.h"

namespace Game
{
void ButtonLocalHighscore::OnButtonStart()
{
    spriteGPGSSelected = MenuSpritesLink::Find(ScriptString("button_elements"), ScriptString("screens_icon_online_google_sel"));
    spriteGPGSUnselected = MenuSpritesLink::Find(ScriptString("screens_general_2"), ScriptString("screens_icon_online_google"));
    genericSelected = selectedIcon =
        MenuSpritesLink::Find(ScriptString("button_elements"), ScriptString("screens_icon_scorepopup_sel"));
    genericUnselected = unselectedIcon =
        MenuSpritesLink::Find(ScriptString("button_elements"), ScriptString("screens_icon_scorepopup_unsel"));
}

void ButtonLocalHighscore::OnButtonUp()
{
    if (MenuControllerParent::currentMenuController)
        MenuControllerParent::currentMenuController->ShowPopup(MenuPopup::HIGHSCORE, true);
}

void ButtonLocalHighscore::OnButtonUpdate()
{
    if (checkedForSocialGaming)
        return;
    checkedForSocialGaming = true;
    SocialGamingLink* social = SocialGamingLink::current;
    if (social == nullptr)
        return;
    isLoggedIntoSocialGaming = social->LoggedIn();
    social->OnLoggedIn() += SocialGamingEvent::Of<&ButtonLocalHighscore::LoggedInSocialGaming>(this);
    social->OnLoggedOut() += SocialGamingEvent::Of<&ButtonLocalHighscore::LoggedOutSocialGaming>(this);
    m_Subscribed = true;
}

void ButtonLocalHighscore::OnDestroy()
{
    SocialGamingLink* social = SocialGamingLink::current;
    if (!m_Subscribed || social == nullptr)
        return;
    social->OnLoggedIn() -= SocialGamingEvent::Of<&ButtonLocalHighscore::LoggedInSocialGaming>(this);
    social->OnLoggedOut() -= SocialGamingEvent::Of<&ButtonLocalHighscore::LoggedOutSocialGaming>(this);
    m_Subscribed = false;
}

void ButtonLocalHighscore::GamepadButtonUp()
{
    OnMouseUpAsButton();
}

void ButtonLocalHighscore::ChangeSpritesToGPGS(bool useServiceIcons)
{
    ChangeButtonIconSelected(useServiceIcons ? spriteGPGSSelected : genericSelected);
    ChangeButtonIconUnselected(useServiceIcons ? spriteGPGSUnselected : genericUnselected);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::ButtonLocalHighscore;
ORVEX_SCRIPT_CLASS(ButtonLocalHighscore, kGameImageName, "", "ButtonLocalHighscore", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(GamepadButtonUp);
    ORVEX_METHOD(ChangeSpritesToGPGS);
    ORVEX_METHOD(LoggedInSocialGaming);
    ORVEX_METHOD(LoggedOutSocialGaming);
}
