#include <string>
#include <vector>
#include "BallOnlyLevel.h"
#include "MenusSceneTestSupport.h"
#include "LevelDisplaysTestSupport.h"
#include "LevelTestSupport.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Menus/HUDPanel.h"
#include "Game/Menus/HUDScore.h"
#include "Game/Menus/HUD.h"
#include "Game/Menus/RadialBar.h"
#include "Game/Menus/ShootIndicator.h"
#include "Game/Menus/LevelHud.h"
#include "Game/Menus/TimePopup.h"
#include "Game/Menus/VSPopup.h"
#include "Game/Menus/HUDPowerUpDisplay.h"
#include "Game/Menus/HUDAchievementDisplay.h"
#include "Kits/WidgetKit/TweenPosition.h"
#include "Game/Input/InputNeighbours.h"
#include "Game/Input/InputController.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Input/NormalCamera.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"
#include "Game/Menus/HudServicesLink.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Services/Managed/Game/CoinShopButtons.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Kits/TextMeshKit/CCTextModifier.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "Kits/WidgetKit/UI2DSprite.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Transform.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Mono/ManagedWrappers.h"

namespace menutest
{
namespace
{
using OrvexEngine::Vector3;

using FakeLocalization = LocalizationDouble;

class HudTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        previousLocalization = Game::HudServicesLink::current;
        Game::HudServicesLink::current = &localization;
    }
    void TearDown() override
    {
        Game::HudServicesLink::current = previousLocalization;
        MenusSceneTest::TearDown();
    }
    static std::string Text(const Ref<CCText>& label) { return std::string(label->get_Text().View()); }

    // A score HUD with its nine children, flags for `flags` teams and a level clock.
    Ref<Game::HUDScore> MakeScore(int32_t flags)
    {
        clock = New("LevelInformation")->AddComponent<Game::LevelInformation>();
        Ref<OrvexEngine::GameObject> holder = New("HUDScore");
        for (const char* name : {"HUDTeam1", "HUDTeam2", "HUDTimeMinutes1", "HUDTimeMinutes2", "HUDTeamDoublepoint",
                                 "HUDTimeSeconds1", "HUDTimeSeconds2"})
            Under(holder, name)->AddComponent<CCText>()->set_Text("scene");
        for (const char* name : {"HUDTeam1Flag", "HUDTeam2Flag"})
            Under(holder, name)->AddComponent<UI2DSprite>();
        Ref<Game::HUDScore> score = holder->AddComponent<Game::HUDScore>();
        score->teamFlag = ScriptArray<Ref<OrvexEngine::Sprite>>::New(flags);
        for (int32_t i = 0; i < flags; ++i)
            score->teamFlag.Set(i, NewSprite());
        score->normalModifier = NewScriptObject<CCTextModifier>();
        score->greenModifier = NewScriptObject<CCTextModifier>();
        score->redModifier = NewScriptObject<CCTextModifier>();
        Frame();
        return score;
    }
    // A banner sliding from y 3 (out) to y 1 (in), switched off until played.
    Ref<TweenPosition> SlidingBanner(const char* name, float duration)
    {
        Ref<TweenPosition> tween = Script<TweenPosition>(New(name));
        tween->from = Vector3(0.0f, 3.0f, 0.0f);
        tween->to = Vector3(0.0f, 1.0f, 0.0f);
        tween->duration = duration;
        tween->set_enabled(false);
        return tween;
    }
    void SetClock(int32_t minutes, int32_t seconds)
    {
        clock->minutes = minutes;
        clock->seconds = seconds;
    }
    std::string Digits(const Ref<Game::HUDScore>& score)
    {
        return Text(score->timeMinutes1) + Text(score->timeMinutes2) + ":" + Text(score->timeSeconds1) +
               Text(score->timeSeconds2);
    }

    Ref<Game::LevelInformation> clock;
    FakeLocalization localization;

private:
    Game::HudServicesLink* previousLocalization = nullptr;
};

TEST_F(HudTest, TheClockRewritesChangedDigitsAndColoursByTheTimeLeft)
{
    Ref<Game::HUDScore> score = MakeScore(32);
    struct Row
    {
        int32_t minutes, seconds;
        const char* digits;
        const char* colour;
        bool wobbling;
    };
    // The clock starts at 0:00 cached: equal values leave the scene's digits.
    const Row rows[] = {
        {0, 0, "scenescene:scenescene", "scene", false},
        {2, 5, "02:05", "normal", false},
        {1, 5, "01:05", "normal", false},
        {0, 6, "00:06", "normal", false},
        {0, 5, "00:05", "red", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.digits));
        SetClock(row.minutes, row.seconds);
        score->RefreshTime();
        EXPECT_EQ(Digits(score), row.digits);
        const Ref<CCTextModifier> shown = score->timeSeconds2->get_Modifier();
        const std::string colour = !shown                                    ? "scene"
                                   : shown.Get() == score->redModifier.Get() ? "red"
                                   : shown.Get() == score->greenModifier.Get() ? "green"
                                                                                : "normal";
        EXPECT_EQ(colour, row.colour);
        EXPECT_EQ(score->shouldWobble, row.wobbling);
    }
    // Every clock text carries the same colour, the separator too.
    EXPECT_EQ(score->doublePoint->get_Modifier().Get(), score->redModifier.Get());
    EXPECT_EQ(score->timeMinutes1->get_Modifier().Get(), score->redModifier.Get());
}

