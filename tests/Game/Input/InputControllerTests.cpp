#include <cmath>
#include <string>
#include <vector>
#include "PadSceneTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "Game/Input/InputController.h"
#include "ScriptAPI/AnimationCurve.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"
#include <algorithm>
#include "Runtime/Player/LoadedLevelState.h"
#include "Runtime/Player/ScreenManager.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Transform.h"
#include "tests/TestSupport/LogCapture.h"

using Game::ControlState;
using Game::HudAnalogPadRelative;
using Game::InputController;
using Game::LevelState;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace inputtest
{
namespace
{
enum KeyCodes
{
    kLeftArrow = 276,
    kRightArrow = 275,
    kReturn = 13,
    kSpace = 32,
    kEscape = 27,
    kKeyA = 97,
    kKeyD = 100,
};

bool Contains(const std::vector<std::string>& log, const std::string& text)
{
    for (const std::string& line : log)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

int Count(const std::vector<std::string>& lines, const std::string& text)
{
    int count = 0;
    for (const std::string& line : lines)
        if (line == text)
            ++count;
    return count;
}
} // namespace

TEST_F(InputTest, MouseAloneIsTouchZero)
{
    AddInputController();
    struct Seen
    {
        bool down0 = false, touching0 = false, down1 = false, touching1 = false;
        int count = 0;
    };
    std::vector<Seen> frames;
    probe = [&] {
        Seen seen;
        seen.down0 = InputController::TouchDown(0);
        seen.touching0 = InputController::Touching(0);
        seen.down1 = InputController::TouchDown(1);
        seen.touching1 = InputController::Touching(1);
        seen.count = InputController::GetTouchCount();
        frames.push_back(seen);
    };
    MousePosition(100.0f, 200.0f);
    MouseButton(0, true);
    Frame();
    Frame();
    MouseButton(0, false);
    Frame();
    Frame();
    ASSERT_EQ(4u, frames.size());
    EXPECT_TRUE(frames[0].down0);
    EXPECT_FALSE(frames[0].touching0);
    EXPECT_EQ(1, frames[0].count);
    EXPECT_FALSE(frames[1].down0);
    EXPECT_TRUE(frames[1].touching0);
    EXPECT_EQ(1, frames[1].count);
    for (const Seen& seen : frames)
    {
        EXPECT_FALSE(seen.down1);
        EXPECT_FALSE(seen.touching1);
    }
    // The release frame still counts the mouse; the frame after has no contact.
    EXPECT_EQ(1, frames[2].count);
    EXPECT_EQ(0, frames[3].count);
}

TEST_F(InputTest, FewerContactsThanLastFrameStopEveryTouching)
{
    AddInputController();
    std::vector<std::vector<bool>> touching;
    probe = [&] { touching.push_back({InputController::Touching(0), InputController::Touching(1)}); };
    HostTouchRef first = Down(100.0f, 100.0f);
    HostTouchRef second = Down(300.0f, 300.0f);
    Frame();
    Frame();
    Up(second);
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(5u, touching.size());
    EXPECT_EQ((std::vector<bool>{false, false}), touching[0]);
    EXPECT_EQ((std::vector<bool>{true, true}), touching[1]);
    // The ended finger is still listed in its end frame: the count has not fallen yet.
    EXPECT_EQ((std::vector<bool>{true, false}), touching[2]);
    // Now one contact fewer than at the last late update: nobody is touching, the held finger too.
    EXPECT_EQ((std::vector<bool>{false, false}), touching[3]);
    EXPECT_EQ((std::vector<bool>{true, false}), touching[4]);
    Up(first);
}

TEST_F(InputTest, PositionsOfMissingTouchesComeFromTheMouse)
{
    AddInputController();
    Vector3 one, two, prev, mouse;
    probe = [&] {
        one = InputController::TouchPosition(0);
        two = InputController::TouchPosition(1);
        prev = InputController::TouchPrevPosition(0);
        mouse = OrvexEngine::Input::get_mousePosition();
    };
    MousePosition(40.0f, 60.0f);
    Frame();
    EXPECT_EQ(40.0f, one.x);
    EXPECT_EQ(60.0f, one.y);
    HostTouchRef finger = Down(200.0f, 500.0f);
    Frame();
    EXPECT_NEAR(200.0f, one.x, 1e-3f);
    EXPECT_NEAR(500.0f, one.y, 1e-3f);
    // One finger: index 1 is the mouse, wherever the shell put it.
    EXPECT_EQ(mouse.x, two.x);
    EXPECT_EQ(mouse.y, two.y);
    // A new contact's previous position is its own.
    EXPECT_NEAR(200.0f, prev.x, 1e-3f);
    Frame();
    EXPECT_NEAR(200.0f, prev.x, 1e-3f);
    EXPECT_NEAR(500.0f, prev.y, 1e-3f);
    Up(finger);
}

TEST_F(InputTest, PreviousPositionOfAnUnsavedIndexIsAnErrorAndZero)
{
    AddInputController();
    MousePosition(40.0f, 60.0f);
    Frame();
    LogCapture log;
    const Vector3 position = InputController::TouchPrevPosition(2);
    EXPECT_EQ(0.0f, position.x);
    EXPECT_EQ(0.0f, position.y);
    EXPECT_EQ(0.0f, position.z);
    EXPECT_TRUE(Contains(log.messages, "You are trying to access the previous position of a non saved touch state. This "
                                    "is not possible. Returning Vector3.zero now"));
}

TEST_F(InputTest, TouchOperationsNeedTheComponent)
{
    EXPECT_THROW(InputController::TouchDown(0), NullReferenceException);
    EXPECT_THROW(InputController::TouchPrevPosition(0), NullReferenceException);
}

TEST_F(InputTest, StickLeavingADirectionReleasesOnceAndTheThresholdItselfIsNoEdge)
{
    AddInputController();
    std::vector<int> released;
    probe = [&] { released.push_back(InputController::get_ControlLeftWasReleased() ? 1 : 0); };
    Stick(-0.8f);
    Frame();
    Frame();
    Stick(-0.3f);
    Frame();
    Frame();
    EXPECT_EQ((std::vector<int>{0, 0, 1, 0}), released);

    // Exactly at the threshold: neither a press nor a release.
    std::vector<int> edges;
    probe = [&] {
        edges.push_back(InputController::analogRightPressed ? 1 : 0);
        edges.push_back(InputController::AnalogRightWasReleased ? 1 : 0);
    };
    Stick(0.5f);
    Frame();
    Stick(0.0f);
    Frame();
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), edges);
}

