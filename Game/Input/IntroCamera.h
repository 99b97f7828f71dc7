#pragma once
// The level intro: the view jumps to the goal at 50 degrees, holds, widens to 65, then flies
// to the level's start, ending at the zoom the player had in the previous level. While
// skipping is enabled the rest is cut short once, by a half-second flight to the start.
#include "Game/Input/CameraController.h"
#include "Game/Input/WaypointCamera.h"

namespace OrvexEngine
{
class Transform;
}

namespace Game
{
class IntroCamera : public WaypointCamera
{
    ORVEX_SCRIPT_CLASS_BODY(IntroCamera)
public:
    void StartGoalCamera();
    void EnableSkipping() { skippingEnabled = true; }
    void DisableSkipping() { skippingEnabled = false; }
    // 65 in a run's first level, else the previous level's zoom within this level's widest view.
    float CheckZoomValue() const;
    void CameraUpdate() override;
    void EndAction() override;

    bool skippingEnabled = false;
    bool skipped = false;
    Ref<OrvexEngine::Transform> goalTransform;
    Ref<CameraController> cameraSelector;
    float maxZoomThisLevel = 0.0f;

private:
    void Init();
    OrvexEngine::Vector3 LevelStart() const;
};
} // namespace Game
