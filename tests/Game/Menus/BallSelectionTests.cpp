#include <string>
#include <vector>
#include "BallOnlyLevel.h"
#include "LevelDisplaysTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Gameplay/BallBase.h"
#include "Kits/WidgetKit/TweenPosition.h"
#include "Game/Menus/HUDPanel.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Input/IntroCamera.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Menus/BallSelection.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Game/Menus/OverlayController.h"
#include "Game/Menus/VSPopup.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Services/Managed/Game/TBLocaleAdjust.h"

namespace menutest
{
// The level's menu controller as the ball row sees it: its focus starts on the second ball.
class BallRowMenu : public Game::MenuControllerParent
{
    ORVEX_SCRIPT_CLASS_BODY(BallRowMenu)
public:
    void Awake() { currentMenuController = this; }
    void OnDestroy()
    {
        if (currentMenuController.Get() == this)
            currentMenuController = nullptr;
    }
    void MenuRoomStateUpdate() override {}
    void EnableBackgroundButtons() override {}
    void DisableBackgroundButtons() override {}
    void GamepadButtonSelectionMenu() override
    {
        if (gamepad && secondBall)
            SelectGameObject(secondBall);
    }
    bool gamepad = false;
    Ref<OrvexEngine::GameObject> secondBall;
};
} // namespace menutest

using menutest::BallRowMenu;
using Game::TBLocaleAdjust;
ORVEX_SCRIPT_CLASS(BallRowMenu, kGameImageName, "", "BallRowMenu", Game::MenuControllerParent, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnDestroy);
}

namespace menutest
{
namespace
{
using Game::BallType;
using OrvexEngine::Vector3;

using BallLevelDouble = BallOnlyLevel;

class SoundsDouble : public Game::MenuEffectsLink
{
public:
    void PlaySound(const Ref<OrvexEngine::AudioClip>& clip, float volume, bool allowMultiple, int32_t category,
                   bool loop) override
    {
        sounds.push_back(std::to_string(clip.Get() != nullptr) + " " + std::to_string(volume).substr(0, 3) + " " +
                         std::to_string(allowMultiple) + " " + std::to_string(category) + " " + std::to_string(loop));
    }
    void FadeOut(float) override {}
    std::vector<std::string> sounds;
};

class AnalyticsDouble : public flowtest::ServicesDouble
{
public:
    void LogEvent(const std::string& name, const Parameters& parameters, const std::string&) override
    {
        for (const auto& [key, value] : parameters)
            events.push_back(name + " " + key + " " + value);
    }
    std::vector<std::string> events;
};

// The in-level menu's switches, with the HUD's visibility recorded.
class HudMenusDouble : public flowtest::MenusDouble
{
public:
    void SetIngameHUDVisibility(bool visible) override { calls.push_back(std::string("HUD ") + (visible ? "1" : "0")); }
};

class BallSelectionTest : public LevelDisplaysTest
{
protected:
    void SetUp() override
    {
        LevelDisplaysTest::SetUp();
        game = &StartController();
        game->set_currentChapter(2);
        game->set_currentLevel(3);
        Game::LevelControllerLink::current = &level;
        level.state = Game::LevelState::BUYBALL;
        previousPlay = Game::LevelPlayLink::current;
        previousSounds = Game::MenuEffectsLink::current;
        Game::LevelPlayLink::current = &play;
        Game::MenuEffectsLink::current = &sounds;
        Game::GameServicesLink::current = &analytics;
        Game::MenusLink::current = &ingameMenus;
        intro = OrvexEngine::Camera::get_main()->get_gameObject()->AddComponent<Game::IntroCamera>();
        intro->skippingEnabled = false;
        // Only its skipping switch is looked at; the flight needs the level's camera rig.
        intro->set_enabled(false);
        Ref<OrvexEngine::GameObject> ballObject = New("Ball");
        play.ball = ballObject->AddComponent<Game::BallBase>();
        play.ball->ballSprites = ScriptArray<Ref<OrvexEngine::Sprite>>::New(5);
        // Only its type is looked at here.
        ballObject->SetActive(false);
        Ref<OrvexEngine::GameObject> overlay = New("Overlay");
        overlay->AddComponent<OrvexEngine::SpriteRenderer>()->set_enabled(false);
        overlay->AddComponent<Game::OverlayController>();
        menu = Script<BallRowMenu>(New("IngameMenuController"));
        Frame();
    }
    void TearDown() override
    {
        Game::LevelControllerLink::current = nullptr;
        Game::LevelPlayLink::current = previousPlay;
        Game::MenuEffectsLink::current = previousSounds;
        Game::MenuControllerParent::currentMenuController = nullptr;
        Game::MenusLink::current = &menus;
        LevelDisplaysTest::TearDown();
    }

