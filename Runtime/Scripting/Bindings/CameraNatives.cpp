#include "Runtime/Scripting/Bindings/CameraNatives.h"
#include <cmath>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/GameObjects/FindMainCamera.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Physics2D/RaycastHit2D.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Scripting/Bindings/MathValueConversion.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector3.h"

using OrvexEngine::Color;
using OrvexEngine::Matrix4x4;
using OrvexEngine::Rect;
using OrvexEngine::Vector3;

namespace
{
// Layer 2, "Ignore Raycast", never takes pointer events.
constexpr uint32_t kIgnoreRaycastLayerBit = 1u << 2;
// The float epsilon: shorter casts find nothing.
constexpr float kMinimumCastDistance = 1.1920929e-7f;
constexpr float kMinimumDirectionLength = 1e-5f;

Camera& Self(const ScriptingObject* self)
{
    return NativeAs<Camera>(self);
}

Ref<ScriptingObject> WrapperOfCamera(Camera* camera)
{
    return WrapperOf(camera);
}

float GetFieldOfView(const ScriptingObject* self) { return Self(self).GetFieldOfView(); }
void SetFieldOfView(ScriptingObject* self, float value) { Self(self).SetFieldOfView(value); }
float GetNear(const ScriptingObject* self) { return Self(self).GetNear(); }
void SetNear(ScriptingObject* self, float value) { Self(self).SetNear(value); }
float GetFar(const ScriptingObject* self) { return Self(self).GetFar(); }
void SetFar(ScriptingObject* self, float value) { Self(self).SetFar(value); }
float GetOrthographicSize(const ScriptingObject* self) { return Self(self).GetOrthographicSize(); }
void SetOrthographicSize(ScriptingObject* self, float value) { Self(self).SetOrthographicSize(value); }
uint8_t GetOrthographic(const ScriptingObject* self) { return Self(self).GetOrthographic() ? 1 : 0; }
void SetOrthographic(ScriptingObject* self, int32_t value) { Self(self).SetOrthographic(value != 0); }
int32_t GetTransparencySortMode(const ScriptingObject* self) { return Self(self).GetTransparencySortMode(); }
void SetTransparencySortMode(ScriptingObject* self, int32_t value) { Self(self).SetTransparencySortMode(value); }
float GetDepth(const ScriptingObject* self) { return Self(self).GetDepth(); }
void SetDepth(ScriptingObject* self, float value) { Self(self).SetDepth(value); }
float GetAspect(const ScriptingObject* self) { return Self(self).GetAspect(); }
void SetAspect(ScriptingObject* self, float value) { Self(self).SetAspect(value); }
int32_t GetCullingMask(const ScriptingObject* self) { return int32_t(Self(self).GetCullingMask()); }
void SetCullingMask(ScriptingObject* self, int32_t value) { Self(self).SetCullingMask(uint32_t(value)); }
int32_t GetEventMask(const ScriptingObject* self) { return int32_t(Self(self).GetEventMask()); }
void SetEventMask(ScriptingObject* self, int32_t value) { Self(self).SetEventMask(uint32_t(value)); }
int32_t GetClearFlags(const ScriptingObject* self) { return int32_t(Self(self).GetClearFlags()); }
void SetClearFlags(ScriptingObject* self, int32_t value) { Self(self).SetClearFlags(uint32_t(value)); }
int32_t GetDepthTextureMode(const ScriptingObject* self) { return int32_t(Self(self).GetDepthTextureMode()); }
void SetDepthTextureMode(ScriptingObject* self, int32_t value) { Self(self).SetDepthTextureMode(uint32_t(value)); }

void SetBackgroundColor(ScriptingObject* self, Color& value)
{
    Self(self).SetBackgroundColor(ColorRGBAf(value.r, value.g, value.b, value.a));
}

void GetRect(const ScriptingObject* self, Rect& out)
{
    const Rectf& rect = Self(self).GetNormalizedViewportRect();
    out = Rect(rect.x, rect.y, rect.width, rect.height);
}

void SetRect(ScriptingObject* self, Rect& value)
{
    Self(self).SetNormalizedViewportRect(Rectf(value.m_XMin, value.m_YMin, value.m_Width, value.m_Height));
}

void GetPixelRect(const ScriptingObject* self, Rect& out)
{
    const Rectf rect = Self(self).GetScreenViewportRect();
    out = Rect(rect.x, rect.y, rect.width, rect.height);
}

void GetProjectionMatrix(const ScriptingObject* self, Matrix4x4& out)
{
    out = Convert<Matrix4x4>(Self(self).GetProjectionMatrix());
}

Ref<ScriptingObject> GetTargetTexture(const ScriptingObject* self)
{
    return WrapperOf(PPtrToRenderTexture(Self(self).GetTargetTexturePPtr()));
}

void SetTargetTexture(ScriptingObject* self, ScriptingObject* texture)
{
    Camera& camera = Self(self);
    // A destroyed or missing texture renders to the screen, as no texture does.
    camera.SetTargetTexture(static_cast<RenderTexture*>(OptionalNativeOfClass(texture, ClassID(RenderTexture))));
}

Vector3 WorldToScreenPoint(const ScriptingObject* self, Vector3& position)
{
    return Convert<Vector3>(Self(self).WorldToScreenPoint(Convert<Vector3f>(position)));
}

Vector3 WorldToViewportPoint(const ScriptingObject* self, Vector3& position)
{
    return Convert<Vector3>(Self(self).WorldToViewportPoint(Convert<Vector3f>(position)));
}

Vector3 ViewportToWorldPoint(const ScriptingObject* self, Vector3& position)
{
    return Convert<Vector3>(Self(self).ViewportToWorldPoint(Convert<Vector3f>(position)));
}

Vector3 ScreenToWorldPoint(const ScriptingObject* self, Vector3& position)
{
    return Convert<Vector3>(Self(self).ScreenToWorldPoint(Convert<Vector3f>(position)));
}

Vector3 ScreenToViewportPoint(const ScriptingObject* self, Vector3& position)
{
    return Convert<Vector3>(Self(self).ScreenToViewportPoint(Convert<Vector3f>(position)));
}

OrvexEngine::Ray ScreenPointToRay(const ScriptingObject* self, Vector3& position)
{
    Camera& camera = Self(self);
    return Convert<OrvexEngine::Ray>(camera.ScreenPointToRay(Vector3f(position.x, position.y, 0.0f)));
}

Ref<ScriptingObject> GetMain()
{
    Orvex::Behaviour* camera = FindMainCamera();
    return WrapperOf(camera);
}

Ref<ScriptingObject> GetCurrent()
{
    CameraManager* manager = GetCameraManagerPtr();
    return WrapperOfCamera(manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr);
}

int32_t GetAllCamerasCount()
{
    CameraManager* manager = GetCameraManagerPtr();
    if (manager == nullptr)
        return 0;
    return int32_t(manager->GetOnscreenCameraIDs().size() + manager->GetOffscreenCameraIDs().size());
}

int32_t GetAllCameras(ScriptingArray* cameras)
{
    if (cameras == nullptr)
        RaiseNullReferenceException("(null)");
    CameraManager* manager = GetCameraManagerPtr();
    const int32_t count = GetAllCamerasCount();
    if (cameras->GetLength() < count)
        RaiseArgumentException("Passed in array to fill with cameras is to small to hold the number of cameras. Use "
                               "Camera.allCamerasCount to get the needed size.");
    int32_t index = 0;
    if (manager != nullptr)
    {
        for (const dynamic_array<InstanceID>* list : {&manager->GetOnscreenCameraIDs(), &manager->GetOffscreenCameraIDs()})
        {
            for (InstanceID id : *list)
            {
                Ref<ScriptingObject> wrapper = WrapperOfCamera(PPtrToCamera(PPtr<Camera>(id)));
                cameras->SetReference(index++, wrapper.Get());
            }
        }
    }
    for (int32_t i = count; i < cameras->GetLength(); ++i)
        cameras->SetReference(i, nullptr);
    return count;
}

// The checks every pointer cast makes before it looks at the camera: a usable distance and a
// direction that normalises. False when the cast finds nothing.
bool PrepareCast(OrvexEngine::Ray& ray, float distance)
{
    if (distance < kMinimumCastDistance)
        return false;
    Vector3& direction = ray.m_Direction;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length <= kMinimumDirectionLength)
        return false;
    direction = Vector3(direction.x / length, direction.y / length, direction.z / length);
    return true;
}

