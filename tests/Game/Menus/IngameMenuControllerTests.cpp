#include <cmath>
#include <string>
#include <vector>
#include "MenusSceneTestSupport.h"
#include <algorithm>
#include "ScriptAPI/Physics2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "LevelTestSupport.h"
#include "Game/Effects/SnapView.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Menus/ButtonHolder.h"
#include <cstdio>
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Menus/BallSelectionStartButton.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/ScrollSelection.h"
#include "Game/Menus/ScrollSelectionHorizontal.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Game/Menus/GameMenusRegistration.h"
#include "Game/Menus/HUDPanel.h"
#include "Game/Menus/IngameButtons.h"
#include "Game/Menus/IngameMenuController.h"
#include "Game/Menus/IngameMenuLinks.h"
#include "Game/Menus/MenuAnimation.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Game/Menus/OverlayController.h"
#include "Game/Menus/PopupBase.h"
#include "Game/Menus/PopupBase2.h"
#include "Services/Managed/Game/CoinShopButtons.h"
#include "Services/Managed/Game/InterstitialController.h"
#include "Game/Menus/ScreenButtons.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "Game/Menus/TweenPositioningScript.h"
#include "Kits/WidgetKit/EventDelegate.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "tests/TestSupport/LogCapture.h"

namespace menutest
{
// Stands in for the ball choice: counts the confirmations.
class BallChoiceStandIn : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BallChoiceStandIn)
public:
    void SelectBall() { ++selected; }
    int selected = 0;
};

// The highscore list, recording where it is asked to scroll.
class ScrollRecorder : public Game::ScrollSelectionHorizontal
{
    ORVEX_SCRIPT_CLASS_BODY(ScrollRecorder)
public:
    void ScrollToItem(int32_t item, bool instantly) override
    {
        scrolls.push_back(std::to_string(item) + (instantly ? " at once" : " gliding"));
    }
    static std::vector<std::string> scrolls;
};
std::vector<std::string> ScrollRecorder::scrolls;
} // namespace menutest

using menutest::ScrollRecorder;
ORVEX_SCRIPT_CLASS(ScrollRecorder, kGameImageName, "", "ScrollRecorder", Game::ScrollSelectionHorizontal,
                   kTypeAttributePublic) {}

using menutest::BallChoiceStandIn;
ORVEX_SCRIPT_CLASS(BallChoiceStandIn, kGameImageName, "", "BallChoiceStandIn", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(SelectBall);
}

namespace menutest
{
namespace
{
using Game::IngameMenuController;
using Game::IngameMenuState;
using Game::LevelState;

constexpr int kEscape = 27;

// The level controller with the coins of the level and its chapter flag.
class LevelDouble : public flowtest::LevelControllerDouble
{
public:
    int32_t GetCoinsCurrentLevel() const override { return coins; }
    void SetCoinsCurrentLevel(int32_t value) override { coins = value; }
    bool get_newChapterUnlocked() const override { return newChapter; }
    int32_t coins = 0;
    bool newChapter = false;
};

class EffectsDouble : public Game::MenuEffectsLink
{
public:
    void PlaySound(const Ref<OrvexEngine::AudioClip>& clip, float, bool, int32_t, bool) override { played.push_back(clip); }
    void FadeOut(float duration) override { fades.push_back(duration); }
    std::vector<Ref<OrvexEngine::AudioClip>> played;
    std::vector<float> fades;
};

class RatingDouble : public flowtest::ServicesDouble
{
public:
    void RequestDialog(int32_t, const std::string&) override { ++dialogs; }
    int dialogs = 0;
};

class IngameMenuTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        AddInputController();
        game = &StartController();
        Game::GameController::set_currentGameState(Game::GameState::INGAME);
        game->set_currentChapter(2);
        game->set_currentLevel(4);
        Game::LevelControllerLink::current = &levelDouble;
        Game::MenusLink::current = &Game::MenusOfGame();
        m_PreviousIngame = Game::IngameMenuLink::current;
        Game::IngameMenuLink::current = &Game::IngameMenuOfLevel();
        m_PreviousEffects = Game::MenuEffectsLink::current;
        Game::MenuEffectsLink::current = &effects;
        levelDouble.state = LevelState::IDLE;
        Ref<OrvexEngine::GameObject> overlay = New("Overlay");
        overlay->AddComponent<OrvexEngine::SpriteRenderer>();
        overlay->AddComponent<Game::OverlayController>();
    }
    void TearDown() override
    {
        Game::MenuEffectsLink::current = m_PreviousEffects;
        Game::IngameMenuLink::current = m_PreviousIngame;
        IngameMenuController::instance = nullptr;
        Game::MenuControllerParent::currentMenuController = nullptr;
        Game::HUDPanel::Instance = nullptr;
        Game::ButtonBase::set_buttonsAllowed(true);
        OrvexEngine::Time::set_timeScale(1.0f);
        MenusSceneTest::TearDown();
    }
    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const std::string& path)
    {
        Ref<OrvexEngine::Transform> at = parent->get_transform();
        size_t start = 0;
        while (true)
        {
            const size_t slash = path.find('/', start);
            const std::string name = path.substr(start, slash - start);
            Ref<OrvexEngine::Transform> found = at->Find(ScriptString(name));
            if (!found)
            {
                Ref<OrvexEngine::GameObject> child = New(name.c_str());
                child->get_transform()->set_parent(at);
                found = child->get_transform();
            }
            at = found;
            if (slash == std::string::npos)
                return at->get_gameObject();
            start = slash + 1;
        }
    }
    Ref<OrvexEngine::GameObject> Panel(const char* name, std::initializer_list<const char*> buttons)
    {
        Ref<OrvexEngine::GameObject> panel = Under(menuObject, name);
        for (const char* path : buttons)
            Under(panel, path)->AddComponent<Game::ButtonBase>();
        panel->SetActive(false);
        return panel;
    }
    // One element of a panel's animation: a scale tween on an object of its own.
    Ref<Game::MenuAnimationStruct> Element(const char* name, float delay, float duration)
    {
        Ref<OrvexEngine::GameObject> go = New(name);
        Ref<TweenScale> tween = go->AddComponent<TweenScale>();
        tween->set_enabled(false);
        Ref<Game::MenuAnimationStruct> entry = NewScriptObject<Game::MenuAnimationStruct>();
        entry->tps = Ref<UITweener>(tween.Get());
        entry->startDelay = delay;
        entry->duration = duration;
        return entry;
    }
    static Game::MenuAnimationList List(std::initializer_list<Ref<Game::MenuAnimationStruct>> entries)
    {
        Game::MenuAnimationList list = Game::MenuAnimationList::New();
        for (const Ref<Game::MenuAnimationStruct>& entry : entries)
            list.Add(entry);
        return list;
    }
    Ref<OrvexEngine::GameObject> Prefab(const char* name)
    {
        Ref<OrvexEngine::GameObject> root = New(name);
        root->SetActive(false);
        Ref<TweenScale> tween = Script<TweenScale>(root);
        tween->from = OrvexEngine::Vector3(0, 0, 1);
        tween->duration = 0.1f;
        Script<Game::PopupBase2>(root);
        return root;
    }
    // A level scene as the data builder lays it out: the controller with its four panels,
    // the versus popup beside it and the HUD panel, with its coin display when asked.
    Ref<IngameMenuController> MakeLevel(bool withCoinDisplay = false)
    {
        Ref<OrvexEngine::GameObject> root = New("Level");
        menuObject = Under(root, "IngameMenu");
        menuObject->SetActive(false);
        Panel("PauseMenuPanel", {"ButtonLocalHighscore/ButtonLocalHighscore", "ButtonMainMenu", "ButtonOptions",
                                 "ButtonRestart", "ButtonPlay"});
        Panel("ExtraTimePanel", {"Popup/ButtonGetIt"});
        Panel("LevelFinishPanel", {"ButtonMainMenu", "ButtonRestart", "ButtonPlay",
                                   "ButtonLocalHighscore/ButtonLocalHighscore"});
        Panel("LevelLostPanel", {"ButtonMainMenu", "ButtonRestart", "ButtonLocalHighscore/ButtonLocalHighscore",
                                 "ButtonPlay"});
        Ref<OrvexEngine::GameObject> vs = Under(root, "VSPopup");
        for (const char* path : {"StartButtonHolder/StartButton", "BallSelection/BallShopButton0",
                                 "BallSelection/BallShopButton1", "BallSelection/BallShopButton2",
                                 "LevelSelectionButtonHolder/LevelSelectionButton"})
            Under(vs, path)->AddComponent<Game::ButtonBase>();
        Under(root, "HudElements")->AddComponent<Game::HUDPanel>();
        if (withCoinDisplay)
        {
            Ref<OrvexEngine::GameObject> plus = Under(
                root, "HudElements/CoinDisplayHolder/CoinDisplay/CoinDisplayLeftPartHolder/CoinDisplayLeftPart/CoinPlus");
            plus->AddComponent<OrvexEngine::SpriteRenderer>();
            Script<Game::PurchasePlusButton>(plus);
        }
        Ref<IngameMenuController> menu = menuObject->AddComponent<IngameMenuController>();
        menu->popupOptionsTouchPrefab = Prefab("OptionsTouch");
        menu->popupOptionsGamepadPrefab = Prefab("OptionsGamepad");
        menu->popupCoinShopPanelPrefab = Prefab("CoinShop");
        menu->popupTutorialPrefab = Prefab("Tutorial");
        menu->popupGamepadInfoPrefab = Prefab("GamepadInfo");
        menu->popupHighscorePanelPrefab = pendingHighscorePrefab;
        Ref<Game::MenuAnimation> pause = Under(root, "PauseAnimation")->AddComponent<Game::MenuAnimation>();
        pause->animation = List({Element("PauseElement", 0.0f, 0.8f)});
        menu->menuAnimation_Pause = pause;
        menuObject->SetActive(true);
        Frame();
        return menu;
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f)
            Frame(0.02);
    }
    void PressEscape()
    {
        Key(kEscape, true);
        Frame();
        Key(kEscape, false);
        Frame();
    }
    static bool HudShown() { return Game::HUDPanel::Instance->isVisible; }
    static bool TimeStopped() { return OrvexEngine::Time::get_timeScale() < 1e-3f; }
    bool PanelActive(const char* name) const
    {
        return menuObject->get_transform()->Find(ScriptString(name))->get_gameObject()->get_activeSelf();
    }

    LogCapture log;
    Game::GameController* game = nullptr;
    LevelDouble levelDouble;
    EffectsDouble effects;
    Ref<OrvexEngine::GameObject> menuObject;
    // The highscore popup of the next level made, when a test gives one.
    Ref<OrvexEngine::GameObject> pendingHighscorePrefab;

