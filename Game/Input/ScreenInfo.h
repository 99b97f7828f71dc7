#pragma once
// The common measure of the view: width, height and edges of the visible world at the level
// plane (world z = 0), in world units, through the main camera. They follow the camera's
// zoom and position, so callers read them when needed.
#include "Platform/ScriptingRuntime/Ref.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
class Camera;
}

namespace Game
{
class ScreenInfo : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ScreenInfo)
public:
    static float GetScreenWidth();
    static float GetScreenHeight();
    static float get_cameraLeft();
    static float get_cameraRight();
    static float get_cameraBottom();
    static float get_cameraTop();
    static float get_mainCam_left();
    static float get_mainCam_right();
    static float get_mainCam_top();
    static float get_mainCam_bottom();
    static OrvexEngine::Vector2 get_cameraCenter();
    static float CameraLeftPoint(const Ref<OrvexEngine::Camera>& camera);
    static float CameraRightPoint(const Ref<OrvexEngine::Camera>& camera);
    static Ref<OrvexEngine::Camera> GetMainCamera();
    // The camera of the object tagged "GUI Camera", looked up on every call.
    static Ref<OrvexEngine::Camera> GetGUICamera();
    // The main camera's normal-camera zoom factor, 1 without one.
    static float ZoomFactor();

    void Awake();
    void OnLevelWasLoaded(int32_t level);
    static void InitCameras();

    static Ref<OrvexEngine::Camera> mainCam;
};
} // namespace Game
