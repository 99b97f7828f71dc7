#pragma once
// The cameras the mouse events read, answered through the camera API.
#include "ScriptAPI/MouseEventCameras.h"

namespace OrvexEngine
{
class CameraMouseEvents final : public MouseEventCameras
{
public:
    int32_t get_allCamerasCount() override;
    int32_t GetAllCameras(ScriptArray<Ref<Behaviour>>& cameras) override;
    bool HasTargetTexture(const Behaviour& camera) override;
    Rect get_pixelRect(const Behaviour& camera) override;
    // GUI layers come with the GUI module: until then no camera has one.
    bool GUILayerHitTest(const Behaviour& camera, const Vector3& position, Ref<GameObject>* element) override;
    int32_t get_eventMask(const Behaviour& camera) override;
    int32_t get_cullingMask(const Behaviour& camera) override;
    int32_t get_clearFlags(const Behaviour& camera) override;
    float get_nearClipPlane(const Behaviour& camera) override;
    float get_farClipPlane(const Behaviour& camera) override;
    Ray ScreenPointToRay(const Behaviour& camera, const Vector3& position) override;
    Ref<GameObject> RaycastTry(const Behaviour& camera, const Ray& ray, float distance, int32_t layerMask) override;
    Ref<GameObject> RaycastTry2D(const Behaviour& camera, const Ray& ray, float distance, int32_t layerMask) override;
};
} // namespace OrvexEngine