TEST_F(HudTest, AWobbleJumpsTheDigitsForAboutHalfASecondAndRestoresTheFirstScales)
{
    Ref<Game::HUDScore> score = MakeScore(32);
    score->timeMinutes1->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 1.0f));
    SetClock(0, 6);
    score->RefreshTime();
    SetClock(0, 5);
    score->RefreshTime();
    const Vector3 swollen = score->timeMinutes1->get_transform()->get_localScale();
    EXPECT_GT(swollen.x, 2.0f * 1.2f);
    EXPECT_LT(swollen.x, 2.0f * 1.42f);
    // The separator does not wobble.
    EXPECT_FLOAT_EQ(score->doublePoint->get_transform()->get_localScale().x, 1.0f);

    // A second wobble while the first runs continues it and does not store the enlarged scales.
    Frame();
    SetClock(0, 4);
    score->RefreshTime();
    double elapsed = 0.02;
    while (score->shouldWobble && elapsed < 2.0)
    {
        Frame();
        elapsed += 0.02;
    }
    EXPECT_NEAR(elapsed, 0.48, 0.05);
    EXPECT_FLOAT_EQ(score->timeMinutes1->get_transform()->get_localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(score->timeSeconds2->get_transform()->get_localScale().x, 1.0f);
    EXPECT_EQ(score->timeSeconds2->get_Modifier().Get(), score->normalModifier.Get());

    // Time added: the caller asks for green.
    score->greenWobble = true;
    score->TimeWobble();
    EXPECT_EQ(score->timeSeconds1->get_Modifier().Get(), score->greenModifier.Get());
}

TEST_F(HudTest, TeamsShowTheirShortNamesAndFlagsAndOutOfRangeSidesStay)
{
    Ref<Game::HUDScore> score = MakeScore(32);
    score->RefreshTeams(-1, 5);
    EXPECT_EQ(Text(score->team1Name), "scene");
    EXPECT_FALSE(score->team1Flag->get_sprite2D());
    EXPECT_EQ(Text(score->team2Name), "loc:T_TEAM_ENG_SHORT");
    EXPECT_EQ(score->team2Flag->get_sprite2D().Get(), score->teamFlag.Get(4).Get());

    // Id 0 has no name and no flag: the side stays as it was.
    score->RefreshTeams(1, 0);
    EXPECT_EQ(Text(score->team1Name), "loc:T_TEAM_BRA_SHORT");
    EXPECT_EQ(Text(score->team2Name), "loc:T_TEAM_ENG_SHORT");
    EXPECT_EQ(score->team2Flag->get_sprite2D().Get(), score->teamFlag.Get(4).Get());

    struct Row
    {
        int32_t id;
        const char* key;
    };
    const Row rows[] = {{1, "T_TEAM_BRA_SHORT"}, {16, "T_TEAM_ECU_SHORT"}, {32, "T_TEAM_BHI_SHORT"},
                        {0, ""},                 {33, ""},                 {-1, ""}};
    for (const Row& row : rows)
        EXPECT_EQ(Game::HUDScore::ShortNameKey(row.id), row.key) << row.id;
    localization.keys.clear();
    EXPECT_EQ(score->GetTeamName(33, score->team1Name), "");
    EXPECT_TRUE(localization.keys.empty());

    // Chinese and Thai keep the scene font.
    localization.defaults.clear();
    for (const char* code : {"ZH", "th", "de"})
    {
        localization.code = code;
        score->GetTeamName(2, score->team1Name);
    }
    EXPECT_EQ(localization.defaults, (std::vector<bool>{true, true, false}));

    EXPECT_THROW(score->GetFlag(33), IndexOutOfRangeException);
    EXPECT_THROW(score->GetFlag(0), IndexOutOfRangeException);
    EXPECT_EQ(score->GetFlag(32).Get(), score->teamFlag.Get(31).Get());
}

TEST_F(HudTest, AFewerFlagsThanTeamsLeavesTheHigherIdsUnchanged)
{
    Ref<Game::HUDScore> score = MakeScore(4);
    score->RefreshTeams(5, 4);
    EXPECT_EQ(Text(score->team1Name), "scene");
    EXPECT_EQ(Text(score->team2Name), "loc:T_TEAM_ITA_SHORT");
}