private:
    Game::IngameMenuLink* m_PreviousIngame = nullptr;
    Game::MenuEffectsLink* m_PreviousEffects = nullptr;
};

TEST_F(IngameMenuTest, StartsInTheIntroWithTheButtonsBlocked)
{
    Ref<IngameMenuController> menu = MakeLevel();
    EXPECT_EQ(IngameMenuController::get_currentIngameMenuState(), IngameMenuState::INTRO);
    EXPECT_EQ(menu->GetLastMenu(), IngameMenuState::INTRO);
    EXPECT_TRUE(Game::MenuControllerParent::get_inTransition());
    EXPECT_EQ(Game::MenuControllerParent::currentMenuController.Get(), menu.Get());
    ASSERT_EQ(menu->buttonsPauseMenu.size(), 5u);
    EXPECT_EQ(std::string(menu->buttonsPauseMenu[4]->get_gameObject()->get_name().View()), "ButtonPlay");
    ASSERT_EQ(menu->buttonsVsPopup.size(), 6u);
    EXPECT_FALSE(menu->buttonsVsPopup[5]) << "the scene has no offer-wall button";
    menu->SetInTransitionFalse();
    EXPECT_FALSE(Game::MenuControllerParent::get_inTransition());
}

TEST_F(IngameMenuTest, FinishingOrLosingBanksTheLevelsCoinsOnce)
{
    const struct
    {
        IngameMenuState state;
        int shopCounted;
        const char* panel;
    } cases[] = {{IngameMenuState::FINISH, 1, "LevelFinishPanel"}, {IngameMenuState::LOST, 0, "LevelLostPanel"}};
    for (const auto& c : cases)
    {
        std::remove(SavePath().c_str());
        Ref<IngameMenuController> menu = MakeLevel();
        game->set_PlayerCoins(10);
        game->shopScreenCounter = 0;
        game->levelPlayedSinceLastShopScreen = 0;
        Game::InterstitialController::levelsPlayedSinceLastInterstitial = 3;
        levelDouble.coins = 7;
        IngameMenuController::SetMenuState(IngameMenuState::NONE);
        IngameMenuController::SetMenuState(c.state);
        EXPECT_EQ(game->get_PlayerCoins(), 17) << int(c.state);
        EXPECT_EQ(Game::InterstitialController::levelsPlayedSinceLastInterstitial, 4) << "one more level for the interstitials";
        EXPECT_EQ(levelDouble.coins, 0);
        EXPECT_TRUE(PanelActive(c.panel));
        EXPECT_FALSE(HudShown());
        EXPECT_EQ(game->shopScreenCounter, c.shopCounted);
        EXPECT_EQ(game->levelPlayedSinceLastShopScreen, c.shopCounted);
        const std::string written = Stamp(SavePath());
        EXPECT_NE(ReadFile(SavePath()), "") << "saveData.xml is written";

        levelDouble.coins = 5;
        IngameMenuController::SetMenuState(c.state);
        EXPECT_EQ(game->get_PlayerCoins(), 17) << "a second change to the same state does nothing";
        EXPECT_EQ(levelDouble.coins, 5);
        EXPECT_EQ(game->shopScreenCounter, c.shopCounted);
        EXPECT_EQ(Game::InterstitialController::levelsPlayedSinceLastInterstitial, 4);
        EXPECT_EQ(Stamp(SavePath()), written);
        OrvexEngine::Object::DestroyImmediate(menu->get_transform()->get_parent()->get_gameObject());
    }
    Game::InterstitialController::ResetStatics();
}

TEST_F(IngameMenuTest, TheHudAndTimePropertiesAnswerByState)
{
    Ref<IngameMenuController> menu = MakeLevel();
    const struct
    {
        IngameMenuState state;
        bool stopTime, hud, plus;
    } cases[] = {
        {IngameMenuState::INTRO, true, false, true},   {IngameMenuState::NONE, true, true, true},
        {IngameMenuState::PAUSE, false, false, false}, {IngameMenuState::FINISH, false, false, false},
        {IngameMenuState::LOST, false, false, false},  {IngameMenuState::EXTRATIME, false, false, true},
        {IngameMenuState::OUTRO, true, false, false},
    };
    for (const auto& c : cases)
    {
        menu->currentMenuState = c.state;
        EXPECT_EQ(IngameMenuController::get_shouldStopTime(), c.stopTime) << int(c.state);
        EXPECT_EQ(IngameMenuController::get_hudVisible_general(), c.hud) << int(c.state);
        EXPECT_EQ(IngameMenuController::get_hudVisible_purchasePlusButton(), c.plus) << int(c.state);
    }
}

