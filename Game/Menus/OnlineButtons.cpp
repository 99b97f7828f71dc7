#include "Game/Menus/OnlineButtons.h"
#include "Game/Flow/Achievements/AchievementsController.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Highscores/HighscoreController.h"
#include "Game/Menus/MenuWidgetsNeighbours.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
namespace
{
void WearOtherIcons(ButtonBase& button, const Ref<OrvexEngine::Sprite>& unselected,
                    const Ref<OrvexEngine::Sprite>& selectedLook)
{
    if (unselected)
    {
        Ref<OrvexEngine::SpriteRenderer> icon =
            button.IconHolder ? button.IconHolder->GetComponent<OrvexEngine::SpriteRenderer>() : nullptr;
        if (icon)
            icon->set_sprite(unselected);
        button.unselectedIcon = unselected;
    }
    if (selectedLook)
        button.selectedIcon = selectedLook;
}
} // namespace

void ButtonSocialOnline::OnButtonUp()
{
    SocialGamingLink* social = SocialGamingLink::current;
    loggedIntoSocialGaming = social != nullptr && social->LoggedIn();
    if (loggedIntoSocialGaming)
    {
        SyncOnlineData();
        StartWindowAction();
        return;
    }
    RegisterLoginDelegates();
    if (social != nullptr)
        social->LogIn();
}

void ButtonSocialOnline::SyncOnlineData()
{
    if (!GameController::instance || !GameController::instance->syncAvaillable)
        return;
    HighscoreController::SyncAllLeaderboards();
    AchievementsController::SyncOfflineWithOnlineAchievements();
    AchievementsController::SyncOnlineAchievementsWithLocal();
}

void ButtonSocialOnline::StartWindowAction()
{
    if (loggedIntoSocialGaming)
        OpenWindowAction();
}

void ButtonSocialOnline::RegisterLoginDelegates()
{
    SocialGamingLink* social = SocialGamingLink::current;
    if (loginDelegatesRegistered || social == nullptr)
        return;
    loginDelegatesRegistered = true;
    social->OnLoggedIn() += SocialGamingEvent::Of<&ButtonSocialOnline::OpenRequestedWindowAfterLogin>(this);
    social->OnLoginFailed() += SocialGamingEvent::Of<&ButtonSocialOnline::UnregisterLoginDelegates>(this);
}

void ButtonSocialOnline::OpenRequestedWindowAfterLogin()
{
    OpenWindowAction();
    UnregisterLoginDelegates();
}

void ButtonSocialOnline::UnregisterLoginDelegates()
{
    SocialGamingLink* social = SocialGamingLink::current;
    if (!loginDelegatesRegistered || social == nullptr)
        return;
    loginDelegatesRegistered = false;
    social->OnLoggedIn() -= SocialGamingEvent::Of<&ButtonSocialOnline::OpenRequestedWindowAfterLogin>(this);
    social->OnLoginFailed() -= SocialGamingEvent::Of<&ButtonSocialOnline::UnregisterLoginDelegates>(this);
}

void ButtonSocialOnline::OnDestroy()
{
    UnregisterLoginDelegates();
}

void ButtonSocialOnlineAchievements::OnEnable()
{
    WearOtherIcons(*this, OtherIconUnselected, OtherIconSelected);
}

void ButtonSocialOnlineAchievements::OpenWindowAction()
{
    AchievementsController::ShowAchievements();
}

void ButtonSocialOnlineHighscore::OnEnable()
{
    WearOtherIcons(*this, OtherIconUnselected, OtherIconSelected);
}

void ButtonSocialOnlineHighscore::OpenWindowAction()
{
    const GameController* game = GameController::instance.Get();
    HighscoreController::ShowHighscore(game ? game->get_currentChapter() : 0, game ? game->get_currentLevel() : 0);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::ButtonSocialOnline;
using Game::ButtonSocialOnlineAchievements;
using Game::ButtonSocialOnlineHighscore;
using Game::OnlineButtons_Highscore_ACH;
ORVEX_SCRIPT_CLASS(OnlineButtons_Highscore_ACH, kGameImageName, "", "OnlineButtons_Highscore_ACH",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(buttonHighscore);
    ORVEX_FIELD(buttonAchievement);
    ORVEX_FIELD(buttonOnlineHighscore);
    ORVEX_FIELD(buttonOnlineAchievement);
}
ORVEX_SCRIPT_CLASS(ButtonSocialOnline, kGameImageName, "", "ButtonSocialOnline", Game::ButtonBase,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
    ORVEX_METHOD(SyncOnlineData);
    ORVEX_METHOD(StartWindowAction);
    ORVEX_METHOD(RegisterLoginDelegates);
    ORVEX_METHOD(OpenRequestedWindowAfterLogin);
    ORVEX_METHOD(UnregisterLoginDelegates);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(OpenWindowAction);
}
ORVEX_SCRIPT_CLASS(ButtonSocialOnlineAchievements, kGameImageName, "", "ButtonSocialOnlineAchievements",
                   Game::ButtonSocialOnline, kTypeAttributePublic)
{
    ORVEX_METHOD(OnEnable);
    ORVEX_FIELD(OtherIconUnselected);
    ORVEX_FIELD(OtherIconSelected);
}
ORVEX_SCRIPT_CLASS(ButtonSocialOnlineHighscore, kGameImageName, "", "ButtonSocialOnlineHighscore",
                   Game::ButtonSocialOnline, kTypeAttributePublic)
{
    ORVEX_METHOD(OnEnable);
    ORVEX_FIELD(OtherIconUnselected);
    ORVEX_FIELD(OtherIconSelected);
}
