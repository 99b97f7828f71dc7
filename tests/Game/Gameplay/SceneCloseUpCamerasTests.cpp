// The opponents' close-ups reach the main camera's heavy and referee behaviours.
#include <string>
#include <vector>
#include "CameraSceneTestSupport.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Gameplay/SceneCloseUpCameras.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/RefereeCamera.h"
#include "ScriptAPI/Rendering/Camera.h"

using Game::CameraType;

namespace
{
class SceneCloseUpCamerasTest : public inputtest::CameraSceneTest
{
protected:
    bool On(CameraType type) const { return controller->cameraBehaviours.Get(int(type))->get_enabled(); }

    Game::SceneCloseUpCameras& link = Game::SceneCloseUpCameras::Shared();
    Ref<Game::CameraController> controller;
};
} // namespace

TEST_F(SceneCloseUpCamerasTest, TheHeavysAttackFliesTheHeavyCameraAndStopsShooting)
{
    controller = BuildCameraRig();
    Frame();
    controller->SwitchCameraType(CameraType::HEAVY);
    link.StartHeavyCamera(Opponent(22.0f, 6.0f));
    EXPECT_EQ(std::vector<std::string>{"shoot off"}, targets.calls);
    EXPECT_FALSE(link.RefereeCameraActive()) << "the heavy's camera is on";
    Run(0.5, 0.05);
    EXPECT_NEAR(22.0f, CameraPosition().x, 0.05f);
    controller = nullptr;
}

TEST_F(SceneCloseUpCamerasTest, ARefereeKnockedOutEndsHisCloseUp)
{
    controller = BuildCameraRig();
    Frame();
    controller->SwitchCameraType(CameraType::REFEREE);
    link.StartRefereeCamera(Opponent(20.0f, 6.0f), nullptr);
    EXPECT_EQ(std::vector<std::string>{"shoot off"}, targets.calls);
    ASSERT_TRUE(link.RefereeCameraActive());
    controller->GetCameraBehaviour<Game::RefereeCamera>()->camOnOriginalCamPosition = true;
    link.EndRefereeCamera();
    EXPECT_TRUE(On(CameraType::NORMAL));
    EXPECT_FALSE(link.RefereeCameraActive());
    EXPECT_EQ("shoot on", targets.calls.back());
    controller = nullptr;
}

TEST_F(SceneCloseUpCamerasTest, WithoutACameraControllerNothingFlies)
{
    ASSERT_FALSE(Game::CameraController::instance);
    link.StartHeavyCamera(Opponent(22.0f, 6.0f));
    link.StartRefereeCamera(Opponent(20.0f, 6.0f), nullptr);
    EXPECT_FALSE(link.RefereeCameraActive());
    link.EndRefereeCamera();
    EXPECT_TRUE(targets.calls.empty());
}