TEST_F(IngameMenuTest, AGamepadPauseActsOnlyWhilePlaying)
{
    const struct
    {
        const char* what;
        IngameMenuState state;
        LevelState level;
        bool extraTimePanel;
        IngameMenuState after;
    } cases[] = {
        {"playing", IngameMenuState::NONE, LevelState::IDLE, false, IngameMenuState::PAUSE},
        {"extra-time panel up", IngameMenuState::NONE, LevelState::IDLE, true, IngameMenuState::NONE},
        {"level paused", IngameMenuState::NONE, LevelState::PAUSE, false, IngameMenuState::NONE},
        {"level intro", IngameMenuState::NONE, LevelState::INTRO, false, IngameMenuState::NONE},
        {"menu intro", IngameMenuState::INTRO, LevelState::IDLE, false, IngameMenuState::INTRO},
    };
    for (const auto& c : cases)
    {
        Ref<IngameMenuController> menu = MakeLevel();
        IngameMenuController::SetMenuState(c.state);
        levelDouble.state = c.level;
        menu->ExtraTimePanel->SetActive(c.extraTimePanel);
        PressEscape();
        EXPECT_EQ(menu->GetCurrentMenu(), c.after) << c.what;
        EXPECT_EQ(PanelActive("PauseMenuPanel"), c.after == IngameMenuState::PAUSE) << c.what;
        OrvexEngine::Object::DestroyImmediate(menu->get_transform()->get_parent()->get_gameObject());
        OrvexEngine::Time::set_timeScale(1.0f);
    }
}

TEST_F(IngameMenuTest, ThePlusButtonShowsInPlayAndGoesInTheOutro)
{
    // The level's coin display and its plus button are the HUD's.
    Ref<IngameMenuController> menu = MakeLevel(true);
    ASSERT_TRUE(menu->coinDisplay);
    EXPECT_EQ(std::string(menu->coinDisplay->get_transform()->get_parent()->get_name().View()), "CoinDisplayHolder");
    ASSERT_TRUE(menu->get_coinShopButton());
    Ref<OrvexEngine::SpriteRenderer> plus = menu->get_coinShopButton()->GetComponent<OrvexEngine::SpriteRenderer>();
    const struct
    {
        IngameMenuState state;
        bool shown;
    } steps[] = {{IngameMenuState::NONE, true}, {IngameMenuState::OUTRO, false}, {IngameMenuState::NONE, true}};
    for (const auto& step : steps)
    {
        plus->set_enabled(!step.shown);
        IngameMenuController::SetMenuState(step.state);
        EXPECT_EQ(plus->get_enabled(), step.shown) << int(step.state);
    }
}

TEST_F(IngameMenuTest, ResumingShowsTheHudAfterAThirdAndTheTimeAtTheEndOfTheReversedPause)
{
    Ref<IngameMenuController> menu = MakeLevel();
    IngameMenuController::SetMenuState(IngameMenuState::NONE);
    EXPECT_TRUE(HudShown());
    IngameMenuController::SetMenuState(IngameMenuState::PAUSE);
    EXPECT_TRUE(TimeStopped());
    EXPECT_FALSE(HudShown());
    EXPECT_EQ(levelDouble.state, LevelState::PAUSE);
    EXPECT_TRUE(PanelActive("PauseMenuPanel"));
    Run(1.0f);

    IngameMenuController::SetMenuState(IngameMenuState::NONE);
    Run(0.26f);
    EXPECT_FALSE(HudShown());
    Run(0.1f);
    EXPECT_TRUE(HudShown()) << "0.3 s after the reversed pause animation started";
    EXPECT_TRUE(TimeStopped()) << "the time waits for the animation's end";
    EXPECT_TRUE(PanelActive("PauseMenuPanel"));
    Run(0.5f);
    EXPECT_FALSE(TimeStopped());
    EXPECT_FALSE(PanelActive("PauseMenuPanel"));
    EXPECT_EQ(levelDouble.state, LevelState::IDLE) << "the level returns to its state before the pause";
}

TEST_F(IngameMenuTest, APopupOverThePauseMenuLeavesTheLevelPausedWhenItCloses)
{
    Ref<IngameMenuController> menu = MakeLevel();
    IngameMenuController::SetMenuState(IngameMenuState::NONE);
    IngameMenuController::SetMenuState(IngameMenuState::PAUSE);
    Run(1.0f);

    // The options popup of the popup stack.
    menu->ShowPopup(Game::MenuPopup::OPTIONSTOUCH, true);
    Run(0.3f);
    menu->CloseLastPopup(true);
    Run(0.5f);
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), Game::MenuPopup::NONE);
    EXPECT_TRUE(TimeStopped());
    EXPECT_EQ(levelDouble.state, LevelState::PAUSE);
    EXPECT_FALSE(HudShown());

    // A tween popup opened and closed over the pause menu undoes only what its opening did.
    Ref<OrvexEngine::GameObject> popupRoot = New("TweenPopup");
    Ref<TweenScale> scale = Under(popupRoot, "Panel")->AddComponent<TweenScale>();
    scale->from = OrvexEngine::Vector3(0, 0, 1);
    scale->duration = 0.2f;
    scale->set_enabled(false);
    Ref<OrvexEngine::GameObject> overlay = Under(popupRoot, "Overlay");
    overlay->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<Game::TweenAlphaSprite> fade = overlay->AddComponent<Game::TweenAlphaSprite>();
    fade->duration = 0.2f;
    fade->set_enabled(false);
    Ref<Game::PopupBase> popup = popupRoot->AddComponent<Game::PopupBase>();
    Frame();
    popup->Show();
    Run(0.3f);
    popup->Hide();
    Run(0.3f);
    EXPECT_FALSE(popup->GetShow());
    EXPECT_TRUE(TimeStopped()) << "the pause menu is still up";
    EXPECT_EQ(levelDouble.state, LevelState::PAUSE);
    EXPECT_FALSE(HudShown());
    EXPECT_EQ(menu->GetCurrentMenu(), IngameMenuState::PAUSE);

    // While playing, the same popup pauses the level and its closing resumes it.
    IngameMenuController::SetMenuState(IngameMenuState::NONE);
    Run(1.0f);
    ASSERT_FALSE(TimeStopped());
    popup->Show();
    EXPECT_TRUE(TimeStopped());
    EXPECT_EQ(levelDouble.state, LevelState::PAUSE);
    Run(0.3f);
    popup->Hide();
    Run(0.3f);
    EXPECT_FALSE(TimeStopped());
    EXPECT_EQ(levelDouble.state, LevelState::IDLE);
}