TEST_F(InputTest, MenuControlsAreAllFalseWhileButtonsAreNotAllowed)
{
    AddInputController();
    typedef bool (*Query)();
    const std::vector<std::pair<const char*, Query>> queries = {
        {"ControlLeftIsPressed", &InputController::get_ControlLeftIsPressed},
        {"ControlRightIsPressed", &InputController::get_ControlRightIsPressed},
        {"ControlEnterDown", &InputController::get_ControlEnterDown},
        {"ControlBack", &InputController::get_ControlBack},
        {"GamepadPauseButton", &InputController::get_GamepadPauseButton},
        {"GamepadBallResetButton", &InputController::get_GamepadBallResetButton},
    };
    std::vector<bool> seen;
    probe = [&] {
        for (const auto& query : queries)
            seen.push_back(query.second());
    };
    // Held keys for every query; the press frame gives the edges.
    Key(kLeftArrow, true);
    Key(kRightArrow, true);
    Key(kReturn, true);
    Key(kEscape, true);
    Frame();
    for (size_t i = 0; i < queries.size(); ++i)
        EXPECT_TRUE(seen[i]) << queries[i].first;

    seen.clear();
    menuControls.buttonsAllowed = false;
    Key(kLeftArrow, false);
    Key(kRightArrow, false);
    Key(kReturn, false);
    Key(kEscape, false);
    Frame();
    Key(kLeftArrow, true);
    Key(kRightArrow, true);
    Key(kReturn, true);
    Key(kEscape, true);
    seen.clear();
    Frame();
    for (size_t i = 0; i < queries.size(); ++i)
        EXPECT_FALSE(seen[i]) << queries[i].first;
}