// What pointer casts may hit: the layers the camera draws and takes events on, never layer 2.
uint32_t CastLayers(const Camera& camera)
{
    return camera.GetCullingMask() & camera.GetEventMask() & ~kIgnoreRaycastLayerBit;
}

Ref<ScriptingObject> RaycastTry(ScriptingObject* self, OrvexEngine::Ray& ray, float distance, int32_t)
{
    IRaycast* raycast = GetRaycastInterface();
    if (raycast == nullptr)
        return nullptr;
    OrvexEngine::Ray cast = ray;
    if (!PrepareCast(cast, distance))
        return nullptr;
    Camera& camera = Self(self);
    RaycastHit hit;
    if (!raycast->Raycast(Convert<Vector3f>(cast.m_Origin), Convert<Vector3f>(cast.m_Direction), distance,
                          CastLayers(camera), hit))
        return nullptr;
    return WrapperOf(raycast->GetHitGameObject(hit));
}

Ref<ScriptingObject> RaycastTry2D(ScriptingObject* self, OrvexEngine::Ray& ray, float distance, int32_t)
{
    IPhysics2D* physics = GetPhysics2DInterface();
    if (physics == nullptr)
        return nullptr;
    OrvexEngine::Ray cast = ray;
    if (!PrepareCast(cast, distance))
        return nullptr;
    Camera& camera = Self(self);
    Ray2DQuery query{{cast.m_Origin.x, cast.m_Origin.y, cast.m_Origin.z},
                     {cast.m_Direction.x, cast.m_Direction.y, cast.m_Direction.z}};
    RaycastHit2D hit;
    if (!physics->GetRayIntersection(query, distance, int(CastLayers(camera)), hit))
        return nullptr;
    return WrapperOf(physics->GetHitGameObject(hit));
}