TEST_F(IngameMenuTest, ReversedAnimationsMirrorTheTiming)
{
    Ref<Game::MenuAnimation> animation = New("Animation")->AddComponent<Game::MenuAnimation>();
    animation->startDelay = 0.1f;
    animation->animation = List({Element("A", 0.2f, 0.3f), Element("B", 0.5f, 0.3f), Element("C", 0.0f, 0.1f),
                                 Element("D", 0.7f, 0.5f)});
    auto at = [&](int32_t i) { return animation->animation.Get(i); };
    at(2)->keepDelayAndDuration = true;
    at(3)->excludeFromAnimationDown = true;
    auto delayOf = [&](int32_t i) { return at(i)->tps->delay; };

    EXPECT_FLOAT_EQ(animation->Play(false), 1.2f);
    EXPECT_FLOAT_EQ(delayOf(0), 0.3f);
    EXPECT_FLOAT_EQ(delayOf(3), 0.8f);
    EXPECT_FLOAT_EQ(at(1)->tps->duration, 0.3f);

    at(3)->tps->delay = 42.0f;
    EXPECT_FLOAT_EQ(animation->Play(true), 0.8f) << "the excluded element does not count in reverse";
    EXPECT_FLOAT_EQ(delayOf(0), 0.1f + 0.3f) << "delay 0.2 + 0.3 in an animation ending at 0.8 reverses at 0.3";
    EXPECT_FLOAT_EQ(delayOf(1), 0.1f + 0.0f);
    EXPECT_FLOAT_EQ(delayOf(2), 0.1f + 0.0f) << "kept timing";
    EXPECT_FLOAT_EQ(delayOf(3), 42.0f) << "excluded from the reverse";
    EXPECT_EQ(at(0)->tps->get_direction(), UITweener::Direction::Reverse);
    EXPECT_TRUE(at(0)->tps->get_enabled());
}

TEST_F(IngameMenuTest, TheLostPanelOffersPlayOnlyWhenTheNextLevelIsOpen)
{
    Ref<Game::MenuAnimationLevelLost> lost = New("Lost")->AddComponent<Game::MenuAnimationLevelLost>();
    lost->levelLostNormal = List({Element("N", 0.0f, 0.2f)});
    lost->levelLostWithPlay = Game::MenuAnimationList::New();
    for (const char* name : {"E0", "E1", "E2", "E3"})
    {
        Ref<OrvexEngine::GameObject> go = New(name);
        Ref<Game::TweenPositioningScript> tween = go->AddComponent<Game::TweenPositioningScript>();
        tween->set_enabled(false);
        Ref<Game::MenuAnimationStruct> entry = NewScriptObject<Game::MenuAnimationStruct>();
        entry->tps = Ref<UITweener>(tween.Get());
        lost->levelLostWithPlay.Add(entry);
    }
    auto tween = [&](int32_t i) { return CastObject<Game::TweenPositioningScript>(lost->levelLostWithPlay.Get(i)->tps); };
    const struct
    {
        int level;
        bool unlockNext;
        bool withPlay;
    } cases[] = {{10, true, false}, {4, false, false}, {4, true, true}};
    for (const auto& c : cases)
    {
        game->set_currentChapter(1);
        game->set_currentLevel(c.level);
        if (c.unlockNext)
            game->UnlockLevel(1, c.level + 1, false);
        lost->levelLostWithPlay.Get(3)->tps->get_gameObject()->SetActive(true);
        Game::MenuAnimationList list = lost->GetAnimation();
        EXPECT_EQ(list.GetObject() == lost->levelLostWithPlay.GetObject(), c.withPlay) << c.level;
        EXPECT_EQ(lost->levelLostWithPlay.Get(3)->tps->get_gameObject()->get_activeSelf(), c.withPlay) << c.level;
    }
    EXPECT_FLOAT_EQ(tween(1)->from.x, 1.6f);
    EXPECT_FLOAT_EQ(tween(1)->to.x, 0.6f);
    EXPECT_FLOAT_EQ(tween(2)->from.x, 1.75f);
    EXPECT_FLOAT_EQ(tween(2)->to.x, 0.75f);
    EXPECT_FLOAT_EQ(tween(2)->to.y, 0.14f);
}

TEST_F(IngameMenuTest, TheCupSoundsFollowTheCupsAndLevelFiveAsksForARating)
{
    RatingDouble rating;
    Game::GameServicesLink::current = &rating;
    Game::LevelInformation& info = AddFlowScript<Game::LevelInformation>("LevelInformation");
    info.cup1Time = 5;
    info.cup2Time = 10;
    info.cup3Time = 15;
    const struct
    {
        float remaining;
        int level;
        size_t sounds;
        int dialogs;
    } cases[] = {{100.0f, 5, 3, 1}, {12.0f, 5, 2, 1}, {7.0f, 4, 1, 0}, {2.0f, 4, 0, 0}};
    for (const auto& c : cases)
    {
        Ref<IngameMenuController> menu = MakeLevel();
        info.gameTime = c.remaining;
        game->set_currentLevel(c.level);
        effects.played.clear();
        rating.dialogs = 0;
        menu->PlayFirstCupSound();
        menu->PlaySecondCupSound();
        menu->PlayFinalCupSound();
        EXPECT_EQ(effects.played.size(), c.sounds) << c.remaining;
        Run(1.9f);
        EXPECT_EQ(rating.dialogs, 0) << "the rating waits 2 s";
        Run(0.2f);
        EXPECT_EQ(rating.dialogs, c.dialogs) << "only in level 5, whatever the cups";
        OrvexEngine::Object::DestroyImmediate(menu->get_transform()->get_parent()->get_gameObject());
    }
    Game::GameServicesLink::current = &services;
}

TEST_F(IngameMenuTest, BackInTheFinishedPanelLeavesForTheMenusPageTheLevelEarned)
{
    const struct
    {
        bool newChapter;
        int shopCounter, played;
        const char* jumper;
        int counterAfter;
        const char* scene;
    } cases[] = {
        {false, 0, 0, "LevelSelection", 1, "MainMenu"},
        {true, 0, 0, "ChapterSelection", 1, "MainMenu"},
        {false, 4, 2, "LevelSelection", 0, "ShopPopupScreen"},
    };
    for (const auto& c : cases)
    {
        Ref<IngameMenuController> menu = MakeLevel();
        game->shopScreenCounter = c.shopCounter;
        game->levelPlayedSinceLastShopScreen = c.played;
        game->nextScene = ScriptString("");
        levelDouble.newChapter = c.newChapter;
        IngameMenuController::SetMenuState(IngameMenuState::NONE);
        IngameMenuController::SetMenuState(IngameMenuState::FINISH);
        effects.fades.clear();
        PressEscape();
        EXPECT_EQ(std::string(game->mainMenuJumper.View()), c.jumper);
        EXPECT_EQ(game->shopScreenCounter, c.counterAfter);
        EXPECT_EQ(effects.fades, std::vector<float>{0.45f});
        EXPECT_FALSE(TimeStopped());
        Run(0.5f);
        EXPECT_EQ(std::string(game->nextScene.View()), c.scene)
            << c.jumper;
        OrvexEngine::Object::DestroyImmediate(menu->get_transform()->get_parent()->get_gameObject());
    }
}

TEST_F(IngameMenuTest, TheExtraTimeButtonCountsTheLevelsCoinsToo)
{
    Ref<IngameMenuController> menu = MakeLevel();
    menu->newRecord = New("NewRecord");
    menu->newChapter = New("NewChapter");
    const struct
    {
        int saved, collected;
        bool enough;
    } cases[] = {{60, 40, true}, {60, 39, false}, {100, 0, true}};
    for (const auto& c : cases)
    {
        menu->newRecord->SetActive(false);
        menu->newChapter->SetActive(false);
        Ref<Game::ButtonExtraTimeGetIt> button = New("GetIt")->AddComponent<Game::ButtonExtraTimeGetIt>();
        button->enoughCoinsAction = EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(menu.Get()), "StartNewRecordIn");
        button->notEnoughCoinsAction = EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(menu.Get()), "StartNewChapterIn");
        game->set_PlayerCoins(c.saved);
        levelDouble.coins = c.collected;
        button->OnButtonUp();
        EXPECT_EQ(menu->newRecord->get_activeSelf(), c.enough) << c.saved << " + " << c.collected;
        EXPECT_EQ(menu->newChapter->get_activeSelf(), !c.enough) << c.saved << " + " << c.collected;
    }
}

