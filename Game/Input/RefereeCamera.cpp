#include "Game/Input/RefereeCamera.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/FlightPause.h"
#include "Game/Input/InputNeighbours.h"
#include "Game/Input/NormalCamera.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void RefereeCamera::Init()
{
    cameraSelector = GetComponent<CameraController>();
    yBorderOffset = 1.0f;
    startPos = OwnPosition();
    startFOV = OwnCamera()->get_fieldOfView();
}

void RefereeCamera::StartRefereeCamera(const Ref<OrvexEngine::MonoBehaviour>& referee,
                                       const Ref<OrvexEngine::MonoBehaviour>&)
{
    Init();
    PausePlayForFlight(true);
    animationInProgress = true;
    ResetValues();
    const OrvexEngine::Vector3 target = referee->get_transform()->get_position();
    prevCamValues = CameraInfo(target, TakeOverZoom(), OwnRotationZ(), 0.0f, 0.0f, 1.0f, false);
    cameraQueue.push_back(CameraInfo(target, 50.0f, 0.0f, 0.0f, 2.0f, 1.0f, false));
    cameraQueue.push_back(CameraInfo(startPos, startFOV, 0.0f, 0.0f, 0.0f, 0.8f, false));
}

void RefereeCamera::StartEndAction() { EndAction(); }

void RefereeCamera::CancelCameraMovement()
{
    cameraQueue.clear();
    OrvexEngine::Vector3 ball;
    if (LevelAimLink::current != nullptr)
    {
        const OrvexEngine::Vector2 at = LevelAimLink::current->BallPosition();
        ball = OrvexEngine::Vector3(at.x, at.y, 0.0f);
    }
    prevCamValues.set_targetPosition(ball);
    prevCamValues.set_moveTime(0.0f);
    cameraQueue.push_back(prevCamValues);
}

void RefereeCamera::EndAction()
{
    PausePlayForFlight(false);
    if (!camOnOriginalCamPosition)
    {
        camOnOriginalCamPosition = true;
        prevCamValues.set_targetPosition(OwnPosition());
        cameraQueue.push_back(prevCamValues);
        return;
    }
    if (!cameraSelector)
        cameraSelector = GetComponent<CameraController>();
    cameraSelector->SwitchCameraType(CameraType::NORMAL);
    if (!normalCam)
        return;
    normalCam->SetNewScreenBorders();
    normalCam->SetCurrentlyScrolling(false);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::RefereeCamera;
ORVEX_SCRIPT_CLASS(RefereeCamera, kGameImageName, "", "RefereeCamera", Game::WaypointCamera, kTypeAttributePublic)
{
    ORVEX_METHOD(StartRefereeCamera);
    ORVEX_METHOD(StartEndAction);
    ORVEX_METHOD(CancelCameraMovement);
}
