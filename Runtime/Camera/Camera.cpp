#include "Runtime/Camera/Camera.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GI/ShadowMapCache.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
CameraScriptEventFunction gScriptEvents = nullptr;

void HandleTransformChanged(Object* receiver, int, MessageData*)
{
    static_cast<Camera*>(receiver)->TransformChanged();
}

RenderSurfaceBase* BackBufferColor()
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    return device != nullptr ? device->GetBackBufferColorSurface() : nullptr;
}

RenderSurfaceBase* BackBufferDepth()
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    return device != nullptr ? device->GetBackBufferDepthSurface() : nullptr;
}
} // namespace

void SetCameraScriptEventFunction(CameraScriptEventFunction function)
{
    gScriptEvents = function;
}

void FireCameraScriptEvent(CameraScriptEvent event, Camera& camera)
{
    if (gScriptEvents != nullptr)
        gScriptEvents(event, camera);
}

namespace
{
CameraDisplayCountFunction gDisplayCount = nullptr;
}

void SetCameraDisplayCountFunction(CameraDisplayCountFunction function)
{
    gDisplayCount = function;
}

int GetCameraDisplayCount()
{
    return gDisplayCount != nullptr ? gDisplayCount() : 1;
}

Camera::Camera(MemoryLabel label)
    : Behaviour(label), m_RenderLoop(nullptr), m_ShadowCache(nullptr), m_TargetColorBufferCount(1),
      m_TargetDepthBuffer(BackBufferDepth()), m_DepthTexture(nullptr), m_DepthNormalsTexture(nullptr),
      m_CurrentTargetTexture(nullptr), m_TargetDisplay(0), m_IntermediateRenderers(nullptr), m_ClearFlags(0),
      m_BackGroundColor(0, 0, 0, 0), m_NormalizedViewPortRect(0, 0, 0, 0), m_CullingMask(0xFFFFFFFFu),
      m_EventMask(0xFFFFFFFFu), m_Depth(0), m_Velocity(0, 0, 0), m_LastPosition(0, 0, 0), m_OrthographicSize(0),
      m_FieldOfView(0), m_NearClip(0), m_FarClip(0), m_RenderingPath(kRenderPathUsePlayerSettings), m_Aspect(1.0f),
      m_TransparencySortMode(0), m_DepthTextureMode(0), m_DirtyWorldToCameraMatrix(true),
      m_DirtyProjectionMatrix(true), m_DirtyWorldToClipMatrix(true), m_DirtyNonObliqueProjection(true),
      m_ImplicitWorldToCamera(true), m_ImplicitProjection(true), m_ImplicitNonObliqueProjection(true),
      m_ImplicitAspect(true), m_Orthographic(false), m_OcclusionCulling(true), m_LayerCullSpherical(false),
      m_HDR(false), m_UsingHDR(false), m_IsRendering(false), m_IsRenderingStereo(false), m_IsCulling(false),
      m_StereoSeparation(0.022f), m_StereoConvergence(10.0f), m_StereoMirrorMode(false), m_RenderEvents(nullptr)
{
    m_WorldToCameraMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    m_WorldToClipMatrix.SetIdentity();
    m_NonObliqueProjection.SetIdentity();
    m_TargetColorBuffer[0] = BackBufferColor();
    for (int i = 1; i < kTargetColorSurfaceCount; ++i)
        m_TargetColorBuffer[i] = nullptr;
    std::fill(m_LayerCullDistances, m_LayerCullDistances + kLayerCount, 0.0f);
    m_RenderLoop = CreateRenderLoop(*this);
    m_ShadowCache = CreateShadowMapCache();
    m_IntermediateRenderers = ORVEX_NEW(IntermediateRenderers, label)();
    m_RenderEvents = ORVEX_NEW(CommandBufferEventLists, label)(kCameraEventCount);
}

Camera::~Camera()
{
    ReleaseOwnedData();
    ORVEX_DELETE(m_RenderEvents, GetMemoryLabel());
    m_RenderEvents = nullptr;
}