TEST_F(IngameMenuTest, PlayOnGoesToTheNextLevelOrAfterTheLastToTheChapters)
{
    const struct
    {
        int level, shopCounter, played;
        int levelAfter, counterAfter;
        const char* nextScene;
        const char* jumper;
    } cases[] = {
        {3, 0, 0, 4, 0, "Chapter_2_Level_4", ""},
        {10, 0, 2, 10, 0, "MainMenu", "ChapterSelection"},
        // Every outfit of the fresh save is still locked: the teaser scene comes first.
        {4, 5, 3, 5, 0, "ShopPopupScreen", ""},
        // After the last level the teaser follows the fade-out, resetting the counter only when due.
        {10, 5, 3, 10, 0, "ShopPopupScreen", "ChapterSelection"},
        {10, 4, 3, 10, 4, "ShopPopupScreen", "ChapterSelection"},
    };
    for (const auto& c : cases)
    {
        game->set_currentChapter(2);
        game->set_currentLevel(c.level);
        game->shopScreenCounter = c.shopCounter;
        game->levelPlayedSinceLastShopScreen = c.played;
        game->mainMenuJumper = ScriptString("");
        game->nextScene = ScriptString("");
        Ref<Game::ButtonFinishPlay> button = New("Play")->AddComponent<Game::ButtonFinishPlay>();
        button->OnButtonUp();
        Run(0.54f);
        EXPECT_EQ(game->get_currentLevel(), c.levelAfter) << c.level;
        EXPECT_EQ(game->shopScreenCounter, c.counterAfter) << c.level;
        EXPECT_EQ(std::string(game->nextScene.View()), c.nextScene) << c.level;
        EXPECT_EQ(std::string(game->mainMenuJumper.View()), c.jumper) << c.level;
    }
    EXPECT_EQ(std::string(Game::LevelSceneName(2, 5).View()), "Chapter_2_Level_5");
}

// Leaving the pause menu or the versus popup puts the sound effects back as the setting says.
TEST_F(IngameMenuTest, ThePauseAndVersusButtonsRestoreTheSoundEffects)
{
    struct MuteLog : public leveltest::EffectsDouble
    {
        void Mute(bool muted, int32_t category) override
        {
            mutes.push_back(std::string(muted ? "mute " : "unmute ") + std::to_string(category));
        }
        std::vector<std::string> mutes;
    } sounds;
    Game::EffectsLink* previous = Game::EffectsLink::current;
    Game::EffectsLink::current = &sounds;
    for (const bool soundOn : {true, false})
    {
        game->soundEnabled = soundOn;
        const std::string expected = soundOn ? "unmute 0" : "mute 0";
        const Ref<Game::ButtonBase> buttons[] = {New("Resume")->AddComponent<Game::ButtonPausePlay>(),
                                                 New("Restart")->AddComponent<Game::ButtonPauseRestart>(),
                                                 New("Leave")->AddComponent<Game::ButtonPauseMainMenu>(),
                                                 New("Back")->AddComponent<Game::ButtonVSMainMenu>()};
        for (const Ref<Game::ButtonBase>& button : buttons)
        {
            sounds.mutes.clear();
            button->OnButtonUp();
            EXPECT_EQ(sounds.mutes, std::vector<std::string>{expected}) << button->get_gameObject()->get_name().View();
        }
    }
    Game::EffectsLink::current = previous;
}

TEST_F(IngameMenuTest, TheLostPanelsPlayButtonLeavesTheGamepadRowWhenTheNextLevelIsLocked)
{
    game->set_currentChapter(1);
    game->set_currentLevel(10);
    Ref<OrvexEngine::GameObject> restart = New("Restart");
    Ref<Game::ButtonBase> restartButton = restart->AddComponent<Game::ButtonBase>();
    Ref<OrvexEngine::GameObject> holderObject = New("HighscoreHolder");
    Ref<Game::ButtonHolder> holder = holderObject->AddComponent<Game::ButtonHolder>();
    Ref<OrvexEngine::GameObject> playObject = New("PlayOn");
    playObject->SetActive(false);
    Ref<Game::ButtonLostPlay> play = playObject->AddComponent<Game::ButtonLostPlay>();
    play->otherButtonsPositionsScripts = ScriptArray<Ref<Game::ButtonBase>>::New(2);
    play->otherButtonsPositionsScripts.Set(1, restartButton);
    play->buttonLocalHighscoreHolder = holder;
    restartButton->onRight = playObject;
    playObject->SetActive(true);
    Frame();
    EXPECT_EQ(restartButton->onRight.Get(), holderObject.Get());
    EXPECT_EQ(holder->onLeft.Get(), restart.Get());
}

TEST_F(IngameMenuTest, ThePauseButtonsResumeRestartAndLeave)
{
    Ref<IngameMenuController> menu = MakeLevel();
    IngameMenuController::SetMenuState(IngameMenuState::NONE);
    IngameMenuController::SetMenuState(IngameMenuState::PAUSE);
    Ref<Game::ButtonPausePlay> resume = New("Resume")->AddComponent<Game::ButtonPausePlay>();
    resume->OnButtonUp();
    EXPECT_EQ(menu->GetCurrentMenu(), IngameMenuState::NONE);

    game->nextScene = ScriptString("");
    Ref<Game::ButtonPauseRestart> restart = New("Restart")->AddComponent<Game::ButtonPauseRestart>();
    OrvexEngine::Time::set_timeScale(0.0f);
    restart->OnButtonUp();
    EXPECT_TRUE(game->restartedLevel);
    EXPECT_FALSE(TimeStopped());

    levelDouble.newChapter = true;
    game->shopScreenCounter = 5;
    game->levelPlayedSinceLastShopScreen = 3;
    Ref<Game::ButtonPauseMainMenu> leave = New("Leave")->AddComponent<Game::ButtonPauseMainMenu>();
    OrvexEngine::Time::set_timeScale(0.0f);
    // The level's ignored layer pairs end with it.
    OrvexEngine::Physics2D::IgnoreLayerCollision(8, 17, true);
    game->nextScene = ScriptString("");
    leave->OnButtonUp();
    EXPECT_FALSE(TimeStopped());
    EXPECT_EQ(std::string(game->mainMenuJumper.View()), "ChapterSelection");
    EXPECT_EQ(game->shopScreenCounter, 0) << "the teaser was due";
    ASSERT_NE(GetPhysics2DSettingsPtr(), nullptr);
    EXPECT_FALSE(GetPhysics2DSettingsPtr()->GetIgnoreLayerCollision(8, 17));
    Run(0.54f);
    EXPECT_EQ(std::string(game->nextScene.View()), "ShopPopupScreen") << "after the fade-out";
    game->shopScreenCounter = 4;
    game->nextScene = ScriptString("");
    New("Leave")->AddComponent<Game::ButtonPauseMainMenu>()->OnButtonUp();
    Run(0.54f);
    EXPECT_EQ(std::string(game->nextScene.View()), "MainMenu") << "the teaser not due";
    EXPECT_EQ(game->shopScreenCounter, 4);

    Ref<Game::ButtonAchievementAccept> accept = New("Accept")->AddComponent<Game::ButtonAchievementAccept>();
    IngameMenuController::SetMenuState(IngameMenuState::OUTRO);
    accept->OnButtonUp();
    EXPECT_EQ(menu->GetCurrentMenu(), IngameMenuState::NONE) << "back to the state before";
}

