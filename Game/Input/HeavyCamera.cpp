#include "Game/Input/HeavyCamera.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/FlightPause.h"
#include "Game/Input/NormalCamera.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void HeavyCamera::Init()
{
    cameraSelector = GetComponent<CameraController>();
    startFOV = OwnCamera()->get_fieldOfView();
    startPos = OwnPosition();
    // A scroll restarted this frame and not yet counted down, as while a pinch pans.
    if (normalCam && normalCam->get_currentlyScrolling() &&
        normalCam->get_scrollResetTimer() == NormalCamera::kScrollResetTime)
        wasScrolling = true;
}

void HeavyCamera::StartHeavyCamera(const Ref<OrvexEngine::MonoBehaviour>& attacker)
{
    Init();
    PausePlayForFlight(true);
    animationInProgress = true;
    ResetValues();
    const OrvexEngine::Vector3 target = attacker->get_transform()->get_position();
    prevCamValues = CameraInfo(target, TakeOverZoom(), OwnRotationZ(), 0.0f, 0.0f, 0.5f, false);
    cameraQueue.push_back(CameraInfo(target, 50.0f, 0.0f, 0.0f, 0.5f, 0.5f, false));
    cameraQueue.push_back(prevCamValues);
}

void HeavyCamera::EndAction()
{
    PausePlayForFlight(false);
    if (!camOnOriginalCamPosition)
    {
        camOnOriginalCamPosition = true;
        if (!wasScrolling)
            prevCamValues.set_targetPosition(OwnPosition());
        cameraQueue.push_back(prevCamValues);
        return;
    }
    cameraSelector->SwitchCameraType(CameraType::NORMAL);
    if (!normalCam)
        return;
    if (wasScrolling)
        normalCam->SetScrollingResetCounter(NormalCamera::kScrollResetTime);
    normalCam->SetNewScreenBorders();
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::HeavyCamera;
ORVEX_SCRIPT_CLASS(HeavyCamera, kGameImageName, "", "HeavyCamera", Game::WaypointCamera, kTypeAttributePublic)
{
    ORVEX_METHOD(StartHeavyCamera);
}
