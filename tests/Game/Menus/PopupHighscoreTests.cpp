#include <string>
#include "MenusSceneTestSupport.h"
#include "SocialGamingDouble.h"
#include "Game/Menus/PopupHighscore.h"
#include "ScriptAPI/GameObject.h"

namespace menutest
{
namespace
{
constexpr int kRightArrow = 275;
constexpr int kLeftArrow = 276;

class PopupHighscoreTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        AddInputController();
    }
    // The popup with its tabs and online buttons in the given scene states, started.
    void MakePopup(bool highscoreTab, bool achievementsTab, bool onlineButtons)
    {
        Ref<OrvexEngine::GameObject> go = New("PopupHighscore");
        popup = go->AddComponent<Game::PopupHighscore>();
        popup->tab_highscore = Object("Tab_Highscore", highscoreTab);
        popup->tab_achievements = Object("Tab_Achievements", achievementsTab);
        popup->onlineButton_h = Object("OnlineButton_H", onlineButtons);
        popup->onlineButton_a = Object("OnlineButton_A", onlineButtons);
        Frame();
    }
    Ref<OrvexEngine::GameObject> Object(const char* name, bool active)
    {
        Ref<OrvexEngine::GameObject> go = New(name);
        go->SetActive(active);
        return go;
    }
    void Release(int key)
    {
        Key(key, true);
        Frame();
        Key(key, false);
        Frame();
    }
    std::string Tabs() const
    {
        return std::string(popup->tab_highscore->get_activeSelf() ? "H" : "-") +
               (popup->tab_achievements->get_activeSelf() ? "A" : "-");
    }

    SocialGamingDouble social;
    Ref<Game::PopupHighscore> popup;
};

TEST_F(PopupHighscoreTest, EachLeftOrRightReleaseInvertsBothTabsWhileVisible)
{
    struct Case
    {
        bool highscore;
        bool achievements;
        const char* afterOne;
    };
    for (const Case& c : {Case{true, false, "-A"}, Case{true, true, "--"}, Case{false, false, "HA"}})
    {
        SCOPED_TRACE(c.afterOne);
        MakePopup(c.highscore, c.achievements, false);
        popup->set_isVisible(true);
        const std::string start = Tabs();
        Release(kLeftArrow);
        EXPECT_EQ(c.afterOne, Tabs());
        Release(kRightArrow);
        EXPECT_EQ(start, Tabs());
        popup->get_gameObject()->SetActive(false);
    }
}

TEST_F(PopupHighscoreTest, AHiddenPopupKeepsItsTabs)
{
    MakePopup(true, false, false);
    popup->set_isVisible(false);
    Release(kLeftArrow);
    Release(kRightArrow);
    EXPECT_EQ("H-", Tabs());
}

TEST_F(PopupHighscoreTest, TheOnlineButtonsShowOnlyForALoggedInPlayer)
{
    social.loggedIn = false;
    MakePopup(true, false, false);
    EXPECT_FALSE(popup->onlineButton_h->get_activeSelf());
    EXPECT_FALSE(popup->onlineButton_a->get_activeSelf());
    popup->get_gameObject()->SetActive(false);

    // Logged out, buttons switched on in the scene stay on.
    MakePopup(true, false, true);
    EXPECT_TRUE(popup->onlineButton_h->get_activeSelf());
    popup->get_gameObject()->SetActive(false);

    social.loggedIn = true;
    MakePopup(true, false, false);
    EXPECT_TRUE(popup->onlineButton_h->get_activeSelf());
    EXPECT_TRUE(popup->onlineButton_a->get_activeSelf());
}
} // namespace
} // namespace menutest