    // The versus popup with a row of three balls (time, normal, deception by default) and the
    // info panel, started in one frame.
    Ref<Game::BallSelection> MakeRow(const std::vector<BallType>& types = {BallType::TIME, BallType::NORMAL,
                                                                           BallType::DECEPTION},
                                     int32_t price = 50)
    {
        popupObject = New("VSPopup");
        popupObject->SetActive(false);
        Ref<Game::VSPopup> popup = Script<Game::VSPopup>(popupObject);
        Ref<OrvexEngine::GameObject> rowObject = Under(popupObject, "BallSelection");
        playButton = Under(popupObject, "PlayButton");
        playButton->SetActive(false);
        panel = Under(popupObject, "BallInfoPanel");
        for (const char* label : {"LabelDeceptionBall", "LabelTimeBall", "LabelNormalBall", "LabelSelect"})
            Under(panel, label)->SetActive(std::string(label) == "LabelSelect");
        Ref<TweenScale> scale = Script<TweenScale>(panel);
        scale->from = Vector3(0.0f, 0.0f, 1.0f);
        scale->duration = 0.4f;
        scale->set_enabled(false);
        Ref<Game::BallSelection> row = Script<Game::BallSelection>(rowObject);
        row->playButton = playButton;
        row->ballInfoPanel = panel;
        row->popup = popup;
        row->lockedSound = nullptr;
        normalSprite = NewSprite();
        selectedSprite = NewSprite();
        for (size_t i = 0; i < types.size(); ++i)
        {
            Ref<OrvexEngine::GameObject> buttonObject = Under(rowObject, ("Ball" + std::to_string(i)).c_str());
            buttonObject->AddComponent<OrvexEngine::SpriteRenderer>();
            Ref<OrvexEngine::GameObject> priceObject = Under(buttonObject, "PriceText");
            priceObject->get_transform()->set_localPosition(Vector3(0.7f, -0.4f, 0.1f));
            Script<TBLocaleAdjust>(priceObject);
            Ref<Game::BallShopButton> button = Script<Game::BallShopButton>(buttonObject);
            button->myBallType = types[i];
            button->ballPrice = price;
            button->priceText = priceObject->AddComponent<CCText>();
            button->coinIndicatorObject = Under(buttonObject, "Coin");
            button->normalBallShopButtonSprite = normalSprite;
            button->selectedBallShopButtonSprite = selectedSprite;
            if (i == 1)
                menu->secondBall = buttonObject;
        }
        popupObject->SetActive(true);
        Frame();
        return row;
    }
    Ref<Game::BallShopButton> Button(const Ref<Game::BallSelection>& row, int32_t i) { return row->shopButtons.Get(i); }
    // The info panel's labels that are on, in the order deception, time, normal, select.
    std::string Labels() const
    {
        std::string on;
        for (const char* label : {"LabelDeceptionBall", "LabelTimeBall", "LabelNormalBall", "LabelSelect"})
            if (panel->get_transform()->Find(label)->get_gameObject()->get_activeSelf())
                on += std::string(on.empty() ? "" : " ") + label;
        return on;
    }
    // Which buttons show the chosen look and hold the focus flag.
    std::string Chosen(const Ref<Game::BallSelection>& row) const
    {
        std::string chosen;
        for (int32_t i = 0; i < row->shopButtons.Length(); ++i)
        {
            Ref<Game::BallShopButton> button = row->shopButtons.Get(i);
            const bool look = button->myRenderer->get_sprite().Get() == selectedSprite.Get();
            EXPECT_EQ(look, button->get_Selected()) << i;
            chosen += look ? "x" : ".";
        }
        return chosen;
    }
    void SetBallUsed(BallType type) { Game::GameController::SetBallUsedForFree(int32_t(type)); }

