#include "Game/Input/ScreenInfo.h"
#include "Game/Input/NormalCamera.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
// The world point of a viewport point of the camera at the level plane (world z = 0).
OrvexEngine::Vector3 AtLevelPlane(const Ref<OrvexEngine::Camera>& camera, float x, float y)
{
    const float distance = -camera->get_transform()->get_position().z;
    return camera->ViewportToWorldPoint(OrvexEngine::Vector3(x, y, distance));
}
} // namespace

Ref<OrvexEngine::Camera> ScreenInfo::mainCam;

float ScreenInfo::GetScreenWidth() { return AtLevelPlane(mainCam, 1.0f, 0.0f).x - AtLevelPlane(mainCam, 0.0f, 0.0f).x; }
float ScreenInfo::GetScreenHeight() { return AtLevelPlane(mainCam, 0.0f, 1.0f).y - AtLevelPlane(mainCam, 0.0f, 0.0f).y; }
float ScreenInfo::get_cameraLeft() { return AtLevelPlane(mainCam, 0.0f, 0.0f).x; }
float ScreenInfo::get_cameraRight() { return AtLevelPlane(mainCam, 1.0f, 0.0f).x; }
float ScreenInfo::get_cameraBottom() { return AtLevelPlane(mainCam, 0.0f, 0.0f).y; }
float ScreenInfo::get_cameraTop() { return AtLevelPlane(mainCam, 0.0f, 1.0f).y; }
float ScreenInfo::get_mainCam_left() { return get_cameraLeft(); }
float ScreenInfo::get_mainCam_right() { return get_cameraRight(); }
float ScreenInfo::get_mainCam_top() { return get_cameraTop(); }
float ScreenInfo::get_mainCam_bottom() { return get_cameraBottom(); }

OrvexEngine::Vector2 ScreenInfo::get_cameraCenter()
{
    return OrvexEngine::Vector2(get_cameraLeft() + GetScreenWidth() / 2.0f, get_cameraBottom() + GetScreenHeight() / 2.0f);
}

float ScreenInfo::CameraLeftPoint(const Ref<OrvexEngine::Camera>& camera) { return AtLevelPlane(camera, 0.0f, 1.0f).x; }
float ScreenInfo::CameraRightPoint(const Ref<OrvexEngine::Camera>& camera) { return AtLevelPlane(camera, 1.0f, 1.0f).x; }
Ref<OrvexEngine::Camera> ScreenInfo::GetMainCamera() { return mainCam; }

Ref<OrvexEngine::Camera> ScreenInfo::GetGUICamera()
{
    Ref<OrvexEngine::GameObject> holder = OrvexEngine::GameObject::FindWithTag(ScriptString("GUI Camera"));
    return holder ? holder->GetComponent<OrvexEngine::Camera>() : Ref<OrvexEngine::Camera>();
}

float ScreenInfo::ZoomFactor()
{
    Ref<NormalCamera> normal = mainCam ? mainCam->GetComponent<NormalCamera>() : Ref<NormalCamera>();
    return normal ? normal->get_zoomFactor() : 1.0f;
}

void ScreenInfo::Awake() { InitCameras(); }
void ScreenInfo::OnLevelWasLoaded(int32_t) { InitCameras(); }
void ScreenInfo::InitCameras() { mainCam = OrvexEngine::Camera::get_main(); }
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::ScreenInfo;
ORVEX_SCRIPT_CLASS(ScreenInfo, kGameImageName, "", "ScreenInfo", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnLevelWasLoaded);
}