TEST_F(InputTest, ScrollKeysCancelAndTheRightStickCountsOnlyInGamepadMode)
{
    AddInputController();
    Vector2 scroll;
    probe = [&] { scroll = InputController::get_scrollAxis(); };
    Key(kLeftArrow, true);
    Key(kKeyD, true);
    Frame();
    EXPECT_EQ(0.0f, scroll.x);
    Key(kKeyD, false);
    Frame();
    EXPECT_FLOAT_EQ(-0.2f, scroll.x);

    // Touch mode: the stick adds nothing (a small deflection switches no mode).
    Key(kLeftArrow, false);
    Stick(0.0f, 0.0f, 0.4f, 0.0f);
    Frame();
    EXPECT_FALSE(InputController::get_useGamepad());
    EXPECT_EQ(0.0f, scroll.x);
    InputController::set_useGamepad(true);
    Frame();
    EXPECT_FLOAT_EQ(0.2f, scroll.x);
}

TEST_F(InputTest, AimSpeedTriplesFromTheRim)
{
    AddInputController();
    Game::LevelControllerLink::current = &level;
    level.state = LevelState::DRAG;
    aim.ball = Vector2(1.0f, 2.0f);
    struct Row
    {
        float stick;
        float boost;
    };
    for (const Row& row : {Row{0.97f, 1.0f}, Row{0.974f, 1.0f}, Row{0.975f, 3.0f}, Row{1.0f, 3.0f}})
    {
        InputController::ResetGamePadPosition();
        Stick(row.stick);
        Frame();
        InputController::set_useGamepad(true);
        InputController::UpdateGamePadPosition();
        const float expected = row.stick * 1.2f * row.stick * row.boost / 128.0f;
        EXPECT_NEAR(expected, InputController::relativeControlPosition.x, 1e-6f) << row.stick;
        const float d = InputController::relativeControlPosition.x;
        EXPECT_NEAR(1.0f + d * (7.5f + d * 5.0f * 0.75f), InputController::get_IngamePadPosition().x, 1e-5f);
        EXPECT_FLOAT_EQ(2.0f, InputController::get_IngamePadPosition().y);
    }
    // Held at the rim the offset never passes length 1; released, it stays.
    Stick(1.0f);
    for (int i = 0; i < 60; ++i)
    {
        Frame();
        InputController::UpdateGamePadPosition();
    }
    EXPECT_FLOAT_EQ(1.0f, InputController::relativeControlPosition.x);
    Stick(0.0f);
    Frame();
    InputController::UpdateGamePadPosition();
    EXPECT_FLOAT_EQ(1.0f, InputController::relativeControlPosition.x);
    EXPECT_NEAR(1.0f + 11.25f, InputController::get_IngamePadPosition().x, 1e-5f);
}

TEST_F(InputTest, TheScenesResponseCurveShapesTheGamepadAimStep)
{
    InputController& input = AddInputController();
    Game::LevelControllerLink::current = &level;
    level.state = LevelState::DRAG;
    // Half speed over the whole stick range.
    input.gamepadSmoothCurve = OrvexEngine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 0.5f);
    InputController::ResetGamePadPosition();
    Stick(0.8f);
    Frame();
    InputController::set_useGamepad(true);
    InputController::UpdateGamePadPosition();
    EXPECT_NEAR(0.8f * 1.2f * 0.5f / 128.0f, InputController::relativeControlPosition.x, 1e-6f);
}

TEST_F(PadSceneTest, OnScreenPadAimsOppositeTheKnobOffset)
{
    AddInputController();
    HudAnalogPadRelative& pad = MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f);
    Game::LevelControllerLink::current = &level;
    level.state = LevelState::DRAG;
    aim.ball = Vector2(2.0f, 1.0f);
    pad.set_relativePosition(Vector2(0.5f, 0.0f));
    InputController::set_useGamepad(false);
    InputController::UpdateGamePadPosition();
    EXPECT_FLOAT_EQ(2.0f - 3.75f, InputController::get_IngamePadPosition().x);
    EXPECT_FLOAT_EQ(1.0f, InputController::get_IngamePadPosition().y);
    EXPECT_EQ(1, aim.indicatorUpdates);
    // Outside DRAG nothing moves.
    level.state = LevelState::IDLE;
    pad.set_relativePosition(Vector2(-1.0f, 0.0f));
    InputController::UpdateGamePadPosition();
    EXPECT_FLOAT_EQ(2.0f - 3.75f, InputController::get_IngamePadPosition().x);
    EXPECT_EQ(1, aim.indicatorUpdates);
}