class HudPanelTest : public HudTest
{
protected:
    Ref<Game::HUDElement> Element(const Ref<OrvexEngine::GameObject>& go)
    {
        Ref<TweenScale> tween = Script<TweenScale>(go);
        tween->set_enabled(false);
        return go->AddComponent<Game::HUDElement>();
    }
    static bool Playing(const Ref<Game::HUDElement>& element, UITweener::Direction direction)
    {
        return element->tween->get_enabled() && element->tween->get_direction() == direction;
    }
    // The coin display's plus button in the scene, hidden until the panel shows it.
    void AddPlusButton()
    {
        Ref<OrvexEngine::GameObject> plus = New("CoinPlus");
        plusSprite = plus->AddComponent<OrvexEngine::SpriteRenderer>();
        Script<Game::PurchasePlusButton>(plus)->SetButtonBuyingActive(false);
    }
    // The plus button was shown since the last ask; hidden again for the next one.
    bool PlusShown()
    {
        const bool shown = plusSprite->get_enabled();
        plusSprite->set_enabled(false);
        return shown;
    }
    Ref<OrvexEngine::SpriteRenderer> plusSprite;
    void Settle()
    {
        for (int32_t i = 0; i < 100; ++i)
            Frame();
    }
};

TEST_F(HudPanelTest, TheCoinDisplayChangesOnlyWithARealChangeOfThePanel)
{
    Ref<Game::HUDElement> clockElement = Element(New("Clock"));
    Ref<Game::HUDElement> coins = Element(Under(New("CoinDisplay"), "CoinLabel"));
    Ref<Game::HUDPanel> panel = New("HUDPanel")->AddComponent<Game::HUDPanel>();
    AddPlusButton();
    Frame();
    ASSERT_EQ(Game::HUDPanel::Instance.Get(), panel.Get());
    ASSERT_EQ(panel->hudElements.size(), 1u);
    EXPECT_EQ(panel->hudElements[0].Get(), clockElement.Get());
    ASSERT_EQ(panel->coinDisplayHudThings.size(), 1u);

    Game::HUDPanel::SetVisible(true, true);
    EXPECT_TRUE(Playing(clockElement, UITweener::Direction::Forward));
    EXPECT_TRUE(Playing(coins, UITweener::Direction::Forward));
    EXPECT_TRUE(PlusShown());
    Settle();
    ASSERT_FALSE(clockElement->tween->get_enabled());

    // The second call does nothing, not to the coin display either.
    Game::HUDPanel::SetVisible(true, true);
    EXPECT_FALSE(clockElement->tween->get_enabled());
    EXPECT_FALSE(coins->tween->get_enabled());
    EXPECT_FALSE(PlusShown());

    Game::HUDPanel::SetVisible(false, false);
    EXPECT_TRUE(Playing(clockElement, UITweener::Direction::Reverse));
    EXPECT_TRUE(coins->get_isShown());
    EXPECT_FALSE(PlusShown()) << "the coin display stays";
    Settle();
    // Without the coin shop open, the plus button shows whether the display moves in or out.
    Game::HUDPanel::SetVisibleCoinShop(false);
    EXPECT_TRUE(Playing(coins, UITweener::Direction::Reverse));
    EXPECT_TRUE(PlusShown());
    Settle();
    Game::HUDPanel::SetVisibleCoinShop(true);
    EXPECT_TRUE(Playing(coins, UITweener::Direction::Forward));
    EXPECT_FALSE(clockElement->get_isShown());
    EXPECT_TRUE(PlusShown());
    Settle();
    // Shown, then hidden with the coin display: both groups go out.
    Game::HUDPanel::SetVisible(true, false);
    Settle();
    Game::HUDPanel::SetVisible(false, true);
    EXPECT_TRUE(Playing(clockElement, UITweener::Direction::Reverse));
    EXPECT_TRUE(Playing(coins, UITweener::Direction::Reverse));
    EXPECT_FALSE(coins->get_isShown());
    EXPECT_TRUE(PlusShown());

    // A newer panel replaces the instance; destroying the old one leaves the newer.
    Ref<Game::HUDPanel> newer = New("HUDPanel2")->AddComponent<Game::HUDPanel>();
    OrvexEngine::Object::DestroyImmediate(panel->get_gameObject());
    EXPECT_EQ(Game::HUDPanel::Instance.Get(), newer.Get());
    OrvexEngine::Object::DestroyImmediate(newer->get_gameObject());
    EXPECT_FALSE(Game::HUDPanel::Instance);
}

TEST_F(HudPanelTest, AnElementWithoutTweenIgnoresMoves)
{
    Ref<Game::HUDElement> bare = New("Bare")->AddComponent<Game::HUDElement>();
    Frame();
    bare->MoveIn();
    EXPECT_FALSE(bare->get_isShown());
}

using IndicatorBallLevel = BallOnlyLevel;

class ShootIndicatorTest : public HudTest
{
protected:
    // An indicator at `at` over a 2-unit-wide segment template with its outline child.
    Ref<Game::ShootIndicator> MakeIndicator(OrvexEngine::Vector3 at)
    {
        Ref<OrvexEngine::GameObject> segment = New("Arrow");
        segment->AddComponent<OrvexEngine::SpriteRenderer>()->set_sprite(NewSprite(2.0f));
        Under(segment, "Outline")->AddComponent<OrvexEngine::SpriteRenderer>();
        segment->get_transform()->set_position(Vector3(0.0f, 50.0f, 0.0f));
        Ref<OrvexEngine::GameObject> start = New("ArrowStart");
        start->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<OrvexEngine::GameObject> holder = New("ShootIndicator");
        holder->get_transform()->set_position(at);
        Ref<Game::ShootIndicator> indicator = holder->AddComponent<Game::ShootIndicator>();
        indicator->arrowPrefab = segment;
        indicator->arrowStartPrefab = start;
        indicator->normalSprite = NewSprite();
        indicator->gamePadEmptySprite = NewSprite();
        AddInputController();
        Frame();
        return indicator;
    }
    int32_t Drawn(const Ref<Game::ShootIndicator>& indicator)
    {
        int32_t drawn = 0;
        for (size_t i = 0; i < indicator->arrowSprites.size(); ++i)
            drawn += indicator->arrowSprites[i]->get_enabled() && indicator->arrowSpritesOutline[i]->get_enabled();
        return drawn;
    }
};