    Game::GameController* game = nullptr;
    flowtest::LevelControllerDouble level;
    BallLevelDouble play;
    SoundsDouble sounds;
    AnalyticsDouble analytics;
    HudMenusDouble ingameMenus;
    Ref<Game::IntroCamera> intro;
    Ref<BallRowMenu> menu;
    Ref<OrvexEngine::GameObject> popupObject;
    Ref<OrvexEngine::GameObject> playButton;
    Ref<OrvexEngine::GameObject> panel;
    Ref<OrvexEngine::Sprite> normalSprite;
    Ref<OrvexEngine::Sprite> selectedSprite;

private:
    Game::LevelPlayLink* previousPlay = nullptr;
    Game::MenuEffectsLink* previousSounds = nullptr;
};

TEST_F(BallSelectionTest, ABallTypeIsFreeUntilItsFirstUseAndThenShowsItsPrice)
{
    SetBallUsed(BallType::DECEPTION);
    Ref<Game::BallSelection> row = MakeRow({BallType::TIME, BallType::NORMAL, BallType::DECEPTION}, 50);
    Button(row, 1)->ballPrice = 0;
    struct Row
    {
        int32_t button;
        const char* text;
        float x;
        bool coin;
        int32_t price;
        bool adjusterKept;
    };
    const Row rows[] = {
        {0, "loc:T_FREE", 0.0f, false, 0, true},
        {1, "loc:T_FREE", 0.0f, false, 0, true},
        {2, "50", 0.7f, true, 50, false},
    };
    Frame();
    for (const Row& row2 : rows)
    {
        SCOPED_TRACE(row2.button);
        Ref<Game::BallShopButton> button = Button(row, row2.button);
        EXPECT_EQ(Text(button->priceText), row2.text);
        const Vector3 at = button->priceText->get_transform()->get_localPosition();
        EXPECT_FLOAT_EQ(at.x, row2.x);
        EXPECT_FLOAT_EQ(at.y, -0.4f);
        EXPECT_FLOAT_EQ(at.z, 0.1f);
        EXPECT_EQ(button->coinIndicatorObject->get_activeSelf(), row2.coin);
        EXPECT_EQ(button->ballPrice, row2.price);
        EXPECT_EQ(bool(button->priceText->get_gameObject()->GetComponent<TBLocaleAdjust>()), row2.adjusterKept);
        EXPECT_EQ(button->selection.Get(), row.Get());
    }
}

TEST_F(BallSelectionTest, ChoosingSwitchesTheLookTheLabelsAndRevealsTheStartButtonOnce)
{
    Ref<Game::BallSelection> row = MakeRow();
    ASSERT_EQ(row->shopButtons.Length(), 3);
    EXPECT_EQ(Labels(), "LabelSelect");
    EXPECT_FALSE(playButton->get_activeSelf());
    EXPECT_EQ(Chosen(row), "...");
    Frame();
    EXPECT_FALSE(playButton->get_activeSelf());

    struct Step
    {
        int32_t button;
        const char* chosen;
        const char* labels;
    };
    const Step steps[] = {{0, "x..", "LabelTimeBall"}, {2, "..x", "LabelDeceptionBall"}, {1, ".x.", "LabelNormalBall"}};
    for (const Step& step : steps)
    {
        Button(row, step.button)->OnButtonUp();
        EXPECT_EQ(Chosen(row), step.chosen);
        EXPECT_EQ(Labels(), step.labels);
        EXPECT_EQ(row->get_currentSelectedButton().Get(), Button(row, step.button).Get());
    }
    // The versus popup holds the menu transition until its opening ends.
    Frame();
    EXPECT_FALSE(playButton->get_activeSelf());
    Game::MenuControllerParent::set_inTransition(false);
    Frame();
    EXPECT_TRUE(playButton->get_activeSelf());
    // Only choosing, so far: the level waits for the ball.
    EXPECT_EQ(level.state, Game::LevelState::BUYBALL);

    // The start button stays hidden while a menu transition runs, and comes once it ends.
    playButton->SetActive(false);
    row->playButtonShown = false;
    Game::MenuControllerParent::set_inTransition(true);
    Frame();
    EXPECT_FALSE(playButton->get_activeSelf());
    Game::MenuControllerParent::set_inTransition(false);
    Frame();
    EXPECT_TRUE(playButton->get_activeSelf());
    playButton->SetActive(false);
    Frame();
    EXPECT_FALSE(playButton->get_activeSelf());

    EXPECT_THROW(row->SetSelection(3), ArgumentOutOfRangeException);
    EXPECT_THROW(row->SetSelection(-1), ArgumentOutOfRangeException);
    row->SetSelection(2);
    EXPECT_EQ(Chosen(row), "..x");
}

TEST_F(BallSelectionTest, MovingTheFocusChoosesAndTheFirstBallSkipsThePanelPopIn)
{
    // With a gamepad the level's controller focuses the second ball at start, which chooses it.
    menu->gamepad = true;
    Ref<Game::BallSelection> row = MakeRow();
    EXPECT_EQ(Chosen(row), ".x.");
    EXPECT_EQ(Labels(), "LabelNormalBall");
    Ref<TweenScale> scale = row->ballInfoPanelScale;
    ASSERT_TRUE(scale);
    EXPECT_FLOAT_EQ(row->ballInfoPanelScale_defaultDuration, 0.4f);
    for (int32_t frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_FLOAT_EQ(scale->get_tweenFactor(), 1.0f);
    EXPECT_FALSE(scale->get_enabled());

    // Half out: the time ball's label comes without pop-in, the deception ball's with one of half the time.
    scale->set_tweenFactor(0.5f);
    Button(row, 0)->OnButtonGamepadOrKeyboardSelect();
    EXPECT_EQ(Chosen(row), "x..");
    EXPECT_FALSE(scale->get_enabled());
    Button(row, 2)->OnButtonGamepadOrKeyboardSelect();
    EXPECT_EQ(Chosen(row), "..x");
    EXPECT_TRUE(scale->get_enabled());
    EXPECT_FLOAT_EQ(scale->duration, 0.2f);
    // Already playing forward: a second pop-in changes nothing.
    scale->duration = 0.3f;
    row->BallInfoPanelScaleIn();
    EXPECT_FLOAT_EQ(scale->duration, 0.3f);
    // The focus arriving on the chosen ball keeps it.
    Button(row, 2)->OnButtonGamepadOrKeyboardSelect();
    EXPECT_EQ(Chosen(row), "..x");
}

TEST_F(BallSelectionTest, ConfirmingAFreeTimeBallStartsTheLevelWithItAndExplainsIt)
{
    game->set_PlayerCoins(10);
    Ref<Game::BallSelection> row = MakeRow();
    Button(row, 0)->OnButtonUp();
    EXPECT_EQ(level.state, Game::LevelState::BUYBALL);
    // A second click on the chosen ball confirms it.
    Button(row, 0)->OnButtonUp();
    EXPECT_EQ(game->get_PlayerCoins(), 10);
    EXPECT_EQ(play.ball->get_ballType(), BallType::TIME);
    EXPECT_TRUE(Game::GameController::WasBallAlreadyUsed(int32_t(BallType::TIME)));
    EXPECT_EQ(level.state, Game::LevelState::IDLE);
    EXPECT_EQ(ingameMenus.calls, std::vector<std::string>({"HUD 1", "SetMenuState 1"}));
    EXPECT_TRUE(intro->skippingEnabled);
    EXPECT_EQ(analytics.events, std::vector<std::string>({"BALL_USED FREE TIME"}));
    const std::vector<std::string> expected = {"Tutorial T_TUTORIAL_EXTRA_TIME_BALL", "LevelStart 0", "LevelStart 1",
                                               "LevelStart 2"};
    EXPECT_EQ(levelDisplays.calls, expected);
    EXPECT_TRUE(sounds.sounds.empty());
    Frame();
    EXPECT_FALSE(popupObject) << "the versus popup goes once the ball is paid";

    // The next level: the time ball now costs its price, which is paid and logged as paid.
    game->set_PlayerCoins(50);
    analytics.events.clear();
    levelDisplays.calls.clear();
    Ref<Game::BallSelection> next = MakeRow();
    EXPECT_EQ(Text(Button(next, 0)->priceText), "50");
    EXPECT_EQ(Button(next, 0)->ballPrice, 50);
    next->SetSelection(0);
    next->SelectBall();
    EXPECT_EQ(game->get_PlayerCoins(), 0) << "the exact price pays";
    EXPECT_EQ(analytics.events, std::vector<std::string>({"BALL_USED PAID TIME"}));
    ASSERT_FALSE(levelDisplays.calls.empty());
    EXPECT_EQ(levelDisplays.calls.front(), "Tutorial T_TUTORIAL_EXTRA_TIME_BALL");
}

TEST_F(BallSelectionTest, TheVersusPopupNamesTheLevelHoldsTheButtonsAndMovesOnToTheBalls)
{
    game->set_currentChapter(3);
    game->set_currentLevel(7);
    intro->skippingEnabled = true;
    Ref<OrvexEngine::GameObject> holder = New("VSPopup");
    holder->SetActive(false);
    Ref<CCText> label = Under(Under(Under(holder, "Panel"), "BasePanel"), "LabelCup")->AddComponent<CCText>();
    Ref<OrvexEngine::GameObject> balls = Under(holder, "Balls");
    balls->SetActive(false);
    Ref<Game::VSPopup> popup = Script<Game::VSPopup>(holder);
    popup->enableObjectsOnBuyScreen = ScriptArray<Ref<OrvexEngine::GameObject>>::New(1);
    popup->enableObjectsOnBuyScreen.Set(0, balls);
    // The HUD with its coin display, out until the popup brings it in.
    Ref<OrvexEngine::GameObject> coins = New("CoinDisplay");
    Script<TweenPosition>(coins)->set_enabled(false);
    Ref<Game::HUDElement> coinElement = coins->AddComponent<Game::HUDElement>();
    New("HUDPanel")->AddComponent<Game::HUDPanel>();
    Frame();
    ASSERT_FALSE(coinElement->get_isShown());
    holder->SetActive(true);
    Frame();
    EXPECT_TRUE(coinElement->get_isShown()) << "the coin display comes in";
    EXPECT_EQ(Text(label), "loc:T_LEVEL_PACK_TITLE_CUPS\n3-7");
    EXPECT_FALSE(intro->skippingEnabled);
    EXPECT_TRUE(Game::MenuControllerParent::get_inTransition());
    EXPECT_FALSE(balls->get_activeSelf());
    popup->Skip();
    EXPECT_TRUE(balls->get_activeSelf());
    popup->Destroy();
    Frame();
    EXPECT_FALSE(holder);
    EXPECT_EQ(ingameMenus.calls, std::vector<std::string>({"HUD 1"}));
}

TEST_F(BallSelectionTest, TooFewCoinsOpenTheNotEnoughMoneyPopupAndChangeNothingElse)
{
    SetBallUsed(BallType::DECEPTION);
    game->set_PlayerCoins(49);
    Ref<Game::BallSelection> row = MakeRow();
    Button(row, 2)->OnButtonUp();
    Button(row, 2)->OnButtonUp();
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), Game::MenuPopup::NOTENOUGHMONEY);
    EXPECT_EQ(sounds.sounds, std::vector<std::string>({"0 1.0 1 0 0"}));
    EXPECT_EQ(game->get_PlayerCoins(), 49);
    EXPECT_EQ(level.state, Game::LevelState::BUYBALL);
    EXPECT_EQ(play.ball->get_ballType(), BallType::NORMAL);
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_TRUE(levelDisplays.calls.empty());
    Frame();
    EXPECT_TRUE(popupObject);
    EXPECT_EQ(row->get_currentSelectedButton().Get(), Button(row, 2).Get());
}

TEST_F(BallSelectionTest, TheNormalBallNeedsNoTutorialAndTheFirstLevelNoSeventh)
{
    game->set_currentChapter(1);
    game->set_currentLevel(1);
    Ref<Game::BallSelection> row = MakeRow();
    row->SetSelection(1);
    row->SelectBall();
    EXPECT_EQ(levelDisplays.calls, std::vector<std::string>({"LevelStart 0", "LevelStart 1"}));
    EXPECT_EQ(analytics.events, std::vector<std::string>({"BALL_USED FREE NORMAL"}));
}
} // namespace
} // namespace menutest
