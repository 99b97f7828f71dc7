#include "Game/Gameplay/SceneCloseUpCameras.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/HeavyCamera.h"
#include "Game/Input/RefereeCamera.h"

namespace Game
{
namespace
{
// Without a camera controller (a level without its main camera) there is nothing to fly.
template <class T> Ref<T> Behaviour()
{
    Ref<CameraController> controller = CameraController::instance;
    return controller ? controller->GetCameraBehaviour<T>() : Ref<T>();
}
} // namespace

void SceneCloseUpCameras::StartHeavyCamera(const Ref<OrvexEngine::MonoBehaviour>& heavy)
{
    if (Ref<HeavyCamera> camera = Behaviour<HeavyCamera>())
        camera->StartHeavyCamera(heavy);
}

void SceneCloseUpCameras::StartRefereeCamera(const Ref<OrvexEngine::MonoBehaviour>& referee,
                                             const Ref<PlayerController>& footballer)
{
    if (Ref<RefereeCamera> camera = Behaviour<RefereeCamera>())
        camera->StartRefereeCamera(referee, footballer);
}

bool SceneCloseUpCameras::RefereeCameraActive() const
{
    Ref<RefereeCamera> camera = Behaviour<RefereeCamera>();
    return camera && camera->get_enabled();
}

void SceneCloseUpCameras::EndRefereeCamera()
{
    if (Ref<RefereeCamera> camera = Behaviour<RefereeCamera>())
        camera->StartEndAction();
}

SceneCloseUpCameras& SceneCloseUpCameras::Shared()
{
    static SceneCloseUpCameras shared;
    return shared;
}
} // namespace Game
