#include "MenusSceneTestSupport.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Menus/HUDPanel.h"
#include "Game/Menus/IngameMenuController.h"
#include "Game/Menus/IngameMenuLinks.h"
#include "Game/Menus/PopupBase.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
// A popup counting its hooks.
class HookedPopup : public Game::PopupBase
{
    ORVEX_SCRIPT_CLASS_BODY(HookedPopup)
public:
    void OnPopupHideFinished() override { ++hideFinished; }
    void PopupStart() override { ++starts; }
    void PopupUpdate() override { ++updates; }
    int hideFinished = 0;
    int starts = 0;
    int updates = 0;
};
} // namespace menutest

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using menutest::HookedPopup;
ORVEX_SCRIPT_CLASS(HookedPopup, kGameImageName, "", "HookedPopup", Game::PopupBase, kTypeAttributePublic) {}

namespace menutest
{
namespace
{
// The level's controller, recording its state changes.
class LevelDouble : public Game::LevelControllerLink
{
public:
    int32_t get_maxPlayTime() const override { return 60; }
    void set_maxPlayTime(int32_t) override {}
    int32_t get_Cup1Time() const override { return 0; }
    int32_t get_Cup2Time() const override { return 0; }
    int32_t get_Cup3Time() const override { return 0; }
    bool get_GameStarted() const override { return true; }
    Game::LevelState get_currentState() const override { return Game::LevelState::IDLE; }
    void SetState(Game::LevelState state) override { calls.push_back("SetState " + std::to_string(int(state))); }
    void SetLastState() override { calls.push_back("SetLastState"); }
    std::vector<std::string> calls;
};

class PopupBaseTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        Game::LevelControllerLink::current = &level;
    }
    void TearDown() override
    {
        Game::IngameMenuController::instance = nullptr;
        Game::HUDPanel::Instance = nullptr;
        Game::MenusLink::current = m_PreviousMenus;
        Game::LevelControllerLink::current = nullptr;
        OrvexEngine::Time::set_timeScale(1.0f);
        MenusSceneTest::TearDown();
    }
    // A level's in-level menu in the given state, with the level's HUD panel shown.
    void InLevel(Game::IngameMenuState state)
    {
        if (!Game::IngameMenuController::instance)
        {
            m_PreviousMenus = Game::MenusLink::current;
            Game::MenusLink::current = &Game::MenusOfGame();
            Ref<OrvexEngine::GameObject> menu = New("IngameMenuController");
            // Only its state is looked at.
            menu->SetActive(false);
            Game::IngameMenuController::instance = menu->AddComponent<Game::IngameMenuController>();
            New("HudElements")->AddComponent<Game::HUDPanel>();
            Frame();
        }
        Game::IngameMenuController::instance->currentMenuState = state;
        Game::HUDPanel::SetVisible(true, true);
    }
    static bool HudShown() { return Game::HUDPanel::Instance->isVisible; }
    static bool TimeStopped() { return OrvexEngine::Time::get_timeScale() < 1e-3f; }

    template <class T = Game::PopupBase> Ref<T> MakePopup(bool deactivatePanelOnStart = true)
    {
        Ref<OrvexEngine::GameObject> root = New("Popup");
        Ref<OrvexEngine::GameObject> panel = New("Panel");
        panel->get_transform()->set_parent(root->get_transform());
        Ref<TweenScale> scale = panel->AddComponent<TweenScale>();
        scale->from = OrvexEngine::Vector3(0, 0, 1);
        scale->duration = 0.2f;
        scale->set_enabled(false);
        Ref<OrvexEngine::GameObject> overlay = New("Overlay");
        overlay->get_transform()->set_parent(root->get_transform());
        overlay->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<Game::TweenAlphaSprite> fade = overlay->AddComponent<Game::TweenAlphaSprite>();
        fade->from = 0.0f;
        fade->duration = 0.2f;
        fade->set_enabled(false);
        Ref<T> popup = root->AddComponent<T>();
        popup->deactivatePanelOnStart = deactivatePanelOnStart;
        Frame();
        return popup;
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f)
            Frame(0.02);
    }
    static Ref<TweenScale> ScaleOf(const Ref<Game::PopupBase>& popup)
    {
        return popup->get_transform()->Find("Panel")->get_gameObject()->GetComponent<TweenScale>();
    }
    static Ref<Game::TweenAlphaSprite> FadeOf(const Ref<Game::PopupBase>& popup)
    {
        return popup->get_transform()->Find("Overlay")->get_gameObject()->GetComponent<Game::TweenAlphaSprite>();
    }
    LevelDouble level;

private:
    Game::MenusLink* m_PreviousMenus = nullptr;
};