TEST_F(ShootIndicatorTest, SegmentsShowAsFarAsTheTouchReachesFromTheBall)
{
    // The touch at the screen's centre lies on the world origin; the ball sits left of it.
    struct Row
    {
        float ballX;
        int32_t shown;
        bool touch;
    };
    // Segments sit at 2, 3.26, 4.73, ... 17.96 units from the ball with a 2-unit template.
    const Row rows[] = {{-5.0f, 0, false}, {-1.9f, 0, true}, {-2.0f, 1, true}, {-3.3f, 2, true},
                        {-17.9f, 8, true}, {-18.0f, 9, true}, {-40.0f, 9, true}};
    Ref<Game::ShootIndicator> indicator = MakeIndicator(Vector3(0.0f, 0.0f, 0.0f));
    Game::InputController::set_currentControlState(Game::ControlState::DIRECT);
    ASSERT_EQ(indicator->arrowInstances.size(), 9u);
    for (size_t i = 0; i < indicator->arrowSprites.size(); ++i)
    {
        EXPECT_FALSE(indicator->arrowSprites[i]->get_enabled()) << i;
        EXPECT_FALSE(indicator->arrowSpritesOutline[i]->get_enabled()) << i;
    }
    EXPECT_NEAR(indicator->arrowInstances[1]->get_transform()->get_localPosition().x, 3.26f, 1e-4f);
    EXPECT_NEAR(indicator->arrowInstances[8]->get_transform()->get_localScale().y, 1.45f, 1e-4f);
    EXPECT_FLOAT_EQ(indicator->arrowColors[3].g, 1.0f - 3.0f / 9.0f);
    EXPECT_EQ(Drawn(indicator), 0);
    HostTouchRef finger;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.ballX);
        if (row.touch && !finger)
            finger = Down(320.0f, 480.0f);
        indicator->get_transform()->set_position(Vector3(row.ballX, 0.0f, 0.0f));
        Frame();
        indicator->UpdateShootIndicatorPosition();
        EXPECT_EQ(indicator->get_activeArrowCount(), row.shown);
        EXPECT_EQ(Drawn(indicator), row.shown);
        EXPECT_EQ(indicator->GetIndicatorMoreThanOne(), row.shown > 0);
        EXPECT_FLOAT_EQ(indicator->arrowStartSprite->get_color().a, row.shown > 0 ? 1.0f : 0.0f);
    }
    EXPECT_FLOAT_EQ(indicator->GetIndicatorStrength(), 0.9f);

    // Hidden after a long aim: nothing drawn, but the release still reads the last count.
    indicator->set_IsVisible(false);
    EXPECT_EQ(Drawn(indicator), 0);
    EXPECT_FLOAT_EQ(indicator->arrowStartSprite->get_color().a, 0.0f);
    EXPECT_TRUE(indicator->GetIndicatorMoreThanOne());

    // The arrow turns towards the aim: the touch lies right of the ball, then above it.
    indicator->get_transform()->set_position(Vector3(0.0f, -5.0f, 0.0f));
    indicator->UpdateShootIndicatorPosition();
    const Vector3 first = indicator->arrowInstances[0]->get_transform()->get_position();
    EXPECT_NEAR(first.x, 0.0f, 1e-4f);
    EXPECT_NEAR(first.y, -3.0f, 1e-4f);
    Up(finger);
}