TEST_F(IngameMenuTest, TheMenusLinkReachesTheLiveOwners)
{
    Game::MenusLink& link = Game::MenusOfGame();
    EXPECT_EQ(link.get_currentIngameMenuState(), IngameMenuState::NONE) << "outside a level";
    link.SetMenuState(IngameMenuState::PAUSE);
    Ref<IngameMenuController> menu = MakeLevel();
    link.SetMenuState(IngameMenuState::NONE);
    EXPECT_EQ(link.get_currentIngameMenuState(), IngameMenuState::NONE);
    EXPECT_FALSE(link.get_currentlySnapped());
    Game::SnapView::currentlySnapped = true;
    EXPECT_TRUE(link.get_currentlySnapped()) << "the snapped view is up";
    Game::SnapView::currentlySnapped = false;
    link.SetIngameHUDVisibility(false);
    EXPECT_FALSE(HudShown());
    link.SetButtonsAllowed(false);
    EXPECT_FALSE(Game::ButtonBase::get_buttonsAllowed());
    link.ShowPopup(int32_t(Game::MenuPopup::OPTIONSTOUCH));
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), Game::MenuPopup::OPTIONSTOUCH);

    Game::IngameMenuLink& ingame = Game::IngameMenuOfLevel();
    EXPECT_EQ(ingame.get_currentPopupOpened(), int32_t(Game::MenuPopup::OPTIONSTOUCH));
    EXPECT_FALSE(ingame.ExtraTimePanelActive());
    ingame.SetBuyButtonEnabled(false);
    EXPECT_FALSE(menu->buttonsExtraTime[0]->getEnabled());
    link.SetMenuState(IngameMenuState::EXTRATIME);
    EXPECT_TRUE(ingame.ExtraTimePanelActive());
    EXPECT_TRUE(TimeStopped());
    ingame.HideAll();
    EXPECT_EQ(menu->GetCurrentMenu(), IngameMenuState::NONE);
}
TEST_F(IngameMenuTest, TheStartButtonConfirmsTheBallSilently)
{
    Ref<BallChoiceStandIn> choice = New("BallSelection")->AddComponent<BallChoiceStandIn>();
    Ref<OrvexEngine::GameObject> buttonObject = New("StartButton");
    Ref<Game::BallSelectionStartButton> button = buttonObject->AddComponent<Game::BallSelectionStartButton>();
    button->ballSelection = Ref<OrvexEngine::MonoBehaviour>(choice.Get());
    Frame();
    button->OnMouseUpAsButton();
    EXPECT_EQ(choice->selected, 1);
    EXPECT_TRUE(effects.played.empty()) << "no click sound";
    button->ballSelection = nullptr;
    EXPECT_THROW(button->OnButtonUp(), NullReferenceException);
}
TEST_F(IngameMenuTest, TheCoinShopInALevelStopsOnlyWhatNoMenuStoppedAndItsClosingRestoresThat)
{
    const struct
    {
        IngameMenuState state;
        bool hudBefore;
        LevelState levelWhileOpen;
        bool hudWhileOpen;
        LevelState levelAfter;
        bool hudAfter;
    } cases[] = {
        // The intro neither stops the level nor hides the HUD; as no menu stopped the time, the
        // closing releases the level to its last state all the same (the double's intro).
        {IngameMenuState::INTRO, false, LevelState::IDLE, false, LevelState::INTRO, false},
        {IngameMenuState::NONE, true, LevelState::PAUSE, false, LevelState::IDLE, true},
        {IngameMenuState::PAUSE, false, LevelState::PAUSE, false, LevelState::PAUSE, false},
    };
    for (const auto& c : cases)
    {
        Ref<IngameMenuController> menu = MakeLevel();
        levelDouble.state = LevelState::IDLE;
        if (c.state != IngameMenuState::INTRO)
            IngameMenuController::SetMenuState(IngameMenuState::NONE);
        IngameMenuController::SetMenuState(c.state);
        Run(1.0f);
        EXPECT_EQ(HudShown(), c.hudBefore) << int(c.state);
        Game::MenuControllerParent::OpenCoinshop(true);
        EXPECT_EQ(levelDouble.state, c.levelWhileOpen) << int(c.state);
        EXPECT_EQ(HudShown(), c.hudWhileOpen) << int(c.state);
        Run(0.3f);
        menu->CloseLastPopup(true);
        Run(0.3f);
        EXPECT_FALSE(menu->popupInstance[0]->get_activeSelf());
        EXPECT_EQ(levelDouble.state, c.levelAfter) << int(c.state);
        EXPECT_EQ(HudShown(), c.hudAfter) << int(c.state);
        OrvexEngine::Object::DestroyImmediate(menu->get_transform()->get_parent()->get_gameObject());
        OrvexEngine::Time::set_timeScale(1.0f);
    }
}

TEST_F(IngameMenuTest, TheCoinShopStaysClosedOverTheFinishedPanelUnlessForced)
{
    Ref<IngameMenuController> menu = MakeLevel();
    IngameMenuController::SetMenuState(IngameMenuState::NONE);
    IngameMenuController::SetMenuState(IngameMenuState::FINISH);
    menu->SetInTransitionFalse();
    Game::MenuControllerParent::OpenCoinshop(false);
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), Game::MenuPopup::NONE);
    Game::MenuControllerParent::OpenCoinshop(true);
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), Game::MenuPopup::COINSHOP);
}

TEST_F(IngameMenuTest, TheTutorialPopupPausesAPlayingLevelAndItsClosingResumesIt)
{
    Ref<IngameMenuController> menu = MakeLevel();
    IngameMenuController::SetMenuState(IngameMenuState::NONE);
    ASSERT_TRUE(HudShown());
    menu->ShowPopup(Game::MenuPopup::TUTORIAL, true);
    EXPECT_TRUE(menu->tutorialOpened);
    EXPECT_EQ(levelDouble.state, LevelState::PAUSE);
    EXPECT_TRUE(TimeStopped());
    EXPECT_FALSE(HudShown());
    Run(0.3f);
    menu->CloseLastPopup(true);
    Run(0.3f);
    EXPECT_FALSE(menu->tutorialOpened);
    EXPECT_EQ(levelDouble.state, LevelState::IDLE);
    EXPECT_FALSE(TimeStopped());
    EXPECT_TRUE(HudShown());
}

TEST_F(IngameMenuTest, ThePauseMenuGivesTheFocusBackToTheButtonThatOpenedAPopup)
{
    Ref<IngameMenuController> menu = MakeLevel();
    menu->usingKeyboard = true;
    IngameMenuController::SetMenuState(IngameMenuState::NONE);
    EXPECT_FALSE(menu->selectedObject) << "no focus while playing";
    IngameMenuController::SetMenuState(IngameMenuState::PAUSE);
    ASSERT_TRUE(menu->selectedObject);
    EXPECT_EQ(std::string(menu->selectedObject->get_name().View()), "ButtonPlay");
    Run(1.0f);

    Ref<OrvexEngine::GameObject> options = menuObject->get_transform()->Find("PauseMenuPanel/ButtonOptions")->get_gameObject();
    menu->UnselectCurrentObject();
    menu->SelectGameObject(options);
    menu->ShowPopup(Game::MenuPopup::OPTIONSTOUCH, true);
    EXPECT_FALSE(menu->selectedObject) << "the stub options popup has no focus target";
    Run(0.3f);
    menu->CloseLastPopup(true);
    ASSERT_TRUE(menu->selectedObject);
    EXPECT_EQ(menu->selectedObject.Get(), options.Get());
    EXPECT_TRUE(menu->lastSelectedObject[0]) << "the remembered entry stays set in the pause menu";
}