TEST_F(PopupBaseTest, ShowTwiceOpensOnceAndHideTwiceRestoresOnce)
{
    Ref<Game::PopupBase> popup = MakePopup();
    Ref<OrvexEngine::GameObject> panel = popup->get_transform()->Find("Panel")->get_gameObject();
    EXPECT_FALSE(panel->get_activeSelf());
    EXPECT_FALSE(popup->GetShow());

    popup->ShowWithoutCheck();
    popup->ShowWithoutCheck();
    EXPECT_TRUE(popup->GetShow());
    EXPECT_TRUE(panel->get_activeSelf());
    EXPECT_EQ(ScaleOf(popup)->onFinished.Count(), 1) << "one show callback";
    EXPECT_LT(OrvexEngine::Time::get_timeScale(), 1e-5f) << "ShowWithoutCheck stops time in the menus too";
    Run(0.1f);
    EXPECT_LT(FadeOf(popup)->get_alpha(), 0.9f) << "the overlay fades in";
    Run(0.2f);
    EXPECT_EQ(ScaleOf(popup)->onFinished.Count(), 0);
    EXPECT_FLOAT_EQ(FadeOf(popup)->get_alpha(), 1.0f) << "the overlay faded in";

    popup->Hide();
    Run(0.1f);
    popup->Hide();
    EXPECT_EQ(ScaleOf(popup)->onFinished.Count(), 1) << "a second Hide while closing adds no second callback";
    EXPECT_TRUE(popup->GetShow()) << "shown until the hide animation ends";
    Run(0.3f);
    EXPECT_FALSE(popup->GetShow());
    EXPECT_FALSE(panel->get_activeSelf());
    EXPECT_EQ(ScaleOf(popup)->onFinished.Count(), 0) << "the close callback removed itself";
    EXPECT_LT(FadeOf(popup)->get_alpha(), 0.5f) << "the overlay faded out";
    EXPECT_EQ(level.calls, std::vector<std::string>{"SetLastState"});
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f);
}

TEST_F(PopupBaseTest, ShowInTheMenusLeavesTheLevelAndTimeAlone)
{
    Ref<Game::PopupBase> popup = MakePopup();
    popup->Show();
    Run(0.3f);
    EXPECT_TRUE(level.calls.empty());
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f);
    popup->Hide();
    Run(0.3f);
    EXPECT_FALSE(popup->GetShow());
    popup->Show();
    EXPECT_TRUE(popup->GetShow()) << "opens again after closing";
}

// In a level, opening a popup hides the HUD, pauses the level and stops time until the hide
// animation has ended; over the pause menu the level stays as the pause menu keeps it, then
// and at closing. The hide hook runs once, when the animation has ended.
TEST_F(PopupBaseTest, InALevelThePopupPausesUntilItsHideAnimationEnds)
{
    struct Case
    {
        const char* what;
        Game::IngameMenuState menu;
        bool withoutCheck;
        bool hudWhileOpen;
        std::vector<std::string> callsWhileOpen;
        bool stoppedWhileOpen;
        bool hudAfter;
        std::vector<std::string> callsAfter;
        bool stoppedAfter;
    };
    const Case cases[] = {
        {"Show while playing", Game::IngameMenuState::NONE, false, false, {"SetState 10"}, true, true,
         {"SetState 10", "SetLastState"}, false},
        {"Show over the pause menu", Game::IngameMenuState::PAUSE, false, false, {}, true, false, {}, true},
        {"ShowWithoutCheck while playing", Game::IngameMenuState::NONE, true, true, {}, true, true, {"SetLastState"},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        InLevel(c.menu);
        level.calls.clear();
        OrvexEngine::Time::set_timeScale(1.0f);
        if (c.menu == Game::IngameMenuState::PAUSE)
        {
            // As the pause menu leaves the level.
            Game::HUDPanel::SetVisible(false, true);
            OrvexEngine::Time::set_timeScale(0.0f);
        }
        Ref<HookedPopup> popup = MakePopup<HookedPopup>();
        if (c.withoutCheck)
            popup->ShowWithoutCheck();
        else
            popup->Show();
        EXPECT_EQ(HudShown(), c.hudWhileOpen);
        EXPECT_EQ(level.calls, c.callsWhileOpen);
        EXPECT_EQ(TimeStopped(), c.stoppedWhileOpen);
        Run(0.3f);
        popup->Hide();
        Run(0.1f);
        EXPECT_TRUE(popup->GetShow()) << "closing";
        EXPECT_EQ(HudShown(), c.hudWhileOpen) << "closing";
        EXPECT_EQ(level.calls, c.callsWhileOpen) << "closing";
        EXPECT_EQ(popup->hideFinished, 0) << "closing";
        Run(0.3f);
        EXPECT_FALSE(popup->GetShow());
        EXPECT_EQ(HudShown(), c.hudAfter);
        EXPECT_EQ(level.calls, c.callsAfter);
        EXPECT_EQ(TimeStopped(), c.stoppedAfter);
        EXPECT_EQ(popup->hideFinished, 1);
        OrvexEngine::Object::Destroy(popup->get_gameObject());
        Frame();
    }
}

// At start-up the overlay is off and the popup closed; the panel is off unless the popup
// keeps it on. The start hook runs once, after that; the update hook every frame.
TEST_F(PopupBaseTest, StartUpSwitchesTheOverlayOffAndThePanelAsAsked)
{
    for (const bool deactivate : {true, false})
    {
        SCOPED_TRACE(deactivate ? "panel off on start" : "panel kept on");
        Ref<HookedPopup> popup = MakePopup<HookedPopup>(deactivate);
        EXPECT_EQ(popup->get_transform()->Find("Panel")->get_gameObject()->get_activeSelf(), !deactivate);
        EXPECT_FALSE(popup->get_transform()->Find("Overlay")->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(popup->GetShow());
        EXPECT_EQ(popup->starts, 1);
        const int updates = popup->updates;
        Frame();
        Frame();
        EXPECT_EQ(popup->updates, updates + 2);
        EXPECT_EQ(popup->starts, 1);
    }
}
} // namespace
} // namespace menutest