void Camera::ReleaseOwnedData()
{
    ORVEX_DELETE(m_IntermediateRenderers, GetMemoryLabel());
    m_IntermediateRenderers = nullptr;
    DeleteRenderLoop(m_RenderLoop);
    m_RenderLoop = nullptr;
    FreeShadowMapCache(m_ShadowCache);
    m_ShadowCache = nullptr;
}

void Camera::InitializeClass()
{
    RegisterMessageHandler(ClassID(Camera), kTransformChanged, &HandleTransformChanged, kMessageParamInt);
}

void Camera::CleanupClass() {}

void Camera::Reset()
{
    Behaviour::Reset();
    m_NormalizedViewPortRect = Rectf(0, 0, 1, 1);
    m_BackGroundColor = ColorRGBAf(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);
    m_Depth = 0.0f;
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_RenderingPath = kRenderPathUsePlayerSettings;
    m_Aspect = 1.0f;
    m_Orthographic = false;
    m_HDR = false;
    m_TransparencySortMode = 0;
    m_OrthographicSize = 5.0f;
    m_FieldOfView = 60.0f;
    m_ClearFlags = kClearSkybox;
    m_TargetDisplay = 0;
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
}

void Camera::CheckConsistency()
{
    Behaviour::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, int32_t(kRenderPathUsePlayerSettings), int32_t(kRenderPathDeferred));
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    if (m_FarClip < m_NearClip + 0.01f)
        m_FarClip = m_NearClip + 0.01f;
}

void Camera::AfterLoad(AfterLoadMode mode)
{
    Behaviour::AfterLoad(mode);
    if ((uint32_t(int32_t(mode)) & 1u) == 0 && IsAddedToManager())
    {
        UnregisterFromManagers();
        RegisterInManagers();
    }
    m_DirtyWorldToClipMatrix = m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = true;
    if (m_ImplicitAspect)
        ResetAspect();
    if (m_HDR)
        LogHDRWarnings();
}

void Camera::RegisterInManagers()
{
    if (CameraManager* manager = GetCameraManagerPtr())
        manager->AddCamera(*this);
    if (m_ImplicitAspect)
        ResetAspect();
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f(0, 0, 0);
    if (int(m_TargetDisplay) >= GetCameraDisplayCount())
        SetEnabled(false);
}

void Camera::UnregisterFromManagers()
{
    if (CameraManager* manager = GetCameraManagerPtr())
        manager->RemoveCamera(*this);
}

void Camera::CleanupBeforeDelete()
{
    Cleanup();
    Behaviour::CleanupBeforeDelete();
}

void Camera::Cleanup()
{
    if (m_RenderEvents != nullptr)
        m_RenderEvents->RemoveAll();
    if (RenderTexture* target = GetTargetTexture())
        target->Release();
    CleanupAfterRender(nullptr);
    dynamic_array<LODGroupManager*> managers(kMemTempAlloc);
    GetLODGroupManagersForCamera(*this, managers, false);
    for (LODGroupManager* manager : managers)
    {
        if (manager != nullptr)
            manager->RemoveCamera(*this);
    }
}

Vector3f Camera::GetPosition() const
{
    Orvex::GameObject* object = GetGameObjectPtr();
    Transform* transform = object != nullptr ? object->GetTransformPtr() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

void Camera::SetDirtyProjection()
{
    m_DirtyProjectionMatrix = true;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::SetFieldOfView(float degrees)
{
    m_FieldOfView = degrees;
    SetDirtyProjection();
}

void Camera::SetNear(float distance)
{
    m_NearClip = distance;
    SetDirtyProjection();
}

void Camera::SetFar(float distance)
{
    m_FarClip = distance;
    SetDirtyProjection();
}

void Camera::SetOrthographicSize(float size)
{
    m_OrthographicSize = size;
    SetDirtyProjection();
}

void Camera::SetOrthographic(bool orthographic)
{
    m_Orthographic = orthographic;
    SetDirtyProjection();
}

void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    SetDirtyProjection();
    m_ImplicitAspect = false;
}

void Camera::ResetAspect()
{
    const Rectf rect = GetScreenViewportRect(true);
    m_Aspect = rect.height != 0.0f ? rect.width / rect.height : 1.0f;
    SetDirtyProjection();
    m_ImplicitAspect = true;
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    if (m_ImplicitAspect)
        ResetAspect();
}

void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    Orvex::GameObject* object = GetGameObjectPtr();
    if (object != nullptr && object->IsActiveInHierarchy() && GetEnabled())
    {
        UnregisterFromManagers();
        RegisterInManagers();
    }
}

