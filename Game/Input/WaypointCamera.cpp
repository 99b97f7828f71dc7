#include "Game/Input/WaypointCamera.h"
#include <cmath>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Input/NormalCamera.h"
#include "Game/Input/ScreenInfo.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Mathf;
using OrvexEngine::Vector3;

namespace
{
constexpr float kPi = 3.14159265358979f;
// Every flight keeps the camera this far in front of the level plane.
constexpr float kFlightCameraZ = -10.0f;
// How far past the right limit a flight may take the view's centre.
constexpr float kRightSlack = 10.0f;

bool Paused()
{
    return LevelControllerLink::current != nullptr && LevelControllerLink::current->get_currentState() == LevelState::PAUSE;
}
} // namespace

Ref<OrvexEngine::Camera> WaypointCamera::OwnCamera() const { return GetComponent<OrvexEngine::Camera>(); }
Vector3 WaypointCamera::OwnPosition() const { return get_transform()->get_position(); }

float WaypointCamera::OwnRotationZ() const
{
    const float z = get_transform()->get_localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

float WaypointCamera::TakeOverZoom() const
{
    if (normalCam && normalCam->get_currentlyControllerZooming())
    {
        normalCam->InterruptCurrentlyControllerZooming();
        return normalCam->get_controllerZoomTargetFOV();
    }
    return OwnCamera()->get_fieldOfView();
}

void WaypointCamera::Awake()
{
    leftLevelBorderObject = OrvexEngine::GameObject::Find(ScriptString("LeftLevelBorder"));
    rightLevelBorderObject = OrvexEngine::GameObject::Find(ScriptString("RightLevelBorder"));
    topLevelBorderObject = OrvexEngine::GameObject::Find(ScriptString("TopLevelBorder"));
    bottomLevelBorderObject = OrvexEngine::GameObject::Find(ScriptString("BottomLevelBorder"));
    normalCam = OrvexEngine::Camera::get_main()->GetComponent<NormalCamera>();
}

float WaypointCamera::smooth(float a, float b, float t) { return Mathf::Lerp(a, b, (1.0f - std::cos(kPi * t)) / 2.0f); }

void WaypointCamera::ResetValues()
{
    rotationTimer = 0.0f;
    startPosition = OwnPosition();
    startZoom = OwnCamera()->get_fieldOfView();
    startRotation = OwnRotationZ();
}

void WaypointCamera::Update()
{
    CameraUpdate();
    if (!animationInProgress || cameraQueue.empty() || Paused())
        return;

    if (timer >= cameraQueue.front().get_stayTime() + cameraQueue.front().get_moveTime())
    {
        timer = 0.0f;
        ResetValues();
        cameraQueue.pop_front();
        if (cameraQueue.empty())
        {
            EndAction();
            return;
        }
    }
    const CameraInfo head = cameraQueue.front();
    const float dt = SoccerUtilities::DT();
    timer += dt;
    rotationTimer += dt;
    const float p = head.get_moveTime() > 0.0f ? Mathf::Clamp01(timer / head.get_moveTime()) : 1.0f;

    rotationAmplitude = Mathf::Lerp(rotationAmplitude, head.get_targetRotationAmplitude(), dt * 3.0f);
    const float roll = smooth(startRotation, head.get_targetRotation(), p) + std::sin(rotationTimer * 3.0f) * rotationAmplitude;
    get_transform()->set_rotation(OrvexEngine::Quaternion::Euler(0.0f, 0.0f, roll));

    targetPosition = head.get_targetPosition() + cameraOffset;
    OwnCamera()->set_fieldOfView(smooth(startZoom, head.get_targetZoom(), p));

    const float w = ScreenInfo::GetScreenWidth();
    const float h = ScreenInfo::GetScreenHeight();
    const float minX = leftLevelBorderObject->get_transform()->get_position().x + w / 2.0f;
    const float maxX = rightLevelBorderObject->get_transform()->get_position().x - w / 2.0f + kRightSlack;
    const float minY = bottomLevelBorderObject->get_transform()->get_position().y + h / 2.0f - yBorderOffset;
    const float maxY = topLevelBorderObject->get_transform()->get_position().y - h / 2.0f;
    targetPosition.x = Mathf::Clamp(targetPosition.x, minX, maxX);
    targetPosition.y = Mathf::Clamp(targetPosition.y, minY, maxY);

    const float x = Mathf::Clamp(smooth(startPosition.x, targetPosition.x, p), minX, maxX);
    const float y = smooth(startPosition.y, targetPosition.y, p);
    get_transform()->set_position(Vector3(x, y, kFlightCameraZ));
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::WaypointCamera;
ORVEX_SCRIPT_CLASS(WaypointCamera, kGameImageName, "", "WaypointCamera", Game::ICameraBehaviour,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(EndAction);
    ORVEX_METHOD(CameraUpdate);
    ORVEX_METHOD(ResetValues);
    ORVEX_FIELD(cameraOffset);
}