TEST_F(InputTest, FirstGamepadUseIsReportedOncePerSave)
{
    StartController();
    AddInputController();
    Game::LevelControllerLink::current = &level;
    level.state = LevelState::IDLE;
    services.calls.clear();
    HostGamepadState pressed;
    pressed.buttonA.value = 1.0f;
    pressed.buttonA.pressed = true;
    Pad().SetState(pressed);
    Frame();
    EXPECT_TRUE(InputController::get_useGamepad());
    EXPECT_EQ(1, Count(services.calls, "LogEvent GAMEPAD_USED"));
    // A touch returns to touch play; the next gamepad use logs nothing more.
    Pad().SetState(HostGamepadState());
    MouseButton(0, true);
    Frame();
    EXPECT_FALSE(InputController::get_useGamepad());
    MouseButton(0, false);
    Pad().SetState(pressed);
    Frame();
    EXPECT_TRUE(InputController::get_useGamepad());
    EXPECT_EQ(1, Count(services.calls, "LogEvent GAMEPAD_USED"));
    EXPECT_TRUE(Game::GameController::instance->get_AnalyticsUsedGamePad());
}

TEST_F(PadSceneTest, PadModeDuringAGoalChangesNothing)
{
    AddInputController();
    Ref<OrvexEngine::GameObject> pad = MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f).get_gameObject();
    Game::LevelControllerLink::current = &level;
    level.state = LevelState::GOAL;
    InputController::SetUseAnalogPad(false);
    EXPECT_TRUE(pad->get_activeSelf());
    EXPECT_FALSE(InputController::get_useGamepad());
    level.state = LevelState::IDLE;
    InputController::SetUseAnalogPad(false);
    EXPECT_FALSE(pad->get_activeSelf());
    EXPECT_TRUE(InputController::get_useGamepad());
}

TEST_F(PadSceneTest, ControllerConnectionSwitchesModeAndThePad)
{
    AddInputController();
    Ref<OrvexEngine::GameObject> pad = MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f).get_gameObject();
    Game::LevelControllerLink::current = &level;
    level.state = LevelState::IDLE;
    menuControls.menuCurrent = true;
    Frame();
    EXPECT_FALSE(InputController::get_gamepadConnected());
    Pad("Acme Pad");
    // The detection step looks once a second.
    for (int i = 0; i < 50 && !InputController::get_gamepadConnected(); ++i)
        Frame();
    EXPECT_TRUE(InputController::get_gamepadConnected());
    EXPECT_TRUE(InputController::get_useGamepad());
    EXPECT_FALSE(pad->get_activeSelf());
    EXPECT_EQ(1, menuControls.gamepadPopups);

    controllers.controllers.clear();
    for (int i = 0; i < 50 && InputController::get_gamepadConnected(); ++i)
        Frame();
    EXPECT_FALSE(InputController::get_gamepadConnected());
    EXPECT_FALSE(InputController::get_useGamepad());
    // The pad switched off is still the one switched back on.
    EXPECT_TRUE(pad->get_activeSelf());
}

TEST_F(InputTest, ASecondControllerDestroysItsOwnObject)
{
    InputController& first = AddInputController("First");
    Ref<OrvexEngine::GameObject> firstObject = first.get_gameObject();
    Ref<OrvexEngine::GameObject> secondObject = AddInputController("Second").get_gameObject();
    Frame();
    EXPECT_EQ(&first, InputController::instance.Get());
    EXPECT_TRUE(firstObject);
    EXPECT_FALSE(secondObject);
    // The first one outlives scene loads.
    dynamic_array<InstanceID>& kept = GetLoadedLevelState().keptObjects;
    const InstanceID id = firstObject->GetInstanceID();
    EXPECT_NE(std::find(kept.begin(), kept.end(), id), kept.end());
    kept.erase(std::remove(kept.begin(), kept.end(), id), kept.end());
}

