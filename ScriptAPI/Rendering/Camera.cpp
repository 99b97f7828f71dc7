#include "ScriptAPI/Rendering/Camera.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Rendering/CameraMouseEvents.h"
#include "ScriptAPI/Rendering/RenderTexture.h"

ORVEX_SCRIPT_ENUM(OrvexEngine::CameraClearFlags, "OrvexEngine.dll", "OrvexEngine", "CameraClearFlags")
ORVEX_SCRIPT_ENUM(OrvexEngine::TransparencySortMode, "OrvexEngine.dll", "OrvexEngine", "TransparencySortMode")
ORVEX_SCRIPT_ENUM(OrvexEngine::DepthTextureMode, "OrvexEngine.dll", "OrvexEngine", "DepthTextureMode")

namespace OrvexEngine
{
namespace
{
#define ORVEX_CAMERA_CALL(name) "OrvexEngine.Camera::" name

template <class V> using Getter = V(const Camera*);
template <class V> using Setter = void(Camera*, V);
using PointCall = Vector3(const Camera*, Vector3&);
using CastCall = Ref<GameObject>(const Camera*, Ray&, float, int32_t);

InternalCallBinding<Getter<float>> gGetFieldOfView(ORVEX_CAMERA_CALL("get_fieldOfView()"));
InternalCallBinding<Setter<float>> gSetFieldOfView(ORVEX_CAMERA_CALL("set_fieldOfView(System.Single)"));
InternalCallBinding<Getter<float>> gGetNear(ORVEX_CAMERA_CALL("get_nearClipPlane()"));
InternalCallBinding<Setter<float>> gSetNear(ORVEX_CAMERA_CALL("set_nearClipPlane(System.Single)"));
InternalCallBinding<Getter<float>> gGetFar(ORVEX_CAMERA_CALL("get_farClipPlane()"));
InternalCallBinding<Setter<float>> gSetFar(ORVEX_CAMERA_CALL("set_farClipPlane(System.Single)"));
InternalCallBinding<Getter<float>> gGetOrthographicSize(ORVEX_CAMERA_CALL("get_orthographicSize()"));
InternalCallBinding<Setter<float>> gSetOrthographicSize(ORVEX_CAMERA_CALL("set_orthographicSize(System.Single)"));
InternalCallBinding<Getter<uint8_t>> gGetOrthographic(ORVEX_CAMERA_CALL("get_orthographic()"));
InternalCallBinding<Setter<int32_t>> gSetOrthographic(ORVEX_CAMERA_CALL("set_orthographic(System.Boolean)"));
InternalCallBinding<Getter<int32_t>> gGetTransparencySortMode(ORVEX_CAMERA_CALL("get_transparencySortMode()"));
InternalCallBinding<Setter<int32_t>>
    gSetTransparencySortMode(ORVEX_CAMERA_CALL("set_transparencySortMode(OrvexEngine.TransparencySortMode)"));
InternalCallBinding<Getter<float>> gGetDepth(ORVEX_CAMERA_CALL("get_depth()"));
InternalCallBinding<Setter<float>> gSetDepth(ORVEX_CAMERA_CALL("set_depth(System.Single)"));
InternalCallBinding<Getter<float>> gGetAspect(ORVEX_CAMERA_CALL("get_aspect()"));
InternalCallBinding<Setter<float>> gSetAspect(ORVEX_CAMERA_CALL("set_aspect(System.Single)"));
InternalCallBinding<Getter<int32_t>> gGetCullingMask(ORVEX_CAMERA_CALL("get_cullingMask()"));
InternalCallBinding<Setter<int32_t>> gSetCullingMask(ORVEX_CAMERA_CALL("set_cullingMask(System.Int32)"));
InternalCallBinding<Getter<int32_t>> gGetEventMask(ORVEX_CAMERA_CALL("get_eventMask()"));
InternalCallBinding<Setter<int32_t>> gSetEventMask(ORVEX_CAMERA_CALL("set_eventMask(System.Int32)"));
InternalCallBinding<Getter<int32_t>> gGetClearFlags(ORVEX_CAMERA_CALL("get_clearFlags()"));
InternalCallBinding<Setter<int32_t>> gSetClearFlags(ORVEX_CAMERA_CALL("set_clearFlags(OrvexEngine.CameraClearFlags)"));
InternalCallBinding<Getter<int32_t>> gGetDepthTextureMode(ORVEX_CAMERA_CALL("get_depthTextureMode()"));
InternalCallBinding<Setter<int32_t>>
    gSetDepthTextureMode(ORVEX_CAMERA_CALL("set_depthTextureMode(OrvexEngine.DepthTextureMode)"));
InternalCallBinding<void(Camera*, Color*)>
    gSetBackgroundColor(ORVEX_CAMERA_CALL("INTERNAL_set_backgroundColor(OrvexEngine.Color&)"));
InternalCallBinding<void(const Camera*, Rect*)> gGetRect(ORVEX_CAMERA_CALL("INTERNAL_get_rect(OrvexEngine.Rect&)"));
InternalCallBinding<void(Camera*, Rect*)> gSetRect(ORVEX_CAMERA_CALL("INTERNAL_set_rect(OrvexEngine.Rect&)"));
InternalCallBinding<void(const Camera*, Rect*)>
    gGetPixelRect(ORVEX_CAMERA_CALL("INTERNAL_get_pixelRect(OrvexEngine.Rect&)"));
InternalCallBinding<void(const Camera*, Matrix4x4*)>
    gGetProjectionMatrix(ORVEX_CAMERA_CALL("INTERNAL_get_projectionMatrix(OrvexEngine.Matrix4x4&)"));
InternalCallBinding<Ref<ScriptingObject>(const Camera*)> gGetTargetTexture(ORVEX_CAMERA_CALL("get_targetTexture()"));
InternalCallBinding<void(Camera*, ScriptingObject*)>
    gSetTargetTexture(ORVEX_CAMERA_CALL("set_targetTexture(OrvexEngine.RenderTexture)"));
InternalCallBinding<PointCall> gWorldToScreenPoint(
    ORVEX_CAMERA_CALL("INTERNAL_CALL_WorldToScreenPoint(OrvexEngine.Camera,OrvexEngine.Vector3&)"));
InternalCallBinding<PointCall> gWorldToViewportPoint(
    ORVEX_CAMERA_CALL("INTERNAL_CALL_WorldToViewportPoint(OrvexEngine.Camera,OrvexEngine.Vector3&)"));
InternalCallBinding<PointCall> gViewportToWorldPoint(
    ORVEX_CAMERA_CALL("INTERNAL_CALL_ViewportToWorldPoint(OrvexEngine.Camera,OrvexEngine.Vector3&)"));
InternalCallBinding<PointCall> gScreenToWorldPoint(
    ORVEX_CAMERA_CALL("INTERNAL_CALL_ScreenToWorldPoint(OrvexEngine.Camera,OrvexEngine.Vector3&)"));
InternalCallBinding<PointCall> gScreenToViewportPoint(
    ORVEX_CAMERA_CALL("INTERNAL_CALL_ScreenToViewportPoint(OrvexEngine.Camera,OrvexEngine.Vector3&)"));
InternalCallBinding<Ray(const Camera*, Vector3&)> gScreenPointToRay(
    ORVEX_CAMERA_CALL("INTERNAL_CALL_ScreenPointToRay(OrvexEngine.Camera,OrvexEngine.Vector3&)"));
InternalCallBinding<Ref<ScriptingObject>()> gGetMain(ORVEX_CAMERA_CALL("get_main()"));
InternalCallBinding<Ref<ScriptingObject>()> gGetCurrent(ORVEX_CAMERA_CALL("get_current()"));
InternalCallBinding<int32_t()> gGetAllCamerasCount(ORVEX_CAMERA_CALL("get_allCamerasCount()"));
InternalCallBinding<int32_t(ScriptingArray*)> gGetAllCameras(ORVEX_CAMERA_CALL("GetAllCameras(OrvexEngine.Camera[])"));
InternalCallBinding<CastCall> gRaycastTry(ORVEX_CAMERA_CALL(
    "INTERNAL_CALL_RaycastTry(OrvexEngine.Camera,OrvexEngine.Ray&,System.Single,System.Int32)"));
InternalCallBinding<CastCall> gRaycastTry2D(ORVEX_CAMERA_CALL(
    "INTERNAL_CALL_RaycastTry2D(OrvexEngine.Camera,OrvexEngine.Ray&,System.Single,System.Int32)"));

#undef ORVEX_CAMERA_CALL

template <class T> Ref<T> As(const Ref<ScriptingObject>& object)
{
    return Ref<T>(dynamic_cast<T*>(object.Get()));
}

CameraMouseEvents gMouseEventCameras;
} // namespace

Camera::CameraCallback Camera::onPreCull;
Camera::CameraCallback Camera::onPreRender;
Camera::CameraCallback Camera::onPostRender;

float Camera::get_fieldOfView() const { return gGetFieldOfView(this); }
void Camera::set_fieldOfView(float value) { gSetFieldOfView(this, value); }
float Camera::get_nearClipPlane() const { return gGetNear(this); }
void Camera::set_nearClipPlane(float value) { gSetNear(this, value); }
float Camera::get_farClipPlane() const { return gGetFar(this); }
void Camera::set_farClipPlane(float value) { gSetFar(this, value); }
float Camera::get_orthographicSize() const { return gGetOrthographicSize(this); }
void Camera::set_orthographicSize(float value) { gSetOrthographicSize(this, value); }
bool Camera::get_orthographic() const { return gGetOrthographic(this) != 0; }
void Camera::set_orthographic(bool value) { gSetOrthographic(this, value ? 1 : 0); }
TransparencySortMode Camera::get_transparencySortMode() const
{
    return TransparencySortMode(gGetTransparencySortMode(this));
}
void Camera::set_transparencySortMode(TransparencySortMode value) { gSetTransparencySortMode(this, int32_t(value)); }
float Camera::get_depth() const { return gGetDepth(this); }
void Camera::set_depth(float value) { gSetDepth(this, value); }
float Camera::get_aspect() const { return gGetAspect(this); }
void Camera::set_aspect(float value) { gSetAspect(this, value); }
int32_t Camera::get_cullingMask() const { return gGetCullingMask(this); }
void Camera::set_cullingMask(int32_t value) { gSetCullingMask(this, value); }
int32_t Camera::get_eventMask() const { return gGetEventMask(this); }
void Camera::set_eventMask(int32_t value) { gSetEventMask(this, value); }
CameraClearFlags Camera::get_clearFlags() const { return CameraClearFlags(gGetClearFlags(this)); }
void Camera::set_clearFlags(CameraClearFlags value) { gSetClearFlags(this, int32_t(value)); }
DepthTextureMode Camera::get_depthTextureMode() const { return DepthTextureMode(gGetDepthTextureMode(this)); }
void Camera::set_depthTextureMode(DepthTextureMode value) { gSetDepthTextureMode(this, int32_t(value)); }

void Camera::set_backgroundColor(Color value) { INTERNAL_set_backgroundColor(value); }
void Camera::INTERNAL_set_backgroundColor(Color& value) { gSetBackgroundColor(this, &value); }

Rect Camera::get_rect() const
{
    Rect value;
    INTERNAL_get_rect(value);
    return value;
}
void Camera::set_rect(Rect value) { INTERNAL_set_rect(value); }
void Camera::INTERNAL_get_rect(Rect& value) const { gGetRect(this, &value); }
void Camera::INTERNAL_set_rect(Rect& value) { gSetRect(this, &value); }

Rect Camera::get_pixelRect() const
{
    Rect value;
    INTERNAL_get_pixelRect(value);
    return value;
}
void Camera::INTERNAL_get_pixelRect(Rect& value) const { gGetPixelRect(this, &value); }

Matrix4x4 Camera::get_projectionMatrix() const
{
    Matrix4x4 value{};
    INTERNAL_get_projectionMatrix(value);
    return value;
}
void Camera::INTERNAL_get_projectionMatrix(Matrix4x4& value) const { gGetProjectionMatrix(this, &value); }

Ref<RenderTexture> Camera::get_targetTexture() const { return As<RenderTexture>(gGetTargetTexture(this)); }
void Camera::set_targetTexture(const Ref<RenderTexture>& value) { gSetTargetTexture(this, value.Get()); }

Ref<Camera> Camera::get_main() { return As<Camera>(gGetMain()); }
Ref<Camera> Camera::get_current() { return As<Camera>(gGetCurrent()); }
int32_t Camera::get_allCamerasCount() { return gGetAllCamerasCount(); }
int32_t Camera::GetAllCameras(const ScriptArray<Ref<Camera>>& cameras) { return gGetAllCameras(cameras.GetObject()); }

Vector3 Camera::WorldToScreenPoint(Vector3 position) const
{
    return gWorldToScreenPoint(this, position);
}
Vector3 Camera::WorldToViewportPoint(Vector3 position) const
{
    return gWorldToViewportPoint(this, position);
}
Vector3 Camera::ViewportToWorldPoint(Vector3 position) const
{
    return gViewportToWorldPoint(this, position);
}
Vector3 Camera::ScreenToWorldPoint(Vector3 position) const
{
    return gScreenToWorldPoint(this, position);
}
Vector3 Camera::ScreenToViewportPoint(Vector3 position) const
{
    return gScreenToViewportPoint(this, position);
}
Ray Camera::ScreenPointToRay(Vector3 position) const
{
    return gScreenPointToRay(this, position);
}
Ref<GameObject> Camera::RaycastTry(Ray ray, float distance, int32_t layerMask) const
{
    return gRaycastTry(this, ray, distance, layerMask);
}
Ref<GameObject> Camera::RaycastTry2D(Ray ray, float distance, int32_t layerMask) const
{
    return gRaycastTry2D(this, ray, distance, layerMask);
}

Vector3 Camera::INTERNAL_CALL_WorldToScreenPoint(const Ref<Camera>& self, Vector3& position)
{
    return gWorldToScreenPoint(self.Get(), position);
}
Vector3 Camera::INTERNAL_CALL_WorldToViewportPoint(const Ref<Camera>& self, Vector3& position)
{
    return gWorldToViewportPoint(self.Get(), position);
}
Vector3 Camera::INTERNAL_CALL_ViewportToWorldPoint(const Ref<Camera>& self, Vector3& position)
{
    return gViewportToWorldPoint(self.Get(), position);
}
Vector3 Camera::INTERNAL_CALL_ScreenToWorldPoint(const Ref<Camera>& self, Vector3& position)
{
    return gScreenToWorldPoint(self.Get(), position);
}
Vector3 Camera::INTERNAL_CALL_ScreenToViewportPoint(const Ref<Camera>& self, Vector3& position)
{
    return gScreenToViewportPoint(self.Get(), position);
}
Ray Camera::INTERNAL_CALL_ScreenPointToRay(const Ref<Camera>& self, Vector3& position)
{
    return gScreenPointToRay(self.Get(), position);
}
Ref<GameObject> Camera::INTERNAL_CALL_RaycastTry(const Ref<Camera>& self, Ray& ray, float distance, int32_t layerMask)
{
    return gRaycastTry(self.Get(), ray, distance, layerMask);
}
Ref<GameObject> Camera::INTERNAL_CALL_RaycastTry2D(const Ref<Camera>& self, Ray& ray, float distance,
                                                   int32_t layerMask)
{
    return gRaycastTry2D(self.Get(), ray, distance, layerMask);
}

void Camera::FireOnPreCull(const Ref<Camera>& cam)
{
    if (!onPreCull.IsEmpty())
        onPreCull.Invoke(cam);
}
void Camera::FireOnPreRender(const Ref<Camera>& cam)
{
    if (!onPreRender.IsEmpty())
        onPreRender.Invoke(cam);
}
void Camera::FireOnPostRender(const Ref<Camera>& cam)
{
    if (!onPostRender.IsEmpty())
        onPostRender.Invoke(cam);
}

ORVEX_SCRIPT_CLASS(Camera, "OrvexEngine.dll", "OrvexEngine", "Camera", Behaviour,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_fieldOfView);
    ORVEX_METHOD(set_fieldOfView);
    ORVEX_METHOD(get_nearClipPlane);
    ORVEX_METHOD(set_nearClipPlane);
    ORVEX_METHOD(get_farClipPlane);
    ORVEX_METHOD(set_farClipPlane);
    ORVEX_METHOD(get_orthographicSize);
    ORVEX_METHOD(set_orthographicSize);
    ORVEX_METHOD(get_orthographic);
    ORVEX_METHOD(set_orthographic);
    ORVEX_METHOD(get_transparencySortMode);
    ORVEX_METHOD(set_transparencySortMode);
    ORVEX_METHOD(get_depth);
    ORVEX_METHOD(set_depth);
    ORVEX_METHOD(get_aspect);
    ORVEX_METHOD(set_aspect);
    ORVEX_METHOD(get_cullingMask);
    ORVEX_METHOD(set_cullingMask);
    ORVEX_METHOD(get_eventMask);
    ORVEX_METHOD(set_eventMask);
    ORVEX_METHOD(set_backgroundColor);
    ORVEX_METHOD(INTERNAL_set_backgroundColor);
    ORVEX_METHOD(get_rect);
    ORVEX_METHOD(set_rect);
    ORVEX_METHOD(INTERNAL_get_rect);
    ORVEX_METHOD(INTERNAL_set_rect);
    ORVEX_METHOD(get_pixelRect);
    ORVEX_METHOD(INTERNAL_get_pixelRect);
    ORVEX_METHOD(get_targetTexture);
    ORVEX_METHOD(set_targetTexture);
    ORVEX_METHOD(get_projectionMatrix);
    ORVEX_METHOD(INTERNAL_get_projectionMatrix);
    ORVEX_METHOD(get_clearFlags);
    ORVEX_METHOD(set_clearFlags);
    ORVEX_METHOD(get_depthTextureMode);
    ORVEX_METHOD(set_depthTextureMode);
    ORVEX_METHOD(get_main);
    ORVEX_METHOD(get_current);
    ORVEX_METHOD(get_allCamerasCount);
    ORVEX_METHOD(GetAllCameras);
    ORVEX_METHOD(WorldToScreenPoint);
    ORVEX_METHOD(WorldToViewportPoint);
    ORVEX_METHOD(ViewportToWorldPoint);
    ORVEX_METHOD(ScreenToWorldPoint);
    ORVEX_METHOD(ScreenToViewportPoint);
    ORVEX_METHOD(ScreenPointToRay);
    ORVEX_METHOD(INTERNAL_CALL_WorldToScreenPoint);
    ORVEX_METHOD(INTERNAL_CALL_WorldToViewportPoint);
    ORVEX_METHOD(INTERNAL_CALL_ViewportToWorldPoint);
    ORVEX_METHOD(INTERNAL_CALL_ScreenToWorldPoint);
    ORVEX_METHOD(INTERNAL_CALL_ScreenToViewportPoint);
    ORVEX_METHOD(INTERNAL_CALL_ScreenPointToRay);
    ORVEX_METHOD(RaycastTry);
    ORVEX_METHOD(RaycastTry2D);
    ORVEX_METHOD(INTERNAL_CALL_RaycastTry);
    ORVEX_METHOD(INTERNAL_CALL_RaycastTry2D);
    ORVEX_METHOD(FireOnPreCull);
    ORVEX_METHOD(FireOnPreRender);
    ORVEX_METHOD(FireOnPostRender);
}

void DefineCameraClasses()
{
    Camera::StaticClass();
    SetMouseEventCameras(&gMouseEventCameras);
}
} // namespace OrvexEngine
