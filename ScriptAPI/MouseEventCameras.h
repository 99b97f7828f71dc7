#pragma once
// The camera members the mouse events read. The camera API is the one that provides them: it
// installs its implementation at start-up; until one is installed the mouse events see no
// camera, so the pointer is over nothing.
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Behaviour;
class GameObject;

// The camera's clearFlags values the mouse events tell apart.
enum : int32_t
{
    kMouseEventCameraClearSkybox = 1,
    kMouseEventCameraClearSolidColor = 2,
};

class MouseEventCameras
{
public:
    virtual ~MouseEventCameras() = default;

    // Camera.allCamerasCount and Camera.GetAllCameras: the enabled cameras in render order;
    // the array is allCamerasCount long, and the answer is how many were written.
    virtual int32_t get_allCamerasCount() = 0;
    virtual int32_t GetAllCameras(ScriptArray<Ref<Behaviour>>& cameras) = 0;

    // camera.targetTexture != null.
    virtual bool HasTargetTexture(const Behaviour& camera) = 0;
    virtual Rect get_pixelRect(const Behaviour& camera) = 0;
    // The GUILayer of the camera's game object: false when it has none; else HitTest's element's
    // game object, null when no element is under the position.
    virtual bool GUILayerHitTest(const Behaviour& camera, const Vector3& position, Ref<GameObject>* element) = 0;
    virtual int32_t get_eventMask(const Behaviour& camera) = 0;
    virtual int32_t get_cullingMask(const Behaviour& camera) = 0;
    virtual int32_t get_clearFlags(const Behaviour& camera) = 0;
    virtual float get_nearClipPlane(const Behaviour& camera) = 0;
    virtual float get_farClipPlane(const Behaviour& camera) = 0;
    virtual Ray ScreenPointToRay(const Behaviour& camera, const Vector3& position) = 0;
    // The game object of the nearest collider along the ray, null for none.
    virtual Ref<GameObject> RaycastTry(const Behaviour& camera, const Ray& ray, float distance, int32_t layerMask) = 0;
    virtual Ref<GameObject> RaycastTry2D(const Behaviour& camera, const Ray& ray, float distance, int32_t layerMask) = 0;
};

// Null: no cameras. The caller keeps the object alive while it is installed.
void SetMouseEventCameras(MouseEventCameras* cameras);
MouseEventCameras* GetMouseEventCameras();
} // namespace OrvexEngine
