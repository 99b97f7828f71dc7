#include <cmath>
#include <string>
#include <vector>
#include "CameraSceneTestSupport.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/GoalCamera.h"
#include "Game/Input/HeavyCamera.h"
#include "Game/Input/IntroCamera.h"
#include "Game/Input/NormalCamera.h"
#include "Game/Input/PanCamera.h"
#include "Game/Input/RefereeCamera.h"
#include "Game/Input/ScreenInfo.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

using Game::CameraController;
using Game::CameraInfo;
using Game::CameraType;
using OrvexEngine::Vector3;

namespace inputtest
{
namespace
{
// The whole camera rig after its first frame, with the intro's flight thrown away.
class FlightTest : public CameraSceneTest
{
protected:
    void SetUp() override
    {
        CameraSceneTest::SetUp();
        AddInputController();
        controller = BuildCameraRig();
        Frame();
        intro = controller->GetCameraBehaviour<Game::IntroCamera>();
        normal = controller->GetCameraBehaviour<Game::NormalCamera>();
        intro->cameraQueue.clear();
        intro->timer = 0.0f;
    }
    void TearDown() override
    {
        controller = nullptr;
        intro = nullptr;
        normal = nullptr;
        CameraSceneTest::TearDown();
    }
    bool On(CameraType type) const { return controller->cameraBehaviours.Get(int(type))->get_enabled(); }
    // The intro as a bare flight: not skipping, starting from the camera's pose now.
    void Fly(const CameraInfo& waypoint)
    {
        intro->skipped = true;
        intro->ResetValues();
        intro->cameraQueue.push_back(waypoint);
    }
    // Frames of 0.05 s until the type is on; the seconds it took, or -1 after the limit.
    double Until(CameraType type, double limit = 12.0)
    {
        for (double t = 0.05; t <= limit; t += 0.05)
        {
            Frame(0.05);
            if (On(type))
                return t;
        }
        return -1.0;
    }
    float Width() const { return Game::ScreenInfo::GetScreenWidth(); }