// The indicator rides on the level's ball: moved to it and made its child at start-up.
TEST_F(ShootIndicatorTest, TheIndicatorRidesOnTheBall)
{
    IndicatorBallLevel level;
    Game::LevelPlayLink* previous = Game::LevelPlayLink::current;
    Game::LevelPlayLink::current = &level;
    Ref<OrvexEngine::GameObject> ballObject = New("Ball");
    ballObject->get_transform()->set_position(Vector3(4.0f, -2.0f, 0.0f));
    level.ball = ballObject->AddComponent<Game::BallBase>();
    level.ball->ballSprites = ScriptArray<Ref<OrvexEngine::Sprite>>::New(5);
    // Only its transform is looked at.
    ballObject->SetActive(false);
    Ref<Game::ShootIndicator> indicator = MakeIndicator(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(indicator->get_transform()->get_parent().Get(), ballObject->get_transform().Get());
    EXPECT_EQ(indicator->get_transform()->get_position(), Vector3(4.0f, -2.0f, 0.0f));
    Game::LevelPlayLink::current = previous;
}

TEST_F(HudTest, RadialBarPercentagesClampAndInvert)
{
    Ref<Game::RadialBar> bar = New("Bar")->AddComponent<Game::RadialBar>();
    struct Row
    {
        bool inversed;
        float set, expected;
    };
    const Row rows[] = {{false, 150.0f, 100.0f}, {false, -5.0f, 0.0f}, {false, 42.0f, 42.0f},
                        {true, 30.0f, 70.0f},    {true, 150.0f, 0.0f}, {true, -5.0f, 100.0f}};
    for (const Row& row : rows)
    {
        bar->inversed = row.inversed;
        bar->SetPercentage(row.set);
        EXPECT_FLOAT_EQ(bar->GetPercentage(), row.expected) << row.set;
    }
}

TEST_F(HudTest, RadialBarFollowsItsTargetAndPopsOnRealTime)
{
    Ref<Game::RadialBar> bar = New("Bar")->AddComponent<Game::RadialBar>();
    Ref<OrvexEngine::GameObject> target = New("Target");
    target->get_transform()->set_position(Vector3(4.0f, 1.0f, 2.0f));
    bar->target = target->get_transform();
    bar->offset = OrvexEngine::Vector2(0.5f, -1.0f);
    bar->SetPercentage(100.0f);
    Frame();
    const Vector3 at = bar->get_transform()->get_position();
    EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), (std::vector<float>{4.5f, 0.0f, 2.0f}));
    // The fill lags: a fifth of the way in a 0.02 s frame.
    EXPECT_NEAR(bar->percentage, 20.0f, 0.01f);

    // Hiding at half time scale takes the same real time: 6.5 units a real second.
    OrvexEngine::Time::set_timeScale(0.5f);
    bar->Hide();
    int32_t frames = 0;
    while (bar->get_transform()->get_localScale().x > 0.0f && frames < 100)
    {
        Frame(0.01);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.01, 1.0 / 6.5, 0.015);

    // With time stopped the bar takes no step (and no 0 / 0 reaches its scale).
    OrvexEngine::Time::set_timeScale(0.0f);
    bar->Show();
    Frame();
    EXPECT_FLOAT_EQ(bar->get_transform()->get_localScale().x, 0.0f);
    OrvexEngine::Time::set_timeScale(1.0f);
    Frame();
    EXPECT_GT(bar->get_transform()->get_localScale().x, 0.0f);
    bar->HideImmediate();
    EXPECT_FLOAT_EQ(bar->get_transform()->get_localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(bar->currentScale, 0.0f);
}

class MuteRecorder : public leveltest::EffectsDouble
{
public:
    void Mute(bool muted, int32_t category) override { mutes.push_back({muted, category}); }
    std::vector<std::pair<bool, int32_t>> mutes;
};

TEST_F(HudTest, ThePauseButtonPausesOnlyARunningLevelWithTimeLeft)
{
    flowtest::LevelControllerDouble level;
    flowtest::MenusDouble menus;
    MuteRecorder effects;
    Game::LevelControllerLink* previousLevel = Game::LevelControllerLink::current;
    Game::MenusLink* previousMenus = Game::MenusLink::current;
    Game::EffectsLink* previousEffects = Game::EffectsLink::current;
    Game::LevelControllerLink::current = &level;
    Game::MenusLink::current = &menus;
    Game::EffectsLink::current = &effects;
    Ref<Game::LevelInformation> levelClock = New("LevelInformation")->AddComponent<Game::LevelInformation>();
    Ref<Game::PauseMenu> button = New("PauseButton")->AddComponent<Game::PauseMenu>();
    // The level camera, only for its scrolling flag.
    Ref<OrvexEngine::GameObject> cameraObject = New("LevelCamera");
    cameraObject->SetActive(false);
    button->cameraScript = cameraObject->AddComponent<Game::NormalCamera>();
    struct Row
    {
        Game::LevelState state;
        float timeLeft;
        bool pauses;
    };
    const Row rows[] = {{Game::LevelState::PAUSE, 20.0f, false},
                        {Game::LevelState::IDLE, 0.0f, false},
                        {Game::LevelState::IDLE, 0.4f, false},
                        {Game::LevelState::BALLMOVING, 20.0f, true}};
    for (const Row& row : rows)
    {
        menus.calls.clear();
        effects.mutes.clear();
        level.state = row.state;
        levelClock->gameTime = row.timeLeft;
        button->cameraScript->set_currentlyScrolling(true);
        button->PauseButton();
        EXPECT_EQ(button->cameraScript->get_currentlyScrolling(), !row.pauses) << "a pause ends the touch's scroll";
        EXPECT_EQ(menus.calls, row.pauses ? std::vector<std::string>{"SetMenuState 2"} : std::vector<std::string>{})
            << int(row.state) << " " << row.timeLeft;
        EXPECT_EQ(effects.mutes.size(), row.pauses ? 1u : 0u);
    }
    ASSERT_EQ(effects.mutes.size(), 1u);
    EXPECT_EQ(effects.mutes[0], (std::pair<bool, int32_t>{true, 0}));
    Game::LevelControllerLink::current = previousLevel;
    Game::MenusLink::current = previousMenus;
    Game::EffectsLink::current = previousEffects;
}