TEST_F(PadSceneTest, TheStickAtTheThresholdSwitchesToGamepadPlayOnlyInALevel)
{
    AddInputController();
    Ref<OrvexEngine::GameObject> pad = MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f).get_gameObject();
    level.state = LevelState::IDLE;
    // Exactly at the threshold the kit does not count the stick as pressed; the level does.
    for (bool inLevel : {false, true})
    {
        SCOPED_TRACE(inLevel);
        Game::LevelControllerLink::current = inLevel ? &level : nullptr;
        Stick(0.5f);
        Frame();
        EXPECT_EQ(inLevel, InputController::get_useGamepad());
        EXPECT_EQ(!inLevel, pad->get_activeSelf());
        Stick(0.0f);
        Frame();
    }
}

TEST_F(InputTest, TheScreenStaysAwakeOnlyInGamepadPlay)
{
    // -1 never sleeps; the system's setting lets the screen sleep.
    AddInputController();
    Frame();
    EXPECT_NE(-1, GetScreenManager().GetSleepTimeout());
    InputController::set_useGamepad(true);
    Frame();
    EXPECT_EQ(-1, GetScreenManager().GetSleepTimeout());
    // A click returns to touch play and the system's setting.
    MouseButton(0, true);
    Frame();
    EXPECT_FALSE(InputController::get_useGamepad());
    EXPECT_NE(-1, GetScreenManager().GetSleepTimeout());
    MouseButton(0, false);
    Frame();
}

TEST_F(PadSceneTest, AClickAloneSwitchesToMouseAimingAndAClickWithATouchBackToThePad)
{
    AddInputController();
    Ref<OrvexEngine::GameObject> pad = MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f).get_gameObject();
    Game::LevelControllerLink::current = &level;
    level.state = LevelState::IDLE;
    probe = [] { InputController::CheckForControlChangeWindows(); };
    MouseButton(0, true);
    Frame();
    EXPECT_EQ(ControlState::MOUSE_RELATIVE, InputController::get_currentControlState());
    EXPECT_FALSE(pad->get_activeSelf());
    MouseButton(0, false);
    Frame();
    HostTouchRef finger = Down(320.0f, 480.0f);
    MouseButton(0, true);
    Frame();
    EXPECT_EQ(ControlState::PAD_ONSCREEN, InputController::get_currentControlState());
    EXPECT_TRUE(pad->get_activeSelf());
    probe = nullptr;
    MouseButton(0, false);
    Up(finger);
    Frame();
}

TEST_F(PadSceneTest, GuiButtonsAreFoundThroughTheGuiCameraOnTheirLayersAndLevelButtonsByTag)
{
    InputController& input = AddInputController();
    // A GUI button at (1, 1) of the GUI world on layer 5, a level button at the level's origin.
    Ref<OrvexEngine::GameObject> gui = NewScriptObject<OrvexEngine::GameObject>(ScriptString("GuiButton"));
    gui->set_layer(5);
    gui->get_transform()->set_position(Vector3(1.0f, 1.0f, 0.0f));
    // Small: the level camera sees about 1.2 units per 100 pixels, so its ray at the same
    // screen point passes beside it.
    gui->AddComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(0.3f, 0.3f));
    Ref<OrvexEngine::GameObject> level = NewScriptObject<OrvexEngine::GameObject>(ScriptString("LevelButton"));
    level->get_transform()->set_position(Vector3(0.0f, 0.0f, 0.0f));
    level->AddComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(0.5f, 0.5f));
    level->set_tag(ScriptString("Button"));
    struct Row
    {
        const char* name;
        float x, y;
        int32_t mask;
        bool gui, levelButton;
    };
    const Row rows[] = {
        {"on the GUI button", 420.0f, 580.0f, 1 << 5, true, false},
        {"on the GUI button, other layers asked", 420.0f, 580.0f, 1 << 6, false, false},
        {"on the level button", 320.0f, 480.0f, 1 << 5, false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        input.guiButtonsLayerMasks = row.mask;
        HostTouchRef finger = Down(row.x, row.y);
        MousePosition(row.x, row.y);
        Frame();
        EXPECT_EQ(row.gui, InputController::TouchOverlapsWithGuiButton(0));
        EXPECT_EQ(row.gui, InputController::get_mouseOverlapsWithGuiButton());
        EXPECT_EQ(row.levelButton, InputController::TouchingButton());
        EXPECT_EQ(row.levelButton, InputController::get_mouseOverlapsWithButton());
        Up(finger);
        Frame();
    }
    // Without the tag the level collider is no button, though the ray still hits it.
    level->set_tag(ScriptString("Untagged"));
    HostTouchRef finger = Down(320.0f, 480.0f);
    MousePosition(320.0f, 480.0f);
    Frame();
    EXPECT_FALSE(InputController::TouchingButton());
    EXPECT_TRUE(InputController::get_mouseOverlapsWithButton());
    Up(finger);
    Frame();
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(gui.Get()));
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(level.Get()));
}

