#pragma once
// A referee's ban: a second to the referee at 50 degrees, two seconds on him, 0.8 seconds
// back to where the camera was; the first ban of a level adds a second easing the zoom back.
// Shooting and the level clock wait meanwhile; a cancelled ban hands back to the normal
// camera within two frames.
#include "Game/Input/CameraController.h"
#include "Game/Input/WaypointCamera.h"

namespace Game
{
class RefereeCamera : public WaypointCamera
{
    ORVEX_SCRIPT_CLASS_BODY(RefereeCamera)
public:
    // The banned footballer is not used.
    void StartRefereeCamera(const Ref<OrvexEngine::MonoBehaviour>& referee,
                            const Ref<OrvexEngine::MonoBehaviour>& bannedPlayer);
    // The referee was knocked out: the end action at once.
    void StartEndAction();
    // The ban was cancelled.
    void CancelCameraMovement();
    void EndAction() override;

    bool camOnOriginalCamPosition = false;
    Ref<CameraController> cameraSelector;
    CameraInfo prevCamValues;

private:
    void Init();
};
} // namespace Game