TEST_F(HudTest, ThePauseButtonFollowsTheHudAndPlayerMarkersGoOneByOne)
{
    Ref<OrvexEngine::GameObject> pause = New("Pause");
    pause->get_transform()->set_position(Vector3(0.0f, 0.0f, 7.0f));
    Ref<Game::HUD> hud = New("HUD")->AddComponent<Game::HUD>();
    hud->get_transform()->set_position(Vector3(1.0f, 2.0f, 3.0f));
    hud->pauseButton = pause->get_transform();
    hud->pauseButtonLeftOffset = -0.5f;
    std::vector<Ref<OrvexEngine::GameObject>> heads = {New("Head0"), New("Head1"), New("Head2")};
    hud->playerHead = heads;
    Frame();
    const Vector3 at = pause->get_transform()->get_position();
    EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), (std::vector<float>{0.5f, 2.0f, 0.0f}));
    EXPECT_EQ(hud->ViewportToWorldPoint2D(OrvexEngine::Vector2(0.5f, 0.5f)).z, 0.0f) << "the main camera stands at z -10";

    hud->moveHUDPlayers(2);
    Frame();
    EXPECT_FALSE(heads[0]);
    EXPECT_TRUE(heads[1]);
    EXPECT_EQ(hud->playersLeft, 2);
    EXPECT_THROW(hud->moveHUDPlayers(3), IndexOutOfRangeException);
    EXPECT_THROW(hud->moveHUDPlayers(-1), IndexOutOfRangeException);
    EXPECT_EQ(hud->playersLeft, 2);
}

TEST_F(HudTest, TheLevelReachesTheScenesHudPiecesThroughItsLinks)
{
    Game::LevelHudLink& hud = Game::LevelHud();
    // Nothing in the scene: every request is skipped.
    hud.SetPercentage(Game::RadialBarKind::PLAYER, 50.0f);
    EXPECT_FLOAT_EQ(hud.GetPercentage(Game::RadialBarKind::PLAYER), 0.0f);
    EXPECT_FALSE(hud.GetIndicatorMoreThanOne());
    hud.RefreshTeams(1, 2);
    hud.SwitchCameraType(3);
    Game::HudPanelOfLevel().SetVisible(true, true);

    Ref<Game::HUDScore> score = MakeScore(32);
    Ref<Game::RadialBar> player = New("Radial Bar")->AddComponent<Game::RadialBar>();
    Ref<Game::RadialBar> keeper = New("Radial Bar Keeper")->AddComponent<Game::RadialBar>();
    Ref<Game::HUDPanel> panel = New("HUDPanel")->AddComponent<Game::HUDPanel>();
    Frame();
    hud.SetPercentage(Game::RadialBarKind::PLAYER, 40.0f);
    hud.SetPercentage(Game::RadialBarKind::KEEPER, 140.0f);
    EXPECT_FLOAT_EQ(player->GetPercentage(), 40.0f);
    EXPECT_FLOAT_EQ(hud.GetPercentage(Game::RadialBarKind::KEEPER), 100.0f);
    hud.ShowBar(Game::RadialBarKind::KEEPER, false);
    EXPECT_FLOAT_EQ(keeper->targetScale, 0.0f);
    EXPECT_FLOAT_EQ(player->targetScale, 1.0f);
    hud.SetBarTarget(Game::RadialBarKind::PLAYER, score->get_transform());
    EXPECT_EQ(player->target.Get(), score->get_transform().Get());
    hud.RefreshTeams(-1, 3);
    EXPECT_EQ(Text(score->team2Name), "loc:T_TEAM_ARG_SHORT");
    SetClock(1, 30);
    hud.RefreshTime();
    EXPECT_EQ(Digits(score), "01:30");
    Game::HudPanelOfLevel().SetVisible(true, false);
    EXPECT_TRUE(panel->isVisible);

    // A bar made anew (the next level's) is found again.
    OrvexEngine::Object::DestroyImmediate(player->get_gameObject());
    Ref<Game::RadialBar> next = New("Radial Bar")->AddComponent<Game::RadialBar>();
    hud.SetPercentage(Game::RadialBarKind::PLAYER, 10.0f);
    EXPECT_FLOAT_EQ(next->GetPercentage(), 10.0f);
}

// The level leaving its intro reaches the scene's versus popup, which turns to the ball choice.
TEST_F(HudTest, TheEndOfTheIntroTurnsTheVersusPopupToTheBallChoice)
{
    Game::LevelHudLink& hud = Game::LevelHud();
    hud.SkipVersusPopup(); // none in the scene: nothing to do
    Ref<OrvexEngine::GameObject> holder = New("VSPopup");
    Ref<OrvexEngine::GameObject> balls = Under(holder, "Balls");
    balls->SetActive(false);
    Ref<Game::VSPopup> popup = Script<Game::VSPopup>(holder);
    popup->enableObjectsOnBuyScreen = ScriptArray<Ref<OrvexEngine::GameObject>>::New(1);
    popup->enableObjectsOnBuyScreen.Set(0, balls);
    hud.SkipVersusPopup();
    EXPECT_TRUE(balls->get_activeSelf());
}