    Ref<CameraController> controller;
    Ref<Game::IntroCamera> intro;
    Ref<Game::NormalCamera> normal;
};
} // namespace

TEST_F(FlightTest, AWaypointWithoutMoveTimeJumpsAndHolds)
{
    Fly(CameraInfo(Vector3(12.0f, 6.0f, 0.0f), 45.0f, 0.0f, 0.0f, 1.0f, 0.0f, false));
    Frame(0.1);
    EXPECT_NEAR(12.0f, CameraPosition().x, 1e-4f);
    EXPECT_NEAR(6.0f, CameraPosition().y, 1e-4f);
    EXPECT_EQ(-10.0f, CameraPosition().z);
    EXPECT_NEAR(45.0f, Fov(), 1e-4f);
    Run(0.7);
    EXPECT_NEAR(12.0f, CameraPosition().x, 1e-4f);
    EXPECT_NEAR(45.0f, Fov(), 1e-4f);
    EXPECT_TRUE(On(CameraType::INTRO));
    EXPECT_LT(Until(CameraType::NORMAL), 0.4);
}

TEST_F(FlightTest, ALoneEmptyWaypointIsDroppedNextFrameAndTheEndActionRuns)
{
    SetCameraPosition(15.0f, 6.0f);
    ball->set_position(Vector3(15.0f, 6.0f, 0.0f));
    mainCamera->set_fieldOfView(60.0f);
    Fly(CameraInfo(Vector3(3.0f, 9.0f, 0.0f), 45.0f, 0.0f, 0.0f, 0.0f, 0.0f, false));
    Frame(0.1);
    EXPECT_TRUE(On(CameraType::NORMAL));
    EXPECT_FALSE(On(CameraType::INTRO));
    EXPECT_EQ(60.0f, Fov());
    EXPECT_NEAR(15.0f, CameraPosition().x, 1e-4f);
    EXPECT_NEAR(6.0f, CameraPosition().y, 1e-4f);
}

TEST_F(FlightTest, AMoveEasesWithACosine)
{
    SetCameraPosition(10.0f, 6.0f);
    mainCamera->set_fieldOfView(60.0f);
    Fly(CameraInfo(Vector3(20.0f, 6.0f, 0.0f), 60.0f, 0.0f, 0.0f, 0.0f, 1.0f, false));
    Run(0.25, 0.05);
    // A quarter of the time, (1 - cos(pi / 4)) / 2 of the way.
    EXPECT_NEAR(10.0f + 10.0f * (1.0f - std::cos(3.14159265f / 4.0f)) / 2.0f, CameraPosition().x, 0.01f);
    Run(0.25, 0.05);
    EXPECT_NEAR(15.0f, CameraPosition().x, 0.01f);
    Run(0.5, 0.05);
    EXPECT_NEAR(20.0f, CameraPosition().x, 0.01f);
}

TEST_F(FlightTest, TargetsStayWithinTheLevelWithTenUnitsToTheRight)
{
    mainCamera->set_fieldOfView(60.0f);
    Fly(CameraInfo(Vector3(1000.0f, -50.0f, 0.0f), 60.0f, 0.0f, 0.0f, 1.0f, 0.0f, false));
    Frame(0.1);
    const float h = Game::ScreenInfo::GetScreenHeight();
    EXPECT_NEAR(30.0f - Width() / 2.0f + 10.0f, CameraPosition().x, 1e-3f);
    // The bottom border object sits at 0; a flight may go yBorderOffset (1) below the limit.
    EXPECT_NEAR(h / 2.0f - 1.0f, CameraPosition().y, 1e-3f);
    intro->cameraQueue.clear();
    intro->timer = 0.0f;
    Fly(CameraInfo(Vector3(-1000.0f, 1000.0f, 0.0f), 60.0f, 0.0f, 0.0f, 1.0f, 0.0f, false));
    Frame(0.1);
    EXPECT_NEAR(Width() / 2.0f, CameraPosition().x, 1e-3f);
    EXPECT_NEAR(20.0f - h / 2.0f, CameraPosition().y, 1e-3f);
}

TEST_F(FlightTest, TheGoalFlightZoomsInHoldsReturnsAndShowsTheOverview)
{
    Ref<Game::GoalCamera> goalCamera = controller->GetCameraBehaviour<Game::GoalCamera>();
    Ref<OrvexEngine::GameObject> banner = New("Banner");
    goalCamera->objectsToDisable = ScriptArray<Ref<OrvexEngine::GameObject>>::New(2);
    goalCamera->objectsToDisable.Set(0, banner);
    mainCamera->set_fieldOfView(65.0f);
    controller->SwitchCameraType(CameraType::GOAL);
    goalCamera->StartGoalCamera();
    EXPECT_FALSE(banner->get_activeSelf());
    EXPECT_EQ(std::vector<std::string>{"SetVisible 01"}, hud.calls);
    EXPECT_EQ(2.0f, goalCamera->yBorderOffset);
    Run(0.5);
    EXPECT_NEAR(57.5f, Fov(), 0.05f);
    Run(0.5);
    EXPECT_NEAR(50.0f, Fov(), 0.05f);
    Run(0.9);
    EXPECT_NEAR(50.0f, Fov(), 0.05f);
    // The view swayed about its axis meanwhile, by at most the waypoint's 4 degrees.
    Run(0.6);
    EXPECT_NEAR(57.5f, Fov(), 0.5f);
    Run(0.5);
    EXPECT_NEAR(65.0f, Fov(), 0.05f);
    EXPECT_TRUE(On(CameraType::GOAL));
    const double rest = Until(CameraType::OVERVIEW, 1.0);
    EXPECT_GE(rest, 0.0);
    EXPECT_LE(rest, 0.2);
    EXPECT_FALSE(On(CameraType::GOAL));
}

TEST_F(FlightTest, TheFirstLevelsIntroShowsTheGoalAndEndsAt65AtTheStart)
{
    intro->DisableSkipping();
    intro->StartGoalCamera();
    intro->DisableSkipping();
    Frame(0.05);
    EXPECT_NEAR(50.0f, Fov(), 1e-3f);
    EXPECT_NEAR(25.0f, CameraPosition().x, 1e-3f);
    // 0.75 s on the goal, 1 s widening, then 5 s (a fifth of a second per unit of the
    // goal's 25) to the start.
    const double took = Until(CameraType::NORMAL);
    EXPECT_NEAR(6.75, took, 0.15);
    EXPECT_NEAR(65.0f, Fov(), 1e-3f);
    EXPECT_NEAR(Width() / 2.0f, CameraPosition().x, 1e-3f);
}

TEST_F(FlightTest, ALaterLevelsIntroEndsAtThePreviousZoomWithinTheLevel)
{
    const struct
    {
        float previous, expected;
    } cases[] = {{55.0f, 55.0f}, {150.0f, 0.0f}};
    for (const auto& c : cases)
    {
        Game::NormalCamera::camZoomBeforeLevelEnded = c.previous;
        intro->StartGoalCamera();
        const float expected = c.expected != 0.0f ? c.expected : intro->maxZoomThisLevel;
        EXPECT_NEAR(expected, intro->CheckZoomValue(), 1e-4f);
        // Skipping is on: half a second to the start.
        const double took = Until(CameraType::NORMAL);
        EXPECT_GT(took, 0.0);
        EXPECT_LE(took, 0.65);
        EXPECT_NEAR(expected, Fov(), 1e-3f) << c.previous;
        controller->SwitchCameraType(CameraType::INTRO);
    }
}

TEST_F(FlightTest, SkippingCutsTheIntroOnceAndNotAfterItEnded)
{
    intro->StartGoalCamera();
    intro->DisableSkipping();
    Run(1.0, 0.05);
    EXPECT_TRUE(On(CameraType::INTRO));
    intro->EnableSkipping();
    const double took = Until(CameraType::NORMAL);
    EXPECT_GT(took, 0.0);
    EXPECT_LE(took, 0.65);
    EXPECT_TRUE(intro->skipped);
    intro->EnableSkipping();
    Run(0.5);
    EXPECT_TRUE(On(CameraType::NORMAL));
    EXPECT_FALSE(On(CameraType::INTRO));
}

TEST_F(FlightTest, TheRefereeFlightShowsHimAndEasesBackTheFirstTimeOnly)
{
    Ref<Game::RefereeCamera> referee = controller->GetCameraBehaviour<Game::RefereeCamera>();
    Ref<OrvexEngine::MonoBehaviour> man = Opponent(20.0f, 6.0f);
    controller->SwitchCameraType(CameraType::NORMAL);
    SetCameraPosition(10.0f, 6.0f);
    ball->set_position(Vector3(10.0f, 6.0f, 0.0f));
    mainCamera->set_fieldOfView(60.0f);
    const struct
    {
        double seconds;
    } bans[] = {{4.8}, {3.8}};
    for (const auto& ban : bans)
    {
        targets.calls.clear();
        controller->SwitchCameraType(CameraType::REFEREE);
        // A view the player had scrolled away follows the ball again after the ban.
        normal->SetCurrentlyScrolling(true);
        referee->StartRefereeCamera(man, nullptr);
        EXPECT_EQ(std::vector<std::string>{"shoot off"}, targets.calls);
        Run(1.0, 0.05);
        EXPECT_NEAR(20.0f, CameraPosition().x, 0.05f);
        EXPECT_NEAR(50.0f, Fov(), 0.05f);
        const double took = 1.0 + Until(CameraType::NORMAL);
        EXPECT_NEAR(ban.seconds, took, 0.15);
        EXPECT_NEAR(60.0f, Fov(), 0.05f);
        EXPECT_FALSE(normal->get_currentlyScrolling());
        EXPECT_EQ("shoot on", targets.calls.back());
    }
}

TEST_F(FlightTest, APauseFreezesTheRefereeFlightWhereItIs)
{
    Ref<Game::RefereeCamera> referee = controller->GetCameraBehaviour<Game::RefereeCamera>();
    SetCameraPosition(10.0f, 6.0f);
    controller->SwitchCameraType(CameraType::REFEREE);
    referee->StartRefereeCamera(Opponent(20.0f, 6.0f), nullptr);
    Run(0.5, 0.05);
    const float x = CameraPosition().x;
    EXPECT_GT(x, 10.5f);
    EXPECT_LT(x, 19.5f);
    level.state = Game::LevelState::PAUSE;
    Run(2.0);
    EXPECT_EQ(x, CameraPosition().x);
    level.state = Game::LevelState::IDLE;
    Run(0.55, 0.05);
    EXPECT_NEAR(20.0f, CameraPosition().x, 0.05f);
}

TEST_F(FlightTest, ACancelledBanHandsBackToTheNormalCameraWithinTwoFrames)
{
    Ref<Game::RefereeCamera> referee = controller->GetCameraBehaviour<Game::RefereeCamera>();
    controller->SwitchCameraType(CameraType::REFEREE);
    referee->StartRefereeCamera(Opponent(20.0f, 6.0f), nullptr);
    Run(0.5);
    referee->CancelCameraMovement();
    Frame(0.05);
    Frame(0.05);
    EXPECT_TRUE(On(CameraType::NORMAL));
    EXPECT_FALSE(On(CameraType::REFEREE));
}

TEST_F(FlightTest, AKnockedOutRefereeEndsTheFlightAtOnce)
{
    Ref<Game::RefereeCamera> referee = controller->GetCameraBehaviour<Game::RefereeCamera>();
    controller->SwitchCameraType(CameraType::REFEREE);
    referee->camOnOriginalCamPosition = true;
    referee->StartEndAction();
    EXPECT_TRUE(On(CameraType::NORMAL));
    EXPECT_EQ(std::vector<std::string>{"shoot on"}, targets.calls);
}

TEST_F(FlightTest, AHeavyAttackShowsTheAttackerAndKeepsAScrollGoing)
{
    Ref<Game::HeavyCamera> heavy = controller->GetCameraBehaviour<Game::HeavyCamera>();
    Ref<OrvexEngine::MonoBehaviour> attacker = Opponent(22.0f, 6.0f);
    controller->SwitchCameraType(CameraType::NORMAL);
    SetCameraPosition(10.0f, 6.0f);
    mainCamera->set_fieldOfView(60.0f);
    // A scroll of this very frame: the view returns to it and stays put afterwards.
    normal->ScrollCamera(0.0f, 0.0f, false, false);
    controller->SwitchCameraType(CameraType::HEAVY);
    heavy->StartHeavyCamera(attacker);
    EXPECT_TRUE(heavy->wasScrolling);
    EXPECT_EQ(std::vector<std::string>{"shoot off"}, targets.calls);
    Run(0.5, 0.05);
    EXPECT_NEAR(22.0f, CameraPosition().x, 0.05f);
    EXPECT_NEAR(50.0f, Fov(), 0.05f);
    // 0.5 there, 0.5 on him, 0.5 back, and the first time 0.5 more.
    const double took = 0.5 + Until(CameraType::NORMAL);
    EXPECT_NEAR(2.0, took, 0.15);
    EXPECT_NEAR(60.0f, Fov(), 0.05f);
    EXPECT_TRUE(normal->get_currentlyScrolling());
    EXPECT_EQ("shoot on", targets.calls.back());

    // From the second attack on, the flight ends after its two waypoints.
    controller->SwitchCameraType(CameraType::HEAVY);
    heavy->StartHeavyCamera(attacker);
    EXPECT_NEAR(1.5, Until(CameraType::NORMAL), 0.15);
}

TEST_F(FlightTest, AFlightTakesOverARunningZoomsTarget)
{
    Ref<Game::RefereeCamera> referee = controller->GetCameraBehaviour<Game::RefereeCamera>();
    controller->SwitchCameraType(CameraType::NORMAL);
    mainCamera->set_fieldOfView(65.0f);
    normal->RequestZoomTo(80.0f);
    controller->SwitchCameraType(CameraType::REFEREE);
    referee->StartRefereeCamera(Opponent(20.0f, 6.0f), nullptr);
    EXPECT_FALSE(normal->get_currentlyControllerZooming());
    EXPECT_EQ(80.0f, referee->prevCamValues.get_targetZoom());
}

TEST_F(FlightTest, TheOverviewDriftsLeftThenTurnsAtTheLevelsStart)
{
    Ref<Game::PanCamera> pan = controller->GetCameraBehaviour<Game::PanCamera>();
    pan->moveSpeed = 4.0f;
    pan->moveSmoothness = 5.0f;
    SetCameraPosition(12.0f, 6.0f);
    controller->SwitchCameraType(CameraType::OVERVIEW);
    Frame(0.1);
    const float start = CameraPosition().x;
    EXPECT_LT(start, 12.0f);
    const float minX = Width() / 2.0f;
    double t = 0.1;
    while (pan->moveLeft && t < 5.0)
    {
        Frame(0.1);
        t += 0.1;
    }
    EXPECT_FALSE(pan->moveLeft);
    // (12 - minX) / 4 seconds to the left end; it turns in the frame after arriving.
    EXPECT_NEAR((12.0f - minX) / 4.0f, t, 0.25);
    EXPECT_NEAR(minX, pan->targetPosition.x, 1e-4f);
    Run(1.0);
    EXPECT_NEAR(minX + 4.0f, pan->targetPosition.x, 0.45f);
    EXPECT_GT(CameraPosition().x, minX);
    EXPECT_EQ(-10.0f, CameraPosition().z);
    // Low in the level: at most 8 above the bottom border plus half the view, less 10.
    EXPECT_LE(pan->targetPosition.y, Game::ScreenInfo::GetScreenHeight() / 2.0f - 2.0f + 1e-4f);
}
} // namespace inputtest
