#include "ScriptAPI/Rendering/CameraMouseEvents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/RenderTexture.h"

namespace OrvexEngine
{
namespace
{
// The mouse events hand back what GetAllCameras gave them, so every element is a Camera.
const Camera& AsCamera(const Behaviour& camera)
{
    return static_cast<const Camera&>(camera);
}
} // namespace

int32_t CameraMouseEvents::get_allCamerasCount()
{
    return Camera::get_allCamerasCount();
}

int32_t CameraMouseEvents::GetAllCameras(ScriptArray<Ref<Behaviour>>& cameras)
{
    ScriptArray<Ref<Camera>> all = ScriptArray<Ref<Camera>>::New(cameras.Length());
    const int32_t count = Camera::GetAllCameras(all);
    for (int32_t i = 0; i < cameras.Length(); ++i)
        cameras.Set(i, Ref<Behaviour>(all.Get(i)));
    return count;
}

bool CameraMouseEvents::HasTargetTexture(const Behaviour& camera)
{
    return AsCamera(camera).get_targetTexture().Get() != nullptr;
}

Rect CameraMouseEvents::get_pixelRect(const Behaviour& camera)
{
    return AsCamera(camera).get_pixelRect();
}

bool CameraMouseEvents::GUILayerHitTest(const Behaviour&, const Vector3&, Ref<GameObject>*)
{
    return false;
}

int32_t CameraMouseEvents::get_eventMask(const Behaviour& camera)
{
    return AsCamera(camera).get_eventMask();
}

int32_t CameraMouseEvents::get_cullingMask(const Behaviour& camera)
{
    return AsCamera(camera).get_cullingMask();
}

int32_t CameraMouseEvents::get_clearFlags(const Behaviour& camera)
{
    return int32_t(AsCamera(camera).get_clearFlags());
}

float CameraMouseEvents::get_nearClipPlane(const Behaviour& camera)
{
    return AsCamera(camera).get_nearClipPlane();
}

float CameraMouseEvents::get_farClipPlane(const Behaviour& camera)
{
    return AsCamera(camera).get_farClipPlane();
}

Ray CameraMouseEvents::ScreenPointToRay(const Behaviour& camera, const Vector3& position)
{
    return AsCamera(camera).ScreenPointToRay(position);
}

Ref<GameObject> CameraMouseEvents::RaycastTry(const Behaviour& camera, const Ray& ray, float distance,
                                              int32_t layerMask)
{
    return AsCamera(camera).RaycastTry(ray, distance, layerMask);
}

Ref<GameObject> CameraMouseEvents::RaycastTry2D(const Behaviour& camera, const Ray& ray, float distance,
                                                int32_t layerMask)
{
    return AsCamera(camera).RaycastTry2D(ray, distance, layerMask);
}
} // namespace OrvexEngine
