#include <cmath>
#include <string>
#include <vector>
#include "CameraSceneTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Input/CameraAdCheck.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/GoalCamera.h"
#include "Game/Input/HeavyCamera.h"
#include "Game/Input/IntroCamera.h"
#include "Game/Input/NormalCamera.h"
#include "Game/Input/PanCamera.h"
#include "Game/Input/RefereeCamera.h"
#include "Game/Input/ScreenInfo.h"
#include "Platform/Host/HostGameController.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Rendering/Camera.h"

using Game::CameraController;
using Game::CameraType;
using Game::ICameraBehaviour;

namespace inputtest
{
namespace
{
class CameraControllerTest : public CameraSceneTest
{
protected:
    void SetUp() override
    {
        CameraSceneTest::SetUp();
        AddInputController();
        controller = BuildCameraRig();
        Frame();
    }
    void TearDown() override
    {
        controller = nullptr;
        Game::MenusLink::current = nullptr;
        CameraSceneTest::TearDown();
    }
    // The enabled behaviours' indices.
    std::vector<int> Enabled() const
    {
        std::vector<int> on;
        for (int i = 0; i < controller->cameraBehaviours.Length(); ++i)
            if (controller->cameraBehaviours.Get(i)->get_enabled())
                on.push_back(i);
        return on;
    }
    void PressZoom(bool pressed)
    {
        HostGameController& pad = Pad();
        HostGamepadState state = pad.GetState();
        state.buttonX.pressed = pressed;
        state.buttonX.value = pressed ? 1.0f : 0.0f;
        pad.SetState(state);
    }
    Ref<CameraController> controller;
};
} // namespace

TEST_F(CameraControllerTest, StartHoldsTheBehavioursInTypeOrderAndRunsTheIntro)
{
    ASSERT_EQ(6, controller->cameraBehaviours.Length());
    EXPECT_EQ(controller.Get(), CameraController::instance.Get());
    EXPECT_TRUE(controller->GetCameraBehaviour<Game::NormalCamera>().Get() == controller->cameraBehaviours.Get(0).Get());
    EXPECT_TRUE(controller->GetCameraBehaviour<Game::GoalCamera>().Get() == controller->cameraBehaviours.Get(1).Get());
    EXPECT_TRUE(controller->GetCameraBehaviour<Game::RefereeCamera>().Get() == controller->cameraBehaviours.Get(2).Get());
    EXPECT_TRUE(controller->GetCameraBehaviour<Game::HeavyCamera>().Get() == controller->cameraBehaviours.Get(3).Get());
    EXPECT_TRUE(controller->GetCameraBehaviour<Game::IntroCamera>().Get() == controller->cameraBehaviours.Get(4).Get());
    EXPECT_TRUE(controller->GetCameraBehaviour<Game::PanCamera>().Get() == controller->cameraBehaviours.Get(5).Get());
    EXPECT_EQ(std::vector<int>{4}, Enabled());
    EXPECT_TRUE(controller->GetCameraBehaviour<Game::IntroCamera>()->animationInProgress);
}

TEST_F(CameraControllerTest, SwitchingEnablesExactlyTheTypesBehaviour)
{
    for (CameraType type : {CameraType::NORMAL, CameraType::OVERVIEW, CameraType::GOAL, CameraType::REFEREE,
                            CameraType::HEAVY, CameraType::NORMAL})
    {
        controller->SwitchCameraType(type);
        EXPECT_EQ(std::vector<int>{int(type)}, Enabled());
    }
}

TEST_F(CameraControllerTest, ATypeWithoutABehaviourRaisesAndLeavesTheCurrentOneRunning)
{
    controller->SwitchCameraType(CameraType::NORMAL);
    EXPECT_THROW(controller->SwitchCameraType(CameraType(7)), IndexOutOfRangeException);
    EXPECT_EQ(std::vector<int>{0}, Enabled());
    EXPECT_THROW(controller->SwitchCameraType(CameraType(-1)), IndexOutOfRangeException);
    EXPECT_EQ(std::vector<int>{0}, Enabled());
}

TEST_F(CameraControllerTest, ASecondControllerDestroysItself)
{
    Ref<OrvexEngine::GameObject> other = New("Second camera");
    Ref<CameraController> second = other->AddComponent<CameraController>();
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(controller.Get(), CameraController::instance.Get());
}

TEST_F(CameraControllerTest, ZoomRequestsReachOnlyAnEnabledNormalCamera)
{
    Ref<Game::NormalCamera> normal = controller->GetCameraBehaviour<Game::NormalCamera>();
    controller->RequestZoom();
    EXPECT_FALSE(normal->get_currentlyControllerZooming());
    controller->SwitchCameraType(CameraType::NORMAL);
    mainCamera->set_fieldOfView(65.0f);
    controller->RequestZoom();
    EXPECT_TRUE(normal->get_currentlyControllerZooming());
    EXPECT_EQ(normal->controllerZoomMaxFov, normal->get_controllerZoomTargetFOV());
}

TEST_F(CameraControllerTest, TheGamepadsZoomButtonZoomsOutsideTheIntroAndPause)
{
    Ref<Game::NormalCamera> normal = controller->GetCameraBehaviour<Game::NormalCamera>();
    controller->SwitchCameraType(CameraType::NORMAL);
    flowtest::MenusDouble menu;
    const struct
    {
        bool withMenu;
        Game::IngameMenuState state;
        bool zooms;
    } cases[] = {{true, Game::IngameMenuState::NONE, true},
                 {true, Game::IngameMenuState::INTRO, false},
                 {true, Game::IngameMenuState::PAUSE, false},
                 {true, Game::IngameMenuState::FINISH, true},
                 {false, Game::IngameMenuState::NONE, false}};
    for (const auto& c : cases)
    {
        Game::MenusLink::current = c.withMenu ? &menu : nullptr;
        menu.menuState = c.state;
        normal->InterruptCurrentlyControllerZooming();
        mainCamera->set_fieldOfView(65.0f);
        PressZoom(true);
        Frame();
        PressZoom(false);
        Frame();
        EXPECT_EQ(c.zooms, normal->get_currentlyControllerZooming()) << int(c.state) << " " << c.withMenu;
    }
}

TEST_F(CameraControllerTest, ABannerFitRenewsTheNormalCamerasBordersAndZoomLimit)
{
    StartController();
    Game::GameController::instance->adHeight = 100.0f;
    Ref<Game::NormalCamera> normal = controller->GetCameraBehaviour<Game::NormalCamera>();
    controller->SwitchCameraType(CameraType::NORMAL);
    const float right = normal->rightBorder;
    mainCamera->get_gameObject()->AddComponent<Game::CameraAdCheckNormalCam>();
    Frame();
    ASSERT_FLOAT_EQ(860.0f / 960.0f, mainCamera->get_rect().m_Height);
    // The view is wider for its height now: a narrower widest zoom, borders of the new view.
    const float aspect = 640.0f / 860.0f;
    EXPECT_NEAR(2.0f * std::atan(15.0f / aspect / 10.0f) * 57.29578f, normal->maxZoomThisLevel, 1e-2f);
    EXPECT_NEAR(aspect, mainCamera->get_aspect(), 1e-4f);
    EXPECT_GT(right, normal->rightBorder);
    EXPECT_NEAR(30.0f - Game::ScreenInfo::GetScreenWidth() / 2.0f, normal->rightBorder, 1e-3f);
}

TEST_F(CameraControllerTest, ASearchForAnAbsentBehaviourGivesNull)
{
    ScriptArray<Ref<ICameraBehaviour>> some = ScriptArray<Ref<ICameraBehaviour>>::New(2);
    some.Set(0, controller->cameraBehaviours.Get(1));
    some.Set(1, controller->cameraBehaviours.Get(5));
    EXPECT_FALSE(CameraController::FindCameraBehaviour<Game::NormalCamera>(some));
    EXPECT_TRUE(CameraController::FindCameraBehaviour<Game::PanCamera>(some).Get() ==
                controller->cameraBehaviours.Get(5).Get());
    EXPECT_FALSE(CameraController::FindCameraBehaviour<Game::NormalCamera>(ScriptArray<Ref<ICameraBehaviour>>()));
}
} // namespace inputtest