TEST_F(IngameMenuTest, TheExtraTimeOfferBlocksTheButtonsUntilItsAnimationEnds)
{
    Ref<IngameMenuController> menu = MakeLevel();
    Ref<Game::MenuAnimation> extra = New("ExtraAnimation")->AddComponent<Game::MenuAnimation>();
    extra->animation = List({Element("ExtraElement", 0.1f, 0.4f)});
    menu->menuAnimation_ExtraTime = extra;
    IngameMenuController::SetMenuState(IngameMenuState::NONE);
    menu->SetInTransitionFalse();
    IngameMenuController::SetMenuState(IngameMenuState::EXTRATIME);
    EXPECT_TRUE(PanelActive("ExtraTimePanel"));
    EXPECT_TRUE(Game::MenuControllerParent::get_inTransition());
    EXPECT_TRUE(TimeStopped());
    EXPECT_FALSE(HudShown());
    Run(0.44f);
    EXPECT_TRUE(Game::MenuControllerParent::get_inTransition());
    Run(0.1f);
    EXPECT_FALSE(Game::MenuControllerParent::get_inTransition());

    menu->CloseExtraTime();
    Run(0.44f);
    EXPECT_TRUE(PanelActive("ExtraTimePanel"));
    Run(0.1f);
    EXPECT_FALSE(PanelActive("ExtraTimePanel"));
}

// Extra time not bought: the offer closes with its reversed animation while the lost panel
// opens with its own; both ends come, so the offer's panel goes and the buttons are released.
TEST_F(IngameMenuTest, ALostLevelClosesTheExtraTimeOfferUnderItsPanel)
{
    Ref<IngameMenuController> menu = MakeLevel();
    Ref<Game::MenuAnimation> extra = New("ExtraAnimation")->AddComponent<Game::MenuAnimation>();
    extra->animation = List({Element("ExtraElement", 0.0f, 0.3f)});
    Ref<Game::MenuAnimation> lost = New("LostAnimation")->AddComponent<Game::MenuAnimation>();
    lost->animation = List({Element("LostElement", 0.0f, 0.5f)});
    menu->menuAnimation_ExtraTime = extra;
    menu->menuAnimation_LevelLost = lost;
    IngameMenuController::SetMenuState(IngameMenuState::NONE);
    IngameMenuController::SetMenuState(IngameMenuState::EXTRATIME);
    Run(0.4f);
    menu->CloseExtraTime();
    IngameMenuController::SetMenuState(IngameMenuState::LOST);
    EXPECT_TRUE(PanelActive("LevelLostPanel"));
    Run(0.36f);
    EXPECT_FALSE(PanelActive("ExtraTimePanel"));
    EXPECT_TRUE(Game::MenuControllerParent::get_inTransition());
    Run(0.2f);
    EXPECT_FALSE(Game::MenuControllerParent::get_inTransition());
    EXPECT_TRUE(PanelActive("LevelLostPanel"));
}

