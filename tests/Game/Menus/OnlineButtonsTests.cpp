#include <string>
#include <vector>
#include "MenuWidgetsTestSupport.h"
#include "SocialGamingDouble.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Highscores/HighscoreController.h"
#include "Game/Menus/ButtonLocalHighscore.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/OnlineButtons.h"
#include "Game/Menus/OnlineIndicatorScript.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/SocialPlatforms/GameCenter/GameCenterPlatform.h"
#include "ScriptAPI/SocialPlatforms/Impl/UserProfile.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace menutest
{
namespace
{
// The platform views the online buttons open, over the flow's recording services.
class ViewsDouble : public flowtest::ServicesDouble
{
public:
    void ShowAchievements() override { views.push_back("achievements"); }
    void ShowLeaderboard(const std::string& id, Game::LeaderboardContext, Game::LeaderboardTimescope) override
    {
        views.push_back("leaderboard " + id);
    }
    std::vector<std::string> views;
};

class OnlineButtonsTest : public MenuWidgetsSceneTest
{
protected:
    void SetUp() override
    {
        MenuWidgetsSceneTest::SetUp();
        Game::GameServicesLink::current = &views;
        game = Game::GameController::instance.Get();
        game->set_currentChapter(3);
        game->set_currentLevel(7);
        AddFlowScript<Game::HighscoreController>("HighscoreController");
    }
    template <class T> Ref<T> Button(const char* name)
    {
        Ref<OrvexEngine::GameObject> go = New(name);
        go->AddComponent<OrvexEngine::SpriteRenderer>();
        return go->AddComponent<T>();
    }
    void Destroy(const Ref<OrvexEngine::Component>& c)
    {
        DestroyObjectImmediate(Object::IDToPointer(c->get_gameObject()->GetInstanceID()));
    }

    SocialGamingDouble social;
    ViewsDouble views;
    Game::GameController* game = nullptr;
};

TEST_F(OnlineButtonsTest, ALoggedInPressSyncsWhenItCanAndOpensTheViewAtOnce)
{
    social.loggedIn = true;
    Ref<Game::ButtonSocialOnline> achievements = Button<Game::ButtonSocialOnlineAchievements>("Achievements");
    Ref<Game::ButtonSocialOnline> highscore = Button<Game::ButtonSocialOnlineHighscore>("Highscore");
    Frame();

    game->syncAvaillable = true;
    achievements->OnButtonUp();
    EXPECT_FALSE(views.requested.empty()) << "the leaderboards were synchronised";
    EXPECT_FALSE(game->syncAvaillable);
    EXPECT_EQ((std::vector<std::string>{"achievements"}), views.views);

    views.requested.clear();
    highscore->OnButtonUp();
    EXPECT_TRUE(views.requested.empty()) << "no sync is available any more";
    ASSERT_EQ(2u, views.views.size());
    EXPECT_EQ("leaderboard " + std::string(Game::HighscoreController::getLbID(3, 7).View()), views.views[1]);
    EXPECT_EQ(0, social.logInRequests);
    EXPECT_TRUE(social.loggedInEvent.IsEmpty());
}

TEST_F(OnlineButtonsTest, PressesWhileTheLogInIsPendingWaitOnceAndOpenOnceWithoutSync)
{
    Ref<Game::ButtonSocialOnline> button = Button<Game::ButtonSocialOnlineHighscore>("Highscore");
    Frame();
    game->syncAvaillable = true;
    button->OnButtonUp();
    button->OnButtonUp();
    EXPECT_EQ(2, social.logInRequests);
    EXPECT_EQ(1u, social.loggedInEvent.GetCount());
    EXPECT_EQ(1u, social.failedEvent.GetCount());
    EXPECT_TRUE(views.views.empty());

    social.loggedIn = true;
    SocialGamingDouble::Raise(social.loggedInEvent);
    EXPECT_EQ(1u, views.views.size());
    EXPECT_TRUE(views.requested.empty());
    EXPECT_TRUE(game->syncAvaillable);
    EXPECT_TRUE(social.loggedInEvent.IsEmpty());
    EXPECT_TRUE(social.failedEvent.IsEmpty());
    EXPECT_FALSE(button->loginDelegatesRegistered);
}

TEST_F(OnlineButtonsTest, AFailedLogInLeavesNothingBehindAndTheNextPressStartsOver)
{
    Ref<Game::ButtonSocialOnline> button = Button<Game::ButtonSocialOnlineAchievements>("Achievements");
    Frame();
    button->OnButtonUp();
    SocialGamingDouble::Raise(social.failedEvent);
    EXPECT_TRUE(social.loggedInEvent.IsEmpty());
    EXPECT_TRUE(social.failedEvent.IsEmpty());
    EXPECT_TRUE(views.views.empty());

    button->OnButtonUp();
    EXPECT_EQ(2, social.logInRequests);
    EXPECT_EQ(1u, social.loggedInEvent.GetCount());
    SocialGamingDouble::Raise(social.loggedInEvent);
    EXPECT_EQ((std::vector<std::string>{"achievements"}), views.views);
}

TEST_F(OnlineButtonsTest, AButtonDestroyedWhileWaitingOpensNothingLater)
{
    Ref<Game::ButtonSocialOnline> button = Button<Game::ButtonSocialOnlineAchievements>("Achievements");
    Frame();
    button->OnButtonUp();
    Destroy(button);
    EXPECT_TRUE(social.loggedInEvent.IsEmpty());
    EXPECT_TRUE(social.failedEvent.IsEmpty());
    SocialGamingDouble::Raise(social.loggedInEvent);
    EXPECT_TRUE(views.views.empty());
}

TEST_F(OnlineButtonsTest, OnlineButtonsWearTheirOtherIconsWhenEnabled)
{
    Ref<OrvexEngine::GameObject> go = New("Highscore");
    go->SetActive(false);
    go->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<OrvexEngine::GameObject> holder = New("Icon");
    Ref<OrvexEngine::SpriteRenderer> icon = holder->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<Game::ButtonSocialOnlineHighscore> button = go->AddComponent<Game::ButtonSocialOnlineHighscore>();
    button->IconHolder = holder;
    button->OtherIconUnselected = sprites.Of("test", "other_unsel");
    button->OtherIconSelected = sprites.Of("test", "other_sel");
    go->SetActive(true);
    EXPECT_EQ(icon->get_sprite().Get(), button->OtherIconUnselected.Get());
    EXPECT_EQ(button->unselectedIcon.Get(), button->OtherIconUnselected.Get());
    EXPECT_EQ(button->selectedIcon.Get(), button->OtherIconSelected.Get());

    // Without other icons, the button keeps its own.
    Ref<OrvexEngine::GameObject> plain = New("Achievements");
    plain->SetActive(false);
    Ref<Game::ButtonSocialOnlineAchievements> own = plain->AddComponent<Game::ButtonSocialOnlineAchievements>();
    own->unselectedIcon = sprites.Of("test", "own_unsel");
    plain->SetActive(true);
    EXPECT_EQ(own->unselectedIcon.Get(), sprites.Of("test", "own_unsel").Get());
    EXPECT_FALSE(own->selectedIcon);
}

TEST_F(OnlineButtonsTest, TheLocalHighscoreButtonOpensThePopupAndSwitchesIcons)
{
    MakeMenu();
    social.loggedIn = true;
    Ref<OrvexEngine::GameObject> holder = New("Icon");
    Ref<OrvexEngine::SpriteRenderer> icon = holder->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<OrvexEngine::GameObject> go = New("ButtonLocalHighscore");
    go->SetActive(false);
    go->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<Game::ButtonLocalHighscore> button = go->AddComponent<Game::ButtonLocalHighscore>();
    button->IconHolder = holder;
    go->SetActive(true);
    Frame();
    EXPECT_EQ((std::vector<std::string>{"button_elements/screens_icon_online_google_sel",
                                        "screens_general_2/screens_icon_online_google",
                                        "button_elements/screens_icon_scorepopup_sel",
                                        "button_elements/screens_icon_scorepopup_unsel"}),
              sprites.asked);
    EXPECT_EQ(button->selectedIcon.Get(), sprites.Of("button_elements", "screens_icon_scorepopup_sel").Get());
    EXPECT_EQ(button->unselectedIcon.Get(), sprites.Of("button_elements", "screens_icon_scorepopup_unsel").Get());
    // It looked at the log-in once and listens to both events, doing nothing on them.
    EXPECT_TRUE(button->checkedForSocialGaming);
    EXPECT_TRUE(button->isLoggedIntoSocialGaming);
    EXPECT_EQ(1u, social.loggedInEvent.GetCount());
    EXPECT_EQ(1u, social.loggedOutEvent.GetCount());
    Frame();
    EXPECT_EQ(1u, social.loggedInEvent.GetCount());

    button->ChangeSpritesToGPGS(true);
    EXPECT_EQ(icon->get_sprite().Get(), sprites.Of("screens_general_2", "screens_icon_online_google").Get());
    EXPECT_EQ(button->selectedIcon.Get(), sprites.Of("button_elements", "screens_icon_online_google_sel").Get());
    button->ChangeSpritesToGPGS(false);
    EXPECT_EQ(icon->get_sprite().Get(), sprites.Of("button_elements", "screens_icon_scorepopup_unsel").Get());

    button->GamepadButtonUp();
    EXPECT_EQ(Game::MenuPopup::HIGHSCORE, Game::MenuControllerParent::get_currentPopupOpened());

    Destroy(button);
    EXPECT_TRUE(social.loggedInEvent.IsEmpty());
    EXPECT_TRUE(social.loggedOutEvent.IsEmpty());
}

TEST_F(OnlineButtonsTest, TheOnlineMarkShowsOnceTheLocalUserIsAuthenticated)
{
    using OrvexEngine::SocialPlatforms::Impl::LocalUser;
    Ref<LocalUser> user = dynamic_cast<LocalUser*>(OrvexEngine::Social::get_localUser().Get());
    ASSERT_TRUE(user);
    user->SetAuthenticated(false);
    Ref<OrvexEngine::GameObject> mark = New("Online");
    mark->SetActive(false);
    Ref<OrvexEngine::GameObject> area = New("OnlineArea");
    area->SetActive(false);
    Ref<Game::OnlineIndicatorScript> indicator = area->AddComponent<Game::OnlineIndicatorScript>();
    indicator->iOSIndicator = mark;
    area->SetActive(true);
    Frame();
    EXPECT_FALSE(mark->get_activeSelf());

    user->SetAuthenticated(true);
    area->SetActive(false);
    area->SetActive(true);
    EXPECT_TRUE(mark->get_activeSelf());
    // Nothing here switches it off.
    user->SetAuthenticated(false);
    area->SetActive(false);
    area->SetActive(true);
    EXPECT_TRUE(mark->get_activeSelf());
}
} // namespace
} // namespace menutest
