#pragma once
// The goal celebration: a second's zoom onto the goal with a sway, a second's hold, a second
// back out to 65 degrees, then the overview pan.
#include "Game/Input/WaypointCamera.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"

namespace OrvexEngine
{
class Transform;
}

namespace Game
{
class GoalCamera : public WaypointCamera
{
    ORVEX_SCRIPT_CLASS_BODY(GoalCamera)
public:
    void StartGoalCamera();
    void CameraUpdate() override;

    Ref<OrvexEngine::Transform> goalTransform;
    // Scene objects hidden while the goal is shown.
    ScriptArray<Ref<OrvexEngine::GameObject>> objectsToDisable;

private:
    void Init();
};
} // namespace Game
