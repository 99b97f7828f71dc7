#pragma once
// The opponents' close-ups on the level's main camera: its heavy and referee behaviours,
// found through the camera controller the camera carries.
#include "Game/Gameplay/GameplayNeighbours.h"

namespace Game
{
class SceneCloseUpCameras : public OpponentCameraLink
{
public:
    void StartHeavyCamera(const Ref<OrvexEngine::MonoBehaviour>& heavy) override;
    void StartRefereeCamera(const Ref<OrvexEngine::MonoBehaviour>& referee,
                            const Ref<PlayerController>& footballer) override;
    // The referee behaviour is the one the controller switched on.
    bool RefereeCameraActive() const override;
    void EndRefereeCamera() override;

    // The one the game uses.
    static SceneCloseUpCameras& Shared();
};
} // namespace Game