// The engine's camera events reach the API's static callbacks by name, as every call into
// scripts does; a subscriber's exception is logged by the invocation.
void CallCameraScriptEvent(CameraScriptEvent event, Camera& camera)
{
    static const char* const kMethods[] = {"FireOnPreCull", "FireOnPreRender", "FireOnPostRender"};
    // Found once the API's classes are defined; a miss is looked up again next time.
    static ManagedMethod methods[3] = {};
    if (event < 0 || event > 2)
        return;
    if (methods[event] == nullptr)
        methods[event] = FindManagedMethod("OrvexEngine.dll", "OrvexEngine", "Camera", kMethods[event]);
    if (methods[event] == nullptr)
        return;
    Ref<ScriptingObject> wrapper = WrapperOfCamera(&camera);
    if (wrapper.Get() == nullptr)
        return;
    ScriptingInvocation invocation(methods[event]);
    invocation.AddObject(wrapper.Get());
    invocation.InvokeDiscardingException();
}
} // namespace

void RegisterCameraNatives()
{
    RegisterInternalCall("OrvexEngine.Camera::get_fieldOfView", &GetFieldOfView);
    RegisterInternalCall("OrvexEngine.Camera::set_fieldOfView", &SetFieldOfView);
    RegisterInternalCall("OrvexEngine.Camera::get_nearClipPlane", &GetNear);
    RegisterInternalCall("OrvexEngine.Camera::set_nearClipPlane", &SetNear);
    RegisterInternalCall("OrvexEngine.Camera::get_farClipPlane", &GetFar);
    RegisterInternalCall("OrvexEngine.Camera::set_farClipPlane", &SetFar);
    RegisterInternalCall("OrvexEngine.Camera::get_orthographicSize", &GetOrthographicSize);
    RegisterInternalCall("OrvexEngine.Camera::set_orthographicSize", &SetOrthographicSize);
    RegisterInternalCall("OrvexEngine.Camera::get_orthographic", &GetOrthographic);
    RegisterInternalCall("OrvexEngine.Camera::set_orthographic", &SetOrthographic);
    RegisterInternalCall("OrvexEngine.Camera::get_transparencySortMode", &GetTransparencySortMode);
    RegisterInternalCall("OrvexEngine.Camera::set_transparencySortMode", &SetTransparencySortMode);
    RegisterInternalCall("OrvexEngine.Camera::get_depth", &GetDepth);
    RegisterInternalCall("OrvexEngine.Camera::set_depth", &SetDepth);
    RegisterInternalCall("OrvexEngine.Camera::get_aspect", &GetAspect);
    RegisterInternalCall("OrvexEngine.Camera::set_aspect", &SetAspect);
    RegisterInternalCall("OrvexEngine.Camera::get_cullingMask", &GetCullingMask);
    RegisterInternalCall("OrvexEngine.Camera::set_cullingMask", &SetCullingMask);
    RegisterInternalCall("OrvexEngine.Camera::get_eventMask", &GetEventMask);
    RegisterInternalCall("OrvexEngine.Camera::set_eventMask", &SetEventMask);
    RegisterInternalCall("OrvexEngine.Camera::get_clearFlags", &GetClearFlags);
    RegisterInternalCall("OrvexEngine.Camera::set_clearFlags", &SetClearFlags);
    RegisterInternalCall("OrvexEngine.Camera::get_depthTextureMode", &GetDepthTextureMode);
    RegisterInternalCall("OrvexEngine.Camera::set_depthTextureMode", &SetDepthTextureMode);
    RegisterInternalCall("OrvexEngine.Camera::INTERNAL_set_backgroundColor", &SetBackgroundColor);
    RegisterInternalCall("OrvexEngine.Camera::INTERNAL_get_rect", &GetRect);
    RegisterInternalCall("OrvexEngine.Camera::INTERNAL_set_rect", &SetRect);
    RegisterInternalCall("OrvexEngine.Camera::INTERNAL_get_pixelRect", &GetPixelRect);
    RegisterInternalCall("OrvexEngine.Camera::INTERNAL_get_projectionMatrix", &GetProjectionMatrix);
    RegisterInternalCall("OrvexEngine.Camera::get_targetTexture", &GetTargetTexture);
    RegisterInternalCall("OrvexEngine.Camera::set_targetTexture", &SetTargetTexture);
    RegisterInternalCall("OrvexEngine.Camera::INTERNAL_CALL_WorldToScreenPoint", &WorldToScreenPoint);
    RegisterInternalCall("OrvexEngine.Camera::INTERNAL_CALL_WorldToViewportPoint", &WorldToViewportPoint);
    RegisterInternalCall("OrvexEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint", &ViewportToWorldPoint);
    RegisterInternalCall("OrvexEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint", &ScreenToWorldPoint);
    RegisterInternalCall("OrvexEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint", &ScreenToViewportPoint);
    RegisterInternalCall("OrvexEngine.Camera::INTERNAL_CALL_ScreenPointToRay", &ScreenPointToRay);
    RegisterInternalCall("OrvexEngine.Camera::get_main", &GetMain);
    RegisterInternalCall("OrvexEngine.Camera::get_current", &GetCurrent);
    RegisterInternalCall("OrvexEngine.Camera::get_allCamerasCount", &GetAllCamerasCount);
    RegisterInternalCall("OrvexEngine.Camera::GetAllCameras", &GetAllCameras);
    RegisterInternalCall("OrvexEngine.Camera::INTERNAL_CALL_RaycastTry", &RaycastTry);
    RegisterInternalCall("OrvexEngine.Camera::INTERNAL_CALL_RaycastTry2D", &RaycastTry2D);
    SetCameraScriptEventFunction(&CallCameraScriptEvent);
}
