#include "Game/Input/GoalCamera.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/InputNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void GoalCamera::Init()
{
    goalTransform = OrvexEngine::GameObject::FindWithTag(ScriptString("Goal"))->get_transform();
    yBorderOffset = 2.0f;
    ResetValues();
}

void GoalCamera::StartGoalCamera()
{
    for (int32_t i = 0; !objectsToDisable.IsNull() && i < objectsToDisable.Length(); ++i)
        if (Ref<OrvexEngine::GameObject> hidden = objectsToDisable.Get(i))
            hidden->SetActive(false);
    if (HudPanelLink::current != nullptr)
        HudPanelLink::current->SetVisible(false, true);
    Init();
    UpdateSlowMotion(false);
    animationInProgress = true;
    const OrvexEngine::Vector3 goal = goalTransform->get_position();
    cameraQueue.push_back(CameraInfo(goal, 50.0f, 0.0f, 4.0f, 1.0f, 1.0f, true));
    cameraQueue.push_back(CameraInfo(goal, 65.0f, 0.0f, 0.0f, 0.0f, 1.0f, false));
}

void GoalCamera::CameraUpdate()
{
    WaypointCamera::CameraUpdate();
    if (cameraQueue.empty() && CameraController::instance)
        CameraController::instance->SwitchCameraType(CameraType::OVERVIEW);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::GoalCamera;
ORVEX_SCRIPT_CLASS(GoalCamera, kGameImageName, "", "GoalCamera", Game::WaypointCamera, kTypeAttributePublic)
{
    ORVEX_METHOD(StartGoalCamera);
    ORVEX_FIELD(objectsToDisable);
}
