#include "Game/Input/IntroCamera.h"
#include <cmath>
#include "Game/Input/CameraController.h"
#include "Game/Input/NormalCamera.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Vector3;

namespace
{
constexpr float kRadToDeg = 57.29578f;
constexpr float kFirstLevelZoom = 65.0f;
} // namespace

Vector3 IntroCamera::LevelStart() const
{
    return Vector3(leftLevelBorderObject->get_transform()->get_position().x, 0.0f, 0.0f);
}

void IntroCamera::Init()
{
    goalTransform = OrvexEngine::GameObject::FindWithTag(ScriptString("Goal"))->get_transform();
    ResetValues();
    skippingEnabled = true;
    skipped = false;
    cameraSelector = CameraController::instance;
    const float width = rightLevelBorderObject->get_transform()->get_position().x -
                        leftLevelBorderObject->get_transform()->get_position().x;
    const float distance = std::fabs(OwnPosition().z);
    maxZoomThisLevel = 2.0f * std::atan(width / 2.0f / OwnCamera()->get_aspect() / distance) * kRadToDeg;
}

float IntroCamera::CheckZoomValue() const
{
    if (NormalCamera::camZoomBeforeLevelEnded == -1.0f)
        return kFirstLevelZoom;
    return OrvexEngine::Mathf::Min(NormalCamera::camZoomBeforeLevelEnded, maxZoomThisLevel);
}

void IntroCamera::StartGoalCamera()
{
    Init();
    UpdateSlowMotion(false);
    animationInProgress = true;
    const Vector3 goal = goalTransform->get_position();
    cameraQueue.push_back(CameraInfo(goal, 50.0f, 0.0f, 0.0f, 0.75f, 0.0f, false));
    cameraQueue.push_back(CameraInfo(goal, kFirstLevelZoom, 0.0f, 0.0f, 0.0f, 1.0f, false));
    // A fifth of a second per world unit of the goal's distance.
    cameraQueue.push_back(CameraInfo(LevelStart(), CheckZoomValue(), 0.0f, 0.0f, 0.0f, goal.x / 20.0f * 4.0f, false));
}

void IntroCamera::CameraUpdate()
{
    WaypointCamera::CameraUpdate();
    if (skipped || !skippingEnabled)
        return;
    cameraQueue.clear();
    timer = 0.0f;
    ResetValues();
    cameraQueue.push_back(CameraInfo(LevelStart(), CheckZoomValue(), 0.0f, 0.0f, 0.0f, 0.5f, false));
    skipped = true;
}

void IntroCamera::EndAction()
{
    if (!cameraSelector)
        cameraSelector = CameraController::instance;
    cameraSelector->SwitchCameraType(CameraType::NORMAL);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::IntroCamera;
ORVEX_SCRIPT_CLASS(IntroCamera, kGameImageName, "", "IntroCamera", Game::WaypointCamera, kTypeAttributePublic)
{
    ORVEX_METHOD(StartGoalCamera);
    ORVEX_METHOD(EnableSkipping);
    ORVEX_METHOD(DisableSkipping);
    ORVEX_METHOD(CheckZoomValue);
}