TEST_F(PadSceneTest, ATouchInGamepadPlayBringsThePadBackUnlessTheMouseAims)
{
    AddInputController();
    Ref<OrvexEngine::GameObject> pad = MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f).get_gameObject();
    Game::LevelControllerLink::current = &level;
    level.state = LevelState::IDLE;
    for (ControlState state : {ControlState::PAD_ONSCREEN, ControlState::MOUSE_RELATIVE})
    {
        SCOPED_TRACE(int(state));
        InputController::set_currentControlState(state);
        InputController::SetUseGamepad(true);
        ASSERT_FALSE(pad->get_activeSelf());
        HostTouchRef finger = Down(320.0f, 480.0f);
        Frame();
        EXPECT_FALSE(InputController::get_useGamepad());
        EXPECT_EQ(state == ControlState::PAD_ONSCREEN, pad->get_activeSelf());
        EXPECT_EQ(state == ControlState::PAD_ONSCREEN, InputController::get_useAnalogPad());
        Up(finger);
        Frame();
    }
}

TEST_F(PadSceneTest, ALoadedLevelHidesThePadForAConnectedGamepadOrANonPadControlState)
{
    InputController& input = AddInputController();
    Ref<OrvexEngine::GameObject> pad = MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f).get_gameObject();
    Game::LevelControllerLink::current = &level;
    level.state = LevelState::IDLE;
    struct Row
    {
        bool connected;
        ControlState state;
        bool shown;
    };
    for (const Row& row : {Row{false, ControlState::PAD_ONSCREEN, true}, Row{true, ControlState::PAD_ONSCREEN, false},
                           Row{false, ControlState::DIRECT, false}, Row{false, ControlState::MOUSE_RELATIVE, false}})
    {
        SCOPED_TRACE(int(row.state) * 10 + int(row.connected));
        pad->SetActive(true);
        InputController::set_gamepadConnected(row.connected);
        InputController::set_currentControlState(row.state);
        input.OnLevelWasLoaded(1);
        EXPECT_EQ(row.shown, pad->get_activeSelf());
    }
}

TEST_F(PadSceneTest, ATvBuildStaysInGamepadPlayAndHidesThePadEveryFrame)
{
    AddInputController();
    Ref<OrvexEngine::GameObject> pad = MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f).get_gameObject();
    Game::LevelControllerLink::current = &level;
    level.state = LevelState::IDLE;
    // The build flag goes back off however the test ends.
    struct TvBuild
    {
        TvBuild() { Game::GameController::isAndroidTvBuild = true; }
        ~TvBuild() { Game::GameController::isAndroidTvBuild = false; }
    } tv;
    HostTouchRef finger = Down(320.0f, 480.0f);
    Frame();
    EXPECT_TRUE(InputController::get_useGamepad());
    EXPECT_FALSE(pad->get_activeSelf());
    Up(finger);
    Frame();
}
} // namespace inputtest
