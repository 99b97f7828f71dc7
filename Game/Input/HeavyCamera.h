#pragma once
// The attack of a heavy opponent: half a second to him at 50 degrees, half a second on him,
// half a second back to the zoom the player had; the first attack of a level adds a short
// hold there before play resumes. Shooting and the level clock wait meanwhile.
#include "Game/Input/CameraController.h"
#include "Game/Input/WaypointCamera.h"

namespace Game
{
class HeavyCamera : public WaypointCamera
{
    ORVEX_SCRIPT_CLASS_BODY(HeavyCamera)
public:
    void StartHeavyCamera(const Ref<OrvexEngine::MonoBehaviour>& attacker);
    void EndAction() override;

    bool camOnOriginalCamPosition = false;
    Ref<CameraController> cameraSelector;
    CameraInfo prevCamValues;
    bool wasScrolling = false;

private:
    void Init();
};
} // namespace Game