TEST_F(IngameMenuTest, BackInTheVersusPopupFadesAndReturnsToTheLevelSelection)
{
    Ref<IngameMenuController> menu = MakeLevel();
    OrvexEngine::Time::set_timeScale(0.0f);
    game->nextScene = ScriptString("");
    PressEscape();
    EXPECT_EQ(effects.fades, std::vector<float>{0.45f});
    EXPECT_EQ(std::string(game->nextScene.View()), "");
    Run(0.5f);
    EXPECT_EQ(std::string(game->nextScene.View()), "MainMenu");
    EXPECT_EQ(std::string(game->mainMenuJumper.View()), "LevelSelection");
    EXPECT_FALSE(TimeStopped());
}
TEST_F(IngameMenuTest, InTheFirstLevelTheShownTutorialPopupHoldsBackTheGamepadPause)
{
    const struct
    {
        int chapter, level;
        IngameMenuState after;
    } cases[] = {{1, 1, IngameMenuState::NONE}, {1, 2, IngameMenuState::PAUSE}};
    for (const auto& c : cases)
    {
        Ref<OrvexEngine::GameObject> tutorialMarker = New("Tutorial");
        // The tutorial popup as a tween popup, shown.
        Ref<OrvexEngine::GameObject> prefab = Prefab("TutorialPopup");
        // Scripts with their script assets, so that the copy keeps them.
        Ref<TweenScale> scale = Script<TweenScale>(Under(prefab, "Panel"));
        scale->duration = 0.1f;
        scale->set_enabled(false);
        Ref<OrvexEngine::GameObject> overlay = Under(prefab, "Overlay");
        overlay->AddComponent<OrvexEngine::SpriteRenderer>();
        Script<Game::TweenAlphaSprite>(overlay)->set_enabled(false);
        Script<Game::PopupBase>(prefab);
        game->set_currentChapter(c.chapter);
        game->set_currentLevel(c.level);
        Ref<IngameMenuController> menu = MakeLevel();
        menu->popupTutorialPrefab = nullptr;
        ASSERT_TRUE(menu->TutorialPopup) << "the level has an object named \"Tutorial\"";
        menu->TutorialPopup = OrvexEngine::Object::Instantiate(prefab);
        menu->TutorialPopup->SetActive(true);
        Frame();
        IngameMenuController::SetMenuState(IngameMenuState::NONE);
        menu->TutorialPopup->GetComponent<Game::PopupBase>()->Show();
        levelDouble.state = LevelState::IDLE;
        OrvexEngine::Time::set_timeScale(1.0f);
        PressEscape();
        EXPECT_EQ(menu->GetCurrentMenu(), c.after) << c.chapter << "-" << c.level;
        OrvexEngine::Object::DestroyImmediate(menu->get_transform()->get_parent()->get_gameObject());
        OrvexEngine::Object::DestroyImmediate(tutorialMarker);
        OrvexEngine::Time::set_timeScale(1.0f);
    }
}
TEST_F(IngameMenuTest, TheResultPanelsReleaseTheButtonsWhenTheirOpeningEnds)
{
    for (IngameMenuState state : {IngameMenuState::FINISH, IngameMenuState::LOST})
    {
        Ref<IngameMenuController> menu = MakeLevel();
        Ref<Game::MenuAnimation> opening = New("Opening")->AddComponent<Game::MenuAnimation>();
        opening->animation = List({Element("First", 0.0f, 0.2f), Element("Second", 0.3f, 0.3f)});
        menu->menuAnimation_LevelFinished = opening;
        menu->menuAnimation_LevelLost = opening;
        IngameMenuController::SetMenuState(IngameMenuState::NONE);
        menu->SetInTransitionFalse();
        IngameMenuController::SetMenuState(state);
        EXPECT_TRUE(Game::MenuControllerParent::get_inTransition()) << int(state);
        Run(0.56f);
        EXPECT_TRUE(Game::MenuControllerParent::get_inTransition()) << int(state);
        Run(0.08f);
        EXPECT_FALSE(Game::MenuControllerParent::get_inTransition()) << int(state);
        OrvexEngine::Object::DestroyImmediate(menu->get_transform()->get_parent()->get_gameObject());
    }
}
TEST_F(IngameMenuTest, RestartAndTheVersusPopupsWayBackGoThroughTheLoadingScreen)
{
    const struct
    {
        int shopCounter, played;
        int counterAfter;
        const char* scene;
    } restarts[] = {{5, 3, 0, "ShopPopupScreen"}, {4, 3, 4, ""}, {5, 2, 5, ""}};
    for (const auto& c : restarts)
    {
        game->shopScreenCounter = c.shopCounter;
        game->levelPlayedSinceLastShopScreen = c.played;
        game->nextScene = ScriptString("-");
        game->restartedLevel = false;
        Ref<Game::ButtonPauseRestart> restart = New("Restart")->AddComponent<Game::ButtonPauseRestart>();
        OrvexEngine::Time::set_timeScale(0.0f);
        services.calls.clear();
        restart->OnButtonUp();
        // The button logs the restart; reloading the level logs it once more.
        const size_t logged = size_t(std::count(services.calls.begin(), services.calls.end(), "LogEvent LEVEL_RESTART"));
        EXPECT_EQ(logged, *c.scene == 0 ? 2u : 1u) << c.shopCounter << "/" << c.played;
        EXPECT_TRUE(game->restartedLevel);
        EXPECT_FALSE(TimeStopped());
        EXPECT_EQ(game->shopScreenCounter, c.counterAfter) << c.shopCounter << "/" << c.played;
        // Without the teaser the level itself reloads (the test scene has no name).
        EXPECT_EQ(std::string(game->nextScene.View()), c.scene) << c.shopCounter << "/" << c.played;
    }

    Ref<Game::ButtonVSMainMenu> back = New("Back")->AddComponent<Game::ButtonVSMainMenu>();
    game->nextScene = ScriptString("");
    OrvexEngine::Physics2D::IgnoreLayerCollision(8, 11, true);
    OrvexEngine::Time::set_timeScale(0.0f);
    effects.fades.clear();
    back->OnButtonUp();
    EXPECT_FALSE(TimeStopped());
    EXPECT_EQ(std::string(game->mainMenuJumper.View()), "LevelSelection");
    EXPECT_FALSE(GetPhysics2DSettingsPtr()->GetIgnoreLayerCollision(8, 11));
    EXPECT_EQ(effects.fades, std::vector<float>{0.45f});
    Run(0.54f);
    EXPECT_EQ(std::string(game->nextScene.View()), "MainMenu");
}
TEST_F(IngameMenuTest, TheHighscorePopupInALevelScrollsToTheChaptersFirstLevelAtOnce)
{
    const struct
    {
        int chapter;
        const char* scroll;
    } cases[] = {{2, "12 at once"}, {1, "-1 at once"}};
    for (const auto& c : cases)
    {
        ScrollRecorder::scrolls.clear();
        game->set_currentChapter(c.chapter);
        Ref<OrvexEngine::GameObject> highscores = Prefab("Highscore");
        Script<ScrollRecorder>(Under(highscores, "HighscorePanel/HighscoreScrollHolder"));
        pendingHighscorePrefab = highscores;
        Ref<IngameMenuController> menu = MakeLevel();
        ASSERT_TRUE(menu->get_highscorePanelScrollSelection());
        IngameMenuController::SetMenuState(IngameMenuState::NONE);
        IngameMenuController::SetMenuState(IngameMenuState::PAUSE);
        menu->ShowPopup(Game::MenuPopup::HIGHSCORE, true);
        EXPECT_EQ(ScrollRecorder::scrolls, std::vector<std::string>{c.scroll}) << c.chapter;
        EXPECT_TRUE(menu->GetPopupInstance(Game::MenuPopup::HIGHSCORE)->get_activeSelf());
        OrvexEngine::Object::DestroyImmediate(menu->get_transform()->get_parent()->get_gameObject());
        pendingHighscorePrefab = nullptr;
        OrvexEngine::Time::set_timeScale(1.0f);
    }
}
TEST_F(IngameMenuTest, TheGamepadInformationPausesOnlyAPlayingLevel)
{
    const struct
    {
        IngameMenuState state;
        LevelState whileOpen;
        LevelState after;
    } cases[] = {{IngameMenuState::NONE, LevelState::PAUSE, LevelState::IDLE},
                 {IngameMenuState::INTRO, LevelState::IDLE, LevelState::IDLE}};
    for (const auto& c : cases)
    {
        Ref<IngameMenuController> menu = MakeLevel();
        levelDouble.state = LevelState::IDLE;
        levelDouble.lastState = LevelState::IDLE;
        IngameMenuController::SetMenuState(c.state);
        menu->ShowPopup(Game::MenuPopup::GAMEPADINFO, true);
        EXPECT_EQ(levelDouble.state, c.whileOpen) << int(c.state);
        Run(0.3f);
        menu->CloseLastPopup(true);
        EXPECT_EQ(levelDouble.state, c.after) << int(c.state);
        OrvexEngine::Object::DestroyImmediate(menu->get_transform()->get_parent()->get_gameObject());
    }
}
TEST_F(IngameMenuTest, TheMenusRegistrationFillsOnlyEmptyLinks)
{
    Game::MenusLink* const menusBefore = Game::MenusLink::current;
    Game::IngameMenuLink* const ingameBefore = Game::IngameMenuLink::current;
    Game::MenusLink::current = nullptr;
    Game::IngameMenuLink::current = nullptr;
    RegisterGameMenusLibrary();
    EXPECT_EQ(Game::MenusLink::current, &Game::MenusOfGame());
    EXPECT_EQ(Game::IngameMenuLink::current, &Game::IngameMenuOfLevel());
    flowtest::MenusDouble other;
    Game::MenusLink::current = &other;
    RegisterGameMenusLibrary();
    EXPECT_EQ(Game::MenusLink::current, &other) << "a link already in place stays";
    Game::MenusLink::current = menusBefore;
    Game::IngameMenuLink::current = ingameBefore;
}
TEST_F(IngameMenuTest, AnAnimationsElementsGoThroughTheStoredFormInline)
{
    Ref<Game::MenuAnimation> original = New("Stored")->AddComponent<Game::MenuAnimation>();
    original->startDelay = 0.25f;
    original->animation = List({Element("Kept", 0.2f, 0.3f), Element("Excluded", 0.5f, 0.4f)});
    original->animation.Get(0)->keepDelayAndDuration = true;
    original->animation.Get(1)->excludeFromAnimationDown = true;
    const Ref<UITweener> firstTween = original->animation.Get(0)->tps;

    dynamic_array<uint8_t> stored(kMemTempAlloc);
    {
        auto& native = *static_cast<MonoBehaviour*>(original->GetCachedPtr());
        StreamWriteTransfer write(stored, 0);
        TransferScriptFields(write, native.GetInstance(), native.GetManagedClass(), native.GetScriptCache());
    }
    Ref<Game::MenuAnimation> copied = New("Copied")->AddComponent<Game::MenuAnimation>();
    {
        auto& native = *static_cast<MonoBehaviour*>(copied->GetCachedPtr());
        StreamReadTransfer read(stored.data(), stored.size(), 0, kMemTempAlloc);
        TransferScriptFields(read, native.GetInstance(), native.GetManagedClass(), native.GetScriptCache());
        ASSERT_FALSE(read.HasFailed());
    }
    EXPECT_FLOAT_EQ(copied->startDelay, 0.25f);
    ASSERT_FALSE(copied->animation.IsNull());
    ASSERT_EQ(copied->animation.Count(), 2);
    Ref<Game::MenuAnimationStruct> first = copied->animation.Get(0);
    Ref<Game::MenuAnimationStruct> second = copied->animation.Get(1);
    EXPECT_NE(first.Get(), original->animation.Get(0).Get()) << "held inline, not shared";
    EXPECT_FLOAT_EQ(first->startDelay, 0.2f);
    EXPECT_FLOAT_EQ(first->duration, 0.3f);
    EXPECT_TRUE(first->keepDelayAndDuration);
    EXPECT_FALSE(first->excludeFromAnimationDown);
    EXPECT_TRUE(second->excludeFromAnimationDown);
    EXPECT_FLOAT_EQ(second->duration, 0.4f);
    EXPECT_EQ(first->tps.Get(), firstTween.Get()) << "the element's tween is a reference";
    EXPECT_FLOAT_EQ(copied->Play(true), 0.5f);
}
} // namespace
} // namespace menutest
