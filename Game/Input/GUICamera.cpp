#include "Game/Input/GUICamera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void GUICamera::Start() { CacheComponents(); }

void GUICamera::CacheComponents()
{
    myCamera = GetComponent<OrvexEngine::Camera>();
    myTransform = get_transform();
}

OrvexEngine::Vector3 GUICamera::ScreenToWorldPoint2D(const OrvexEngine::Vector3& screenPoint)
{
    Ref<GUICamera> self = get_Instance();
    // A pad may ask in the frame the camera woke, before its Start.
    if (!self->myCamera)
        self->CacheComponents();
    const float cameraZ = self->myTransform->get_position().z;
    return self->myCamera->ScreenToWorldPoint(
        OrvexEngine::Vector3(screenPoint.x, screenPoint.y, screenPoint.z - cameraZ));
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::GUICamera;
ORVEX_SCRIPT_CLASS(GUICamera, kGameImageName, "", "GUICamera", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnDestroy);
}