void Camera::SetLayerCullDistances(const float distances[kLayerCount])
{
    std::memcpy(m_LayerCullDistances, distances, sizeof(m_LayerCullDistances));
}

void Camera::SetReplacementShader(Shader* shader, const char* tag)
{
    m_ReplacementShader = PPtr<Shader>(shader != nullptr ? shader->GetInstanceID() : InstanceID(0));
    m_ReplacementTag = tag != nullptr ? tag : "";
}

void Camera::ResetReplacementShader()
{
    m_ReplacementShader = PPtr<Shader>();
    m_ReplacementTag.clear();
}

RenderTexture* Camera::GetTargetTexture() const
{
    return PPtrToRenderTexture(m_TargetTexture);
}

void Camera::SetTargetTexture(RenderTexture* texture)
{
    if (texture != nullptr)
    {
        RenderSurfaceBase* color = texture->GetColorSurface();
        SetTargetBuffers(texture, 1, &color, texture->GetDepthSurface());
        return;
    }
    RenderSurfaceBase* color = BackBufferColor();
    SetTargetBuffers(nullptr, 1, &color, BackBufferDepth());
}

void Camera::SetTargetBuffers(RenderTexture* texture, int colorCount, RenderSurfaceBase* const* colorSurfaces,
                              RenderSurfaceBase* depthSurface)
{
    colorCount = std::clamp(colorCount, 0, int(kTargetColorSurfaceCount));
    const InstanceID textureID = texture != nullptr ? texture->GetInstanceID() : InstanceID(0);
    if (textureID == m_TargetTexture.GetInstanceID())
    {
        if (texture != nullptr)
            return;
        bool same = colorCount == m_TargetColorBufferCount && depthSurface == m_TargetDepthBuffer;
        for (int i = 0; same && i < colorCount; ++i)
            same = colorSurfaces[i] == m_TargetColorBuffer[i];
        if (same)
            return;
    }
    const bool hadTargetTexture = m_TargetTexture.GetInstanceID() != 0;
    m_TargetTexture = PPtr<RenderTexture>(textureID);
    for (int i = 0; i < kTargetColorSurfaceCount; ++i)
        m_TargetColorBuffer[i] = i < colorCount ? colorSurfaces[i] : nullptr;
    m_TargetColorBufferCount = colorCount;
    m_TargetDepthBuffer = depthSurface;
    if (m_ImplicitAspect)
        ResetAspect();
    if (IsAddedToManager())
    {
        CameraManager* manager = GetCameraManagerPtr();
        const bool wasCurrent = manager != nullptr && manager->GetCurrentCameraID() == GetInstanceID();
        UnregisterFromManagers();
        RegisterInManagers();
        // The removal moved the current camera to the first screen camera; a camera that keeps
        // rendering into a texture stays current.
        if (manager != nullptr && wasCurrent && hadTargetTexture && textureID != 0)
            manager->SetCurrentCamera(this);
    }
}

RenderTexture* PPtrToRenderTexture(PPtr<RenderTexture> reference)
{
    return reference.Get();
}

Shader* PPtrToShader(PPtr<Shader> reference)
{
    return reference.Get();
}

Camera* PPtrToCamera(PPtr<Camera> reference)
{
    return reference.Get();
}
