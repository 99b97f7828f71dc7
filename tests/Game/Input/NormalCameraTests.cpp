#include <cmath>
#include <string>
#include <vector>
#include "CameraSceneTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "Game/Input/InputController.h"
#include "Game/Input/NormalCamera.h"
#include "Game/Input/ScreenInfo.h"
#include "Runtime/Player/InputAxis.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

using Game::LevelState;
using Game::NormalCamera;
using OrvexEngine::Vector3;

namespace inputtest
{
namespace
{
constexpr float kDegrees = 57.29578f;

// The normal camera alone, enabled, in a level 30 wide (wider than the view at 85 degrees).
class NormalCameraTest : public CameraSceneTest
{
protected:
    void SetUp() override
    {
        CameraSceneTest::SetUp();
        AddInputController();
    }
    Ref<NormalCamera> Start(bool enabled = true)
    {
        camera = OnCamera<NormalCamera>(enabled);
        return camera;
    }
    float Aspect() const { return mainCamera->get_aspect(); }
    Ref<NormalCamera> camera;
};
} // namespace

TEST_F(NormalCameraTest, AwakeMeasuresTheLevelAndStartsAtItsBottomLeft)
{
    Start();
    EXPECT_EQ(30.0f, camera->levelWidth);
    EXPECT_EQ(-1.0f, camera->levelBorderBottom);
    EXPECT_EQ(1.0f, camera->get_zoomFactor());
    const float w = Game::ScreenInfo::GetScreenWidth();
    const float h = Game::ScreenInfo::GetScreenHeight();
    EXPECT_NEAR(w / 2.0f, camera->leftBorder, 1e-4f);
    EXPECT_NEAR(30.0f - w / 2.0f, camera->rightBorder, 1e-4f);
    EXPECT_NEAR(-1.0f + h / 2.0f, camera->bottomBorder, 1e-4f);
    EXPECT_NEAR(20.0f - h / 2.0f, camera->topBorder, 1e-4f);
    const Vector3 p = CameraPosition();
    EXPECT_NEAR(camera->leftBorder, p.x, 1e-4f);
    EXPECT_NEAR(camera->bottomBorder + 0.001f, p.y, 1e-4f);
    EXPECT_EQ(-10.0f, p.z);
    EXPECT_EQ(camera.Get(), NormalCamera::instance.Get());
}

TEST_F(NormalCameraTest, MaxZoomIsTheFieldOfViewThatShowsTheLevelsWidthCappedAt85)
{
    Start();
    const struct
    {
        float width;
    } cases[] = {{4.0f}, {10.0f}, {30.0f}};
    for (const auto& c : cases)
    {
        camera->levelWidth = c.width;
        camera->SetMaxZoomThisLevel();
        const float expected = 2.0f * std::atan(c.width / 2.0f / Aspect() / 10.0f) * kDegrees;
        EXPECT_NEAR(expected, camera->maxZoomThisLevel, 1e-3f) << c.width;
        EXPECT_NEAR(std::fmin(expected, 85.0f), camera->get_maxZoom(), 1e-3f) << c.width;
    }
    EXPECT_EQ(85.0f, camera->get_maxZoom());
}

TEST_F(NormalCameraTest, TheNextLevelStartsAtThePreviousZoomWithinItsWidestView)
{
    NormalCamera::camZoomBeforeLevelEnded = 55.0f;
    Start();
    EXPECT_EQ(55.0f, Fov());
    Frame();
    EXPECT_EQ(55.0f, NormalCamera::camZoomBeforeLevelEnded);
    // Every late update remembers the zoom for the next level.
    mainCamera->set_fieldOfView(60.0f);
    Frame();
    EXPECT_EQ(60.0f, NormalCamera::camZoomBeforeLevelEnded);
    mainCamera->set_fieldOfView(55.0f);
    // A wider zoom than this level allows is capped at its widest view.
    camera->Destroy();
    NormalCamera::camZoomBeforeLevelEnded = 100.0f;
    Start();
    EXPECT_EQ(85.0f, Fov());
    EXPECT_EQ(85.0f, camera->controllerZoomMaxFov);
}

TEST_F(NormalCameraTest, GamepadZoomTogglesBetween65AndTheMaximum)
{
    Start();
    const struct
    {
        float from, maximum, expected;
    } cases[] = {{65.0f, 85.0f, 85.0f}, {85.0f, 85.0f, 65.0f}, {70.0f, 85.0f, 65.0f}, {80.0f, 85.0f, 85.0f},
                 {75.0f, 85.0f, 85.0f}, {60.0f, 85.0f, 65.0f}};
    for (const auto& c : cases)
    {
        mainCamera->set_fieldOfView(c.from);
        camera->controllerZoomMaxFov = c.maximum;
        camera->ToggleZoomStep();
        EXPECT_TRUE(camera->get_currentlyControllerZooming()) << c.from;
        EXPECT_EQ(c.expected, camera->get_controllerZoomTargetFOV()) << c.from;
        EXPECT_NEAR(std::fabs(c.expected - c.from) / 30.0f, camera->controllerZoomTime, 1e-5f) << c.from;
        camera->InterruptCurrentlyControllerZooming();
    }
}

TEST_F(NormalCameraTest, AnAnimatedZoomRunsAtThirtyDegreesASecondAndIgnoresRequestsMeanwhile)
{
    Start();
    mainCamera->set_fieldOfView(65.0f);
    camera->ToggleZoomStep();
    Run(0.3);
    EXPECT_NEAR(74.0f, Fov(), 0.05f);
    camera->RequestZoomTo(40.0f);
    EXPECT_EQ(85.0f, camera->get_controllerZoomTargetFOV());
    Run(0.5);
    EXPECT_EQ(85.0f, Fov());
    EXPECT_FALSE(camera->get_currentlyControllerZooming());
    // The borders follow the wider view.
    EXPECT_NEAR(30.0f - Game::ScreenInfo::GetScreenWidth() / 2.0f, camera->rightBorder, 1e-3f);
}

TEST_F(NormalCameraTest, TheWheelZoomsWithinFortyAndTheMaximum)
{
    InputAxis wheel("Mouse ScrollWheel");
    wheel.MakeMouse(2);
    wheel.sensitivity = 1.0f;
    input->GetAxes().push_back(wheel);
    Start();
    const struct
    {
        float from, step, expected;
    } cases[] = {{60.0f, 1.0f, 40.0f}, {60.0f, -0.1f, 67.0f}, {80.0f, -1.0f, 85.0f}};
    for (const auto& c : cases)
    {
        mainCamera->set_fieldOfView(c.from);
        input->SetMouseDelta(InputManager::kMouseDeltaFirstWheel, c.step);
        Frame();
        input->SetMouseDelta(InputManager::kMouseDeltaFirstWheel, 0.0f);
        EXPECT_TRUE(camera->get_currentlyControllerZooming()) << c.step;
        EXPECT_NEAR(c.expected, camera->get_controllerZoomTargetFOV(), 1e-4f) << c.step;
        // Twice as fast as the gamepad's zoom.
        EXPECT_NEAR(0.5f * std::fabs(c.expected - c.from) / 30.0f, camera->controllerZoomTime, 1e-4f) << c.step;
        camera->InterruptCurrentlyControllerZooming();
    }
    input->GetAxes().pop_back();
}

TEST_F(NormalCameraTest, AScrolledViewHoldsForOneAndAHalfSecondsThenFollowsTheBall)
{
    Start();
    ball->set_position(Vector3(20.0f, 2.0f, 0.0f));
    Run(3.0);
    const float following = CameraPosition().x;
    EXPECT_NEAR(20.0f, following, 1.01f);

    camera->ScrollCamera(-6.0f, 0.0f, true, false);
    EXPECT_TRUE(camera->get_currentlyScrolling());
    const float scrolled = CameraPosition().x;
    EXPECT_NEAR(following - 6.0f, scrolled, 1e-4f);
    Run(1.4);
    EXPECT_EQ(scrolled, CameraPosition().x);
    EXPECT_TRUE(camera->get_currentlyScrolling());
    Run(0.2);
    EXPECT_FALSE(camera->get_currentlyScrolling());
    EXPECT_GT(CameraPosition().x, scrolled + 1.0f);

    // A reset returns at once.
    camera->ScrollCamera(-6.0f, 0.0f, true, false);
    const float again = CameraPosition().x;
    camera->ResetScrollingTimer();
    Frame(0.1);
    EXPECT_GT(CameraPosition().x, again);
}

TEST_F(NormalCameraTest, TheScrollKeysMoveTheViewByRealTimeEvenInSlowMotion)
{
    constexpr int kRightArrow = 275;
    Start();
    SetCameraPosition(10.0f, 5.0f);
    ball->set_position(Vector3(10.0f, 5.0f, 0.0f));
    Key(kRightArrow, true);
    Frame(0.1);
    const float axis = Game::InputController::GetScrollAxisX();
    ASSERT_GT(axis, 0.0f);
    const float first = CameraPosition().x;
    EXPECT_NEAR(10.0f + axis * 0.5f * 0.1f * 60.0f, first, 1e-3f);
    EXPECT_TRUE(camera->get_currentlyScrolling());
    // A tenth of the time scale: the same step per real second.
    time->SetTimeScale(0.1f);
    Frame(0.1);
    time->SetTimeScale(1.0f);
    EXPECT_NEAR(first + axis * 0.5f * 0.1f * 60.0f, CameraPosition().x, 1e-3f);
    // Never past the right border.
    Run(10.0);
    EXPECT_NEAR(camera->rightBorder, CameraPosition().x, 1e-4f);
    // The last scroll step's frame counts towards the 1.5 seconds.
    Key(kRightArrow, false);
    Run(1.3);
    EXPECT_NEAR(camera->rightBorder, CameraPosition().x, 1e-4f);
    Run(0.3);
    EXPECT_LT(CameraPosition().x, camera->rightBorder - 0.5f);
}

TEST_F(NormalCameraTest, FollowingStaysInsideTheBordersAndOutsideTheDeadZone)
{
    Start();
    // Within a unit of the centre the camera stays.
    SetCameraPosition(15.0f, camera->bottomBorder);
    ball->set_position(Vector3(15.8f, camera->bottomBorder + 0.5f, 0.0f));
    Frame(0.1);
    EXPECT_EQ(15.0f, CameraPosition().x);
    // A ball beyond the right end is followed only to the right border.
    ball->set_position(Vector3(100.0f, 2.0f, 0.0f));
    Run(3.0);
    EXPECT_NEAR(camera->rightBorder, CameraPosition().x, 1e-3f);
    // A pull to the left border works while the ball is in the middle of the view.
    camera->xOffset = -1.0f;
    ball->set_position(Vector3(15.0f, 2.0f, 0.0f));
    SetCameraPosition(15.0f, camera->bottomBorder);
    Run(3.0);
    EXPECT_LT(CameraPosition().x, 14.0f);
}

TEST_F(NormalCameraTest, ClampingKeepsALevelLowerThanTheViewWhereItIsAbove)
{
    Start();
    camera->topBorder = 2.0f;
    camera->bottomBorder = 5.0f;
    SetCameraPosition(10.0f, 8.0f);
    camera->ClampPosition();
    EXPECT_EQ(8.0f, CameraPosition().y);
    SetCameraPosition(10.0f, 1.0f);
    camera->ClampPosition();
    EXPECT_EQ(5.0f, CameraPosition().y);
    camera->topBorder = 9.0f;
    camera->bottomBorder = 3.0f;
    SetCameraPosition(-50.0f, 12.0f);
    camera->ClampPosition();
    EXPECT_EQ(camera->leftBorder, CameraPosition().x);
    EXPECT_EQ(9.0f, CameraPosition().y);
}

TEST_F(NormalCameraTest, InTheStatesWithoutPlayItNeitherFollowsNorPointsTheArrow)
{
    Start();
    targets.enemies.push_back(Opponent(28.0f, 2.0f));
    ball->set_position(Vector3(25.0f, 2.0f, 0.0f));
    for (LevelState state : {LevelState::INTRO, LevelState::GOAL, LevelState::GAMEOVER, LevelState::PAUSE})
    {
        level.state = state;
        const Vector3 before = CameraPosition();
        Run(0.5);
        EXPECT_EQ(before.x, CameraPosition().x) << int(state);
        EXPECT_TRUE(indicator.calls.empty()) << int(state);
        EXPECT_FALSE(NormalCamera::get_canScrollInCurrentState());
    }
    level.state = LevelState::IDLE;
    Frame(0.1);
    EXPECT_GT(CameraPosition().x, camera->leftBorder);
    ASSERT_EQ(1u, indicator.calls.size());
    EXPECT_EQ("Enable 28 2", indicator.calls[0]);
}

TEST_F(NormalCameraTest, TheArrowPointsAtALoneOpponentOutOfTheView)
{
    Start();
    SetCameraPosition(15.0f, 5.0f);
    camera->SetNewScreenBorders();
    level.state = LevelState::PAUSE;
    const float halfW = camera->screenWidth / 2.0f;
    const float halfH = camera->screenHeight / 2.0f;
    const struct
    {
        float x, y;
        const char* expected;
    } cases[] = {
        {15.0f, 5.0f, "Disable"},
        {15.0f + halfW + 0.4f, 5.0f, "Disable"},
        {15.0f + halfW + 0.6f, 5.0f, "Enable"},
        {15.0f - halfW - 0.6f, 5.0f, "Enable"},
        {15.0f, 5.0f + halfH + 0.1f, "Enable"},
        {15.0f, 5.0f - halfH - 1.7f, "Disable"},
        {15.0f, 5.0f - halfH - 1.9f, "Enable"},
    };
    for (const auto& c : cases)
    {
        targets.enemies = {Opponent(c.x, c.y)};
        indicator.calls.clear();
        level.state = LevelState::IDLE;
        // The camera stays put for the check: the ball sits at its centre.
        ball->set_position(Vector3(15.0f, 5.0f, 0.0f));
        Frame(0.1);
        ASSERT_EQ(1u, indicator.calls.size()) << c.x << " " << c.y;
        EXPECT_EQ(0u, indicator.calls[0].find(c.expected)) << c.x << " " << c.y << " " << indicator.calls[0];
    }
    // Two opponents: the arrow is left alone.
    targets.enemies = {Opponent(100.0f, 5.0f), Opponent(15.0f, 5.0f)};
    indicator.calls.clear();
    Frame(0.1);
    EXPECT_TRUE(indicator.calls.empty());
}

TEST_F(NormalCameraTest, APinchZoomsWithTheFingersAndEndsWhenOneLifts)
{
    Start();
    camera->SetNewScreenBorders();
    SetCameraPosition(15.0f, 5.0f);
    // An aim in progress on the pad is dropped when the pinch starts.
    Game::HudAnalogPadRelative& pad = MakePad<Game::HudAnalogPadRelative>("Pad", -2.0f, -3.0f);
    pad.set_relativePosition(OrvexEngine::Vector2(0.5f, 0.0f));
    const float before = Fov();
    HostTouchRef a = Down(220.0f, 480.0f);
    HostTouchRef b = Down(420.0f, 480.0f);
    Frame();
    EXPECT_TRUE(camera->get_zoomingInited());
    EXPECT_EQ(0.0f, pad.get_relativePosition().x);
    Frame();
    EXPECT_EQ(before, Fov());
    // Spreading the fingers by a sixth of the screen's width zooms in by about 11 degrees.
    Move(a, 170.0f, 480.0f);
    Move(b, 470.0f, 480.0f);
    Frame();
    EXPECT_NEAR(before - (100.0f / 640.0f) * 70.0f, Fov(), 0.2f);
    Up(b);
    Frame();
    EXPECT_FALSE(camera->get_zoomingInited());
    EXPECT_TRUE(camera->get_currentlyScrolling());
    Up(a);
    Frame();
}

TEST_F(NormalCameraTest, APinchStopsAtFortyAndReanchorsThere)
{
    Start();
    SetCameraPosition(15.0f, 5.0f);
    mainCamera->set_fieldOfView(45.0f);
    HostTouchRef a = Down(300.0f, 480.0f);
    HostTouchRef b = Down(340.0f, 480.0f);
    Frame();
    Frame();
    Move(a, 20.0f, 480.0f);
    Move(b, 620.0f, 480.0f);
    Frame();
    EXPECT_EQ(40.0f, Fov());
    EXPECT_EQ(40.0f, camera->zoomStartCamFOV);
    // Closing the fingers again zooms out at once from the new anchor.
    Move(a, 100.0f, 480.0f);
    Move(b, 540.0f, 480.0f);
    Frame();
    EXPECT_NEAR(40.0f + (160.0f / 640.0f) * 70.0f, Fov(), 0.2f);
    Up(a);
    Up(b);
    Frame();
}

TEST_F(NormalCameraTest, InANarrowLevelAPinchStopsWhereTheWholeWidthShows)
{
    // 10 wide: the view is as wide as the level at about 73.7 degrees.
    Ref<OrvexEngine::GameObject> right = OrvexEngine::GameObject::Find(ScriptString("RightLevelBorder"));
    right->get_transform()->set_position(Vector3(10.0f, 10.0f, 0.0f));
    Start();
    const float widest = 2.0f * std::atan(5.0f / Aspect() / 10.0f) * kDegrees;
    EXPECT_NEAR(widest, camera->get_maxZoom(), 1e-3f);
    HostTouchRef a = Down(20.0f, 480.0f);
    HostTouchRef b = Down(620.0f, 480.0f);
    Frame();
    Frame();
    Move(a, 300.0f, 480.0f);
    Move(b, 340.0f, 480.0f);
    Frame();
    EXPECT_NEAR(widest, Fov(), 1e-3f);
    EXPECT_NEAR(widest, camera->zoomStartCamFOV, 1e-3f);
    // Re-anchored there: spreading again zooms in at once.
    Move(a, 250.0f, 480.0f);
    Move(b, 390.0f, 480.0f);
    Frame();
    EXPECT_NEAR(widest - (100.0f / 640.0f) * 70.0f, Fov(), 0.2f);
    Up(a);
    Up(b);
    Frame();
}

TEST_F(NormalCameraTest, BlockedScrollingIgnoresThePinchAndEnablingResets)
{
    Start();
    camera->DisableScrolling();
    EXPECT_TRUE(camera->scrollingBlocked);
    camera->SetScrollingResetCounter(3.0f);
    EXPECT_TRUE(camera->get_currentlyScrolling());
    EXPECT_EQ(3.0f, camera->get_scrollResetTimer());
    camera->EnableScrolling();
    EXPECT_FALSE(camera->scrollingBlocked);
    EXPECT_FALSE(camera->get_currentlyScrolling());
    EXPECT_EQ(0.0f, camera->get_scrollResetTimer());
    // An animated zoom frees a blocked camera too.
    camera->DisableScrolling();
    camera->RequestZoomTo(50.0f);
    EXPECT_FALSE(camera->scrollingBlocked);
}

TEST_F(NormalCameraTest, AMouseRelativeScrollHoldsWhileTheRightButtonIsHeld)
{
    Start();
    ball->set_position(Vector3(25.0f, 2.0f, 0.0f));
    // The input controller starts in pad mode; a left click switches it, as on a desktop.
    Frame();
    Game::InputController::set_currentControlState(Game::ControlState::MOUSE_RELATIVE);
    MouseButton(1, true);
    Frame();
    camera->ScrollCamera(1.0f, 0.0f, true, false);
    const float scrolled = CameraPosition().x;
    Run(2.0);
    EXPECT_EQ(scrolled, CameraPosition().x);
    MouseButton(1, false);
    Frame();
    Frame();
    EXPECT_FALSE(camera->get_currentlyScrolling());
    EXPECT_GT(CameraPosition().x, scrolled);
}

TEST_F(NormalCameraTest, TheGameControllersResizeAndBannerPassesReachTheBorders)
{
    Game::GameController& game = StartController();
    Start();
    mainCamera->set_fieldOfView(80.0f);
    const struct
    {
        const char* pass;
        Game::GameState state;
        bool reached;
    } cases[] = {{"resize", Game::GameState::INGAME, true},
                 {"resize", Game::GameState::MENU, false},
                 {"banner", Game::GameState::MENU, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pass);
        Game::GameController::set_currentGameState(c.state);
        SetCameraPosition(40.0f, 5.0f);
        if (std::string(c.pass) == "resize")
            game.ResizeGame();
        else
            Game::GameController::SetAdsVisible(true, true);
        if (c.reached)
        {
            EXPECT_LT(camera->rightBorder, 30.0f);
            EXPECT_NEAR(camera->rightBorder, CameraPosition().x, 1e-4f);
        }
        else
            EXPECT_EQ(40.0f, CameraPosition().x);
    }
    camera->Destroy();
    EXPECT_FALSE(NormalCamera::instance);
    // Without a camera the passes do nothing.
    game.ResizeGame();
    Game::GameController::SetAdsVisible(true, true);
}

TEST_F(NormalCameraTest, SwitchedOnItMeasuresTheViewAgain)
{
    Start(false);
    mainCamera->set_fieldOfView(40.0f);
    camera->set_enabled(true);
    EXPECT_NEAR(Game::ScreenInfo::GetScreenWidth() / 2.0f, camera->leftBorder, 1e-4f);
    EXPECT_NEAR(20.0f - Game::ScreenInfo::GetScreenHeight() / 2.0f, camera->topBorder, 1e-4f);
}
} // namespace inputtest
