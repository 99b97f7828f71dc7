#include "Kits/WidgetKit/UIDragObject.h"
#include "Kits/WidgetKit/UICamera.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

void UIDragObject::OnPress(bool pressed)
{
    mPressed = pressed;
}

void UIDragObject::OnDrag(OrvexEngine::Vector2 delta)
{
    if (!mPressed || !UICamera::currentTouch)
        return;
    Ref<OrvexEngine::Camera> camera = UICamera::currentCamera ? UICamera::currentCamera : UICamera::get_mainCamera();
    if (!camera)
        return;
    Ref<OrvexEngine::Transform> moved = target ? target : get_transform();
    const OrvexEngine::Vector2 now = UICamera::currentTouch->pos;
    // Both points at the moved object's distance from the camera.
    const float depth = moved->get_position().z - camera->get_transform()->get_position().z;
    const OrvexEngine::Vector3 a = camera->ScreenToWorldPoint(OrvexEngine::Vector3(now.x - delta.x, now.y - delta.y, depth));
    const OrvexEngine::Vector3 b = camera->ScreenToWorldPoint(OrvexEngine::Vector3(now.x, now.y, depth));
    const OrvexEngine::Vector3 position = moved->get_position();
    moved->set_position(OrvexEngine::Vector3(position.x + (b.x - a.x) * dragMovement.x,
                                             position.y + (b.y - a.y) * dragMovement.y,
                                             position.z + (b.z - a.z) * dragMovement.z));
}

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_CLASS(UIDragObject, kGameImageName, "", "UIDragObject", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(OnPress);
    ORVEX_METHOD(OnDrag);
    ORVEX_FIELD(target);
    ORVEX_FIELD(dragMovement);
}