TEST_F(HudTest, TimePopupsShowTheSignedBonusRiseAndFadeAway)
{
    struct Row
    {
        Game::EnemyType type;
        const char* text;
        bool red;
    };
    const Row rows[] = {{Game::EnemyType::NORMAL, "+3", false},
                        {Game::EnemyType::HEAVY, "+5", false},
                        {Game::EnemyType::MASCOT, "-5", true}};
    for (const Row& row : rows)
    {
        Ref<OrvexEngine::GameObject> popup = New("TimePopup");
        Ref<OrvexEngine::SpriteRenderer> clock = Under(popup, "ClockIcon")->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<CCText> number = Under(popup, "TimeText")->AddComponent<CCText>();
        Ref<Game::TimePopup> shown = popup->AddComponent<Game::TimePopup>();
        shown->set_enabled(false);
        Game::TimePopups().SetPopupTime(popup, row.type);
        EXPECT_EQ(Text(number), row.text);
        EXPECT_EQ(number->get_Color().g < 0.1f, row.red) << row.text;

        Game::TimePopups().EnablePopup(popup);
        EXPECT_TRUE(shown->get_enabled());
        // Shown at its own size wherever the opponent's scale left it.
        popup->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
        for (int32_t i = 0; i < 50; ++i)
            Frame();
        // A second in: half faded, 0.8 local units up, still red when it was.
        EXPECT_NEAR(number->get_Color().a, 0.5f, 0.02f);
        EXPECT_NEAR(clock->get_color().a, 0.5f, 0.02f);
        EXPECT_EQ(popup->get_transform()->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
        EXPECT_NEAR(number->get_transform()->get_localPosition().y, 0.8f, 0.02f);
        EXPECT_EQ(number->get_Color().g < 0.1f, row.red);
        for (int32_t i = 0; i < 55; ++i)
            Frame();
        EXPECT_FALSE(popup) << row.text;
    }
    Ref<OrvexEngine::GameObject> bad = New("TimePopup");
    Under(bad, "ClockIcon")->AddComponent<OrvexEngine::SpriteRenderer>();
    Under(bad, "TimeText")->AddComponent<CCText>();
    EXPECT_THROW(bad->AddComponent<Game::TimePopup>()->SetTime(Game::EnemyType(5)), IndexOutOfRangeException);
}

TEST_F(HudTest, ThePowerUpBannerSlidesInStaysAndSlidesOut)
{
    Ref<TweenPosition> tween = SlidingBanner("PowerUpBanner", 0.2f);
    Ref<OrvexEngine::GameObject> holder = tween->get_gameObject();
    Ref<CCText> label = Under(holder, "Label")->AddComponent<CCText>();
    Ref<Game::HUDPowerUpDisplay> banner = holder->AddComponent<Game::HUDPowerUpDisplay>();
    // A second display in the scene gives way to the first.
    Ref<OrvexEngine::GameObject> second = New("SecondBanner");
    second->AddComponent<Game::HUDPowerUpDisplay>();
    Frame();
    EXPECT_FALSE(second);
    ASSERT_EQ(Game::HUDPowerUpDisplay::instance.Get(), banner.Get());

    Game::PowerUpBanner().ShowPowerUp(Game::PowerUpType::T_POWERUP_DESTRUCTION);
    EXPECT_EQ(Text(label), "loc:T_POWERUP_DESTRUCTION");
    EXPECT_TRUE(banner->get_isShowing());
    // In 0.2 s, stays 2 s, out in 0.2 s: showing until about 2.4 s.
    double elapsed = 0.0;
    bool stayed = false;
    while (banner->get_isShowing() && elapsed < 5.0)
    {
        Frame();
        elapsed += 0.02;
        if (elapsed > 1.0 && elapsed < 1.1)
            stayed = tween->get_transform()->get_position().y == 1.0f;
    }
    EXPECT_TRUE(stayed);
    EXPECT_NEAR(elapsed, 2.4, 0.1);
    EXPECT_FLOAT_EQ(holder->get_transform()->get_position().y, 3.0f);
    EXPECT_FLOAT_EQ(tween->delay, 0.0f);
    EXPECT_FLOAT_EQ(tween->duration, 0.75f);
    EXPECT_EQ(tween->onFinished.Count(), 0) << "each step removed its callback";

    // Removed at once: at the tween's end value, tween off, idle.
    banner->Show(Game::PowerUpType::T_POWERUP_INVINCIBILITY);
    Frame();
    banner->HideImmediately();
    EXPECT_FLOAT_EQ(tween->get_tweenFactor(), 0.0f) << "back at its beginning";
    EXPECT_FALSE(tween->get_enabled());
    EXPECT_FALSE(banner->get_isShowing());
    EXPECT_FLOAT_EQ(holder->get_transform()->get_position().y, 1.0f);
    OrvexEngine::Object::DestroyImmediate(holder);
    EXPECT_FALSE(Game::HUDPowerUpDisplay::instance);
}

class SoundRecorder : public Game::MenuEffectsLink
{
public:
    void PlaySound(const Ref<OrvexEngine::AudioClip>&, float volume, bool allowMultiple, int32_t category, bool loop) override
    {
        sounds.push_back(volume == 1.0f && allowMultiple && category == 0 && !loop);
    }
    void FadeOut(float) override {}
    std::vector<bool> sounds;
};

TEST_F(HudTest, AchievementBannersFollowOneByOneAndWaitWhileLoggedIn)
{
    SoundRecorder effects;
    Game::MenuEffectsLink* previousEffects = Game::MenuEffectsLink::current;
    Game::MenuEffectsLink::current = &effects;
    Ref<OrvexEngine::GameObject> holder = SlidingBanner("AchievementBanner", 0.45f)->get_gameObject();
    Ref<CCText> title = Under(holder, "TitleText")->AddComponent<CCText>();
    Ref<OrvexEngine::SpriteRenderer> icon = Under(holder, "Icon")->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<Game::HUDAchievementDisplay> banner = holder->AddComponent<Game::HUDAchievementDisplay>();
    // A second display in the scene gives way to the first.
    Ref<OrvexEngine::GameObject> second = New("SecondAchievementBanner");
    second->AddComponent<Game::HUDAchievementDisplay>();
    banner->iconSprites = ScriptArray<Ref<OrvexEngine::Sprite>>::New(29);
    for (int32_t i = 0; i < 29; ++i)
        banner->iconSprites.Set(i, NewSprite());
    // A power-up banner that is up vanishes when an achievement banner starts.
    Ref<OrvexEngine::GameObject> powerUpHolder = New("PowerUpBanner");
    Script<TweenPosition>(powerUpHolder)->set_enabled(false);
    Under(powerUpHolder, "Label")->AddComponent<CCText>();
    Ref<Game::HUDPowerUpDisplay> powerUp = powerUpHolder->AddComponent<Game::HUDPowerUpDisplay>();
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(Game::HUDAchievementDisplay::instance.Get(), banner.Get());
    powerUp->Show(Game::PowerUpType::T_POWERUP_NONE);
    // The scene's first slide time; an idle turn sets the banner's own.
    holder->GetComponent<TweenPosition>()->duration = 0.2f;

    // Logged in: nothing shows, the queue keeps the records.
    localization.loggedIn = true;
    banner->DisplayAchievement(Game::AchievementSaveData("mindthegap", 1.0f, 1.0f));
    banner->DisplayAchievement(Game::AchievementSaveData("unknown", 1.0f, 1.0f));
    banner->DisplayAchievement(Game::AchievementSaveData("99problems", 1.0f, 1.0f));
    for (int32_t i = 0; i < 5; ++i)
        Frame();
    EXPECT_FALSE(banner->get_isShowing());
    EXPECT_TRUE(effects.sounds.empty());
    EXPECT_EQ(banner->achievementsToShow.size(), 3u);
    EXPECT_FALSE(powerUp->get_isShowing());
    EXPECT_FLOAT_EQ(holder->GetComponent<TweenPosition>()->duration, banner->duration);

    localization.loggedIn = false;
    std::vector<std::string> titles;
    std::vector<const OrvexEngine::Sprite*> icons;
    for (int32_t i = 0; i < 500 && (banner->get_isShowing() || !banner->achievementsToShow.empty()); ++i)
    {
        Frame();
        if (banner->get_isShowing() && (titles.size() < effects.sounds.size()))
        {
            titles.push_back(Text(title));
            icons.push_back(icon->get_sprite().Get());
        }
    }
    // Oldest first; the unknown id runs with the previous title and icon; a sound each.
    EXPECT_EQ(titles, (std::vector<std::string>{"loc:T_ACH_MINDTHEGAP_TITLE", "loc:T_ACH_MINDTHEGAP_TITLE",
                                                "loc:T_ACH_99PROBLEMS_TITLE"}));
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0], banner->iconSprites.Get(3).Get());
    EXPECT_EQ(icons[1], banner->iconSprites.Get(3).Get());
    EXPECT_EQ(icons[2], banner->iconSprites.Get(15).Get());
    EXPECT_EQ(effects.sounds, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(banner->achievementsToShow.empty());
    Game::MenuEffectsLink::current = previousEffects;
}

TEST_F(HudTest, AchievementIdsMatchExactly)
{
    struct Row
    {
        const char* id;
        bool known;
        const char* key;
        int32_t icon;
    };
    const Row rows[] = {{"ownrules", true, "T_ACH_OWNRULES_TITLE", 0},
                        {"amateurfootballer", true, "T_ACH_AMATEURSOCCER_TITLE", 6},
                        {"universechampion", true, "T_ACH_UNIVERSECHAMPION_TITLE", 28},
                        {"OwnRules", false, "", 0},
                        {"", false, "", 0}};
    for (const Row& row : rows)
    {
        std::string key;
        int32_t icon = 0;
        EXPECT_EQ(Game::HUDAchievementDisplay::Lookup(row.id, key, icon), row.known) << row.id;
        EXPECT_EQ(key, row.key);
        EXPECT_EQ(icon, row.icon);
    }
}
} // namespace
} // namespace menutest
