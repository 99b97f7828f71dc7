#include <cmath>
#include "PadSceneTestSupport.h"
#include "Game/Input/ScreenInfo.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

using Game::ScreenInfo;

namespace inputtest
{
namespace
{
constexpr float kDegrees = 3.14159265358979f / 180.0f;
}

TEST_F(PadSceneTest, ViewMeasuresFollowTheFieldOfViewAndTheEdgesTheCamera)
{
    // A perspective camera 10 in front of the plane on a 640 x 960 screen.
    for (float fov : {60.0f, 40.0f})
    {
        mainCamera->set_fieldOfView(fov);
        const float height = 2.0f * 10.0f * std::tan(fov / 2.0f * kDegrees);
        EXPECT_NEAR(height, ScreenInfo::GetScreenHeight(), 1e-3f) << fov;
        EXPECT_NEAR(height * 640.0f / 960.0f, ScreenInfo::GetScreenWidth(), 1e-3f) << fov;
        EXPECT_NEAR(-height / 2.0f, ScreenInfo::get_cameraBottom(), 1e-3f) << fov;
    }
    const float width = ScreenInfo::GetScreenWidth();
    const float left = ScreenInfo::get_cameraLeft();
    // The same camera placed elsewhere.
    Ref<OrvexEngine::GameObject> moved = New("Moved");
    moved->get_transform()->set_position(OrvexEngine::Vector3(3.0f, 1.0f, -10.0f));
    ScreenInfo::mainCam = moved->AddComponent<OrvexEngine::Camera>();
    ScreenInfo::mainCam->set_fieldOfView(40.0f);
    EXPECT_NEAR(width, ScreenInfo::GetScreenWidth(), 1e-3f);
    EXPECT_NEAR(left + 3.0f, ScreenInfo::get_cameraLeft(), 1e-3f);
    EXPECT_NEAR(left + 3.0f + width, ScreenInfo::get_mainCam_right(), 1e-3f);
    EXPECT_NEAR(3.0f, ScreenInfo::get_cameraCenter().x, 1e-3f);
    EXPECT_NEAR(1.0f, ScreenInfo::get_cameraCenter().y, 1e-3f);
    // The GUI camera is found by its tag.
    EXPECT_EQ(guiCamera.Get(), ScreenInfo::GetGUICamera().Get());
}
} // namespace inputtest
