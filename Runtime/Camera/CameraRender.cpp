// Rendering one camera from its culling results: target, clear, matrices, built-in values,
// the loop of its rendering path and the hooks at fixed points around it.
#include <cmath>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareRendering.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopDispatch.h"
#include "Runtime/GI/Enlighten/GIDebugView.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/ITextRendering.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/GI/ShadowMapCache.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/RenderTextureCameraAccess.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/BuiltinTimeShaderParams.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
PlayerRenderingPathFunction gPlayerRenderingPath = nullptr;

enum
{
    kBuiltinVecWorldSpaceCameraPos = 35,
    kBuiltinVecProjectionParams = 36,
    kBuiltinVecScreenParams = 37,
    kBuiltinVecZBufferParams = 38,
    kBuiltinVecOrthoParams = 39,
    kBuiltinMatWorldToCamera = 3,
    kBuiltinMatCameraToWorld = 4,
    kBuiltinMatCameraProjection = 15,
    kBuiltinMatCameraInvProjection = 16,
};

int CurrentAntiAliasing()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? quality->GetCurrent().antiAliasing : 0;
}

bool IsLinearColorSpace()
{
    return GetActiveColorSpace() == 1;
}

// The light pre-pass needs render textures; the deferred shading loop is not built yet, so
// that path renders forward.
bool DeviceSupportsRenderingPath(int path)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (path == kRenderPathDeferred)
        return caps.hasRenderToTexture && caps.hasDeferredPasses;
    return path == kRenderPathPrePass && caps.hasRenderToTexture;
}

bool DeviceHasMixedBitDepthRenderTargets()
{
    return GetGraphicsCaps().glesLevel >= 2;
}

bool DeviceSupportsDefaultHDRFormat()
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device == nullptr)
        return false;
    const int format = int(device->GetDefaultHDRRTFormat());
    return format >= 0 && format < GraphicsCaps::kRenderTextureFormatCount &&
           GetGraphicsCaps().supportsRenderTextureFormat[format] != 0;
}

// Multisampled rendering that image filters cannot follow.
bool MultisamplingActive()
{
    // The device lacks the capability that lets image filters run on multisampled targets.
    return GetGraphicsCaps().hasMultiSample && CurrentAntiAliasing() >= 2;
}

float GammaToLinear(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.2f);
}

int KeywordIndex(const char* name)
{
    return GetShaderKeywordIndex(name);
}

void SetKeyword(ShaderKeywordSet& keywords, const char* name, bool on)
{
    const int index = KeywordIndex(name);
    if (index < 0)
        return;
    if (on)
        keywords.Enable(index);
    else
        keywords.Disable(index);
}

// What render textures and the temporary pool read of the camera system.
bool CurrentCameraPixelRect(RectInt& rect)
{
    CameraManager* manager = GetCameraManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr;
    if (camera == nullptr)
        return false;
    // While the camera draws into an intermediate texture, that whole texture is its rectangle.
    rect = RoundRectToPixels(camera->GetCameraRect());
    return true;
}

bool BackBufferViewport(RectInt& rect)
{
    CameraManager* manager = GetCameraManagerPtr();
    if (manager == nullptr)
        return false;
    rect = manager->GetActiveViewport();
    return true;
}
} // namespace

ColorRGBAf ConvertClearColor(const ColorRGBAf& color, bool linear)
{
    if (!linear)
        return color;
    return ColorRGBAf(GammaToLinear(color.r), GammaToLinear(color.g), GammaToLinear(color.b), color.a);
}

void SetPlayerRenderingPathFunction(PlayerRenderingPathFunction function)
{
    gPlayerRenderingPath = function;
}

void InstallCameraRenderTextureAccess()
{
    SetRenderTextureCameraAccess(&CurrentCameraPixelRect, &BackBufferViewport);
}

int CalculateRenderingPath(const Camera& camera)
{
    int path = camera.GetRenderingPath();
    if (path == kRenderPathUsePlayerSettings)
        path = gPlayerRenderingPath != nullptr ? gPlayerRenderingPath() : kRenderPathForward;
    if (path == kRenderPathPrePass || path == kRenderPathDeferred)
    {
        const Matrix4x4f& projection = camera.GetProjectionMatrix();
        const bool keep = DeviceSupportsRenderingPath(path) && !camera.GetOrthographic() &&
                          GetGraphicsCaps().hasRenderToTexture && projection[2] == 0.0f && projection[6] == 0.0f;
        if (!keep)
            path = kRenderPathForward;
    }
    else if (path != kRenderPathVertex && path != kRenderPathForward)
    {
        path = kRenderPathForward;
    }
    return path;
}

bool Camera::CalculateUsingHDR() const
{
    if (!m_HDR || !DeviceSupportsDefaultHDRFormat())
        return false;
    const int path = CalculateRenderingPath(*this);
    if (CurrentAntiAliasing() != 0 && path != kRenderPathPrePass && path != kRenderPathDeferred)
        return false;
    return path != kRenderPathDeferred || DeviceHasMixedBitDepthRenderTargets();
}

void Camera::LogHDRWarnings() const
{
    const int path = CalculateRenderingPath(*this);
    if (CurrentAntiAliasing() >= 1 && path == kRenderPathForward)
        WarningStringObject("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera "
                            "will render without HDR buffers. Disable Antialiasing in the Quality settings if you want "
                            "to use HDR.",
                            this);
    if (!DeviceSupportsDefaultHDRFormat())
        WarningStringObject("HDR RenderTexture format is not supported on this platform. This camera will render "
                            "without HDR buffers.",
                            this);
    if (path == kRenderPathDeferred && !DeviceHasMixedBitDepthRenderTargets())
        WarningStringObject("HDR in combination with Deferred Shading Rendering Path requires mixed bit depth MRTs, "
                            "which are not available on this platform. This camera will render without HDR buffers.",
                            this);
}

bool Camera::NeedsIntermediateTarget(int renderingPath) const
{
    if (renderingPath == kRenderPathPrePass || renderingPath == kRenderPathDeferred)
        return true;
    if (MultisamplingActive())
        return false;
    const ImageFilters* filters = m_RenderLoop != nullptr ? m_RenderLoop->imageFilters : nullptr;
    return filters != nullptr && !filters->GetOpaqueFilters().empty();
}

int Camera::GetIntermediateSampleCount(int renderingPath) const
{
    RenderTexture* target = GetTargetTexture();
    if (target == nullptr || !GetGraphicsCaps().hasMultiSample || renderingPath == kRenderPathPrePass ||
        renderingPath == kRenderPathDeferred)
        return 1;
    return target->GetAntiAliasing();
}

bool Camera::RendersDirectlyToBackBuffer(int renderingPath) const
{
    if (NeedsIntermediateTarget(renderingPath) || GetTargetTexture() != nullptr)
        return false;
    const RenderSurfaceBase* first = m_TargetColorBuffer[0];
    if (first != nullptr && !first->backBuffer)
        return false;
    return MultisamplingActive() || (m_ClearFlags != kClearSkybox && m_ClearFlags != kClearSolidColor);
}

void Camera::SetupRender(GlobalShaderState& passContext, uint32_t renderFlags)
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    m_UsingHDR = CalculateUsingHDR();
    SetKeyword(passContext.keywords, "ORVEX_HDR_ON", m_UsingHDR);
    SetKeyword(passContext.keywords, "ORVEX_COLORSPACE_GAMMA", !IsLinearColorSpace());

    const int path = CalculateRenderingPath(*this);
    const bool needsIntermediate = NeedsIntermediateTarget(path);
    ImageFilters* filters = m_RenderLoop != nullptr ? m_RenderLoop->imageFilters : nullptr;
    if ((renderFlags & kRenderFlagPrepareImageFilters) != 0 && filters != nullptr)
        filters->Prepare(needsIntermediate, m_UsingHDR, GetIntermediateSampleCount(path));

    RenderTexture* target = GetTargetTexture();
    m_CurrentTargetTexture = nullptr;
    RenderTexture* taken = nullptr;
    if (!RendersDirectlyToBackBuffer(path) && filters != nullptr)
    {
        taken = (renderFlags & kRenderFlagSetRenderTargetFinal) != 0 ? filters->GetResultTexture()
                                                                     : filters->GetFirstTexture();
        // Depth-only and no-clear cameras draw over the earlier picture of their target.
        RenderTexture* first = filters->GetFirstTexture();
        if (first != nullptr && target != nullptr && (m_ClearFlags == kClearDepthOnly || m_ClearFlags == kClearNothing))
            ImageFilters::Blit(target, first);
    }
    m_CurrentTargetTexture = taken != nullptr ? taken : target;

    CameraManager* manager = GetCameraManagerPtr();
    const RectInt pixelRect = RoundRectToPixels(GetScreenViewportRect(false));
    if (manager != nullptr)
        manager->SetActiveViewport(pixelRect);

    if ((renderFlags & kRenderFlagSetRenderTarget) != 0 && device != nullptr)
    {
        RenderTexture* current = m_CurrentTargetTexture;
        if (current != nullptr && (!GetGraphicsCaps().hasRenderToTexture || (!current->IsCreated() && !current->Create())))
            current = nullptr;
        if (current != nullptr)
            RenderTexture::SetActive(current);
        else if (m_TargetColorBuffer[0] != nullptr)
            RenderTexture::SetActiveSurfaces(m_TargetColorBufferCount, m_TargetColorBuffer, m_TargetDepthBuffer, nullptr);
        else
        {
            // Made before the device existed: the screen camera draws to the device's back buffer.
            RenderSurfaceBase* back = device->GetBackBufferColorSurface();
            RenderTexture::SetActiveSurfaces(1, &back, device->GetBackBufferDepthSurface(), nullptr);
        }
        if (m_TargetDisplay == 0)
        {
            const RenderSurfaceBase* bound = device->GetActiveRenderColorSurface(0);
            RectInt viewport = bound == nullptr || bound->backBuffer ? pixelRect : RoundRectToPixels(GetCameraRect());
            FlipScreenRectIfNeeded(*device, viewport);
            device->SetViewport(viewport);
        }
    }
    if (device != nullptr)
    {
        device->SetProjectionMatrix(GetProjectionMatrix());
        device->SetViewMatrix(GetWorldToCameraMatrix());
    }
    SetCameraShaderProps(passContext);
}

void Camera::SetCameraShaderProps(GlobalShaderState& passContext)
{
    UpdateBuiltinTimeShaderParams(-1.0f);
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    BuiltinShaderParamValues& values = GetBuiltinShaderValues();
    const Vector3f position = GetPosition();
    values.SetVectorParam(kBuiltinVecWorldSpaceCameraPos, Vector4f(position.x, position.y, position.z, 0.0f));

    Matrix4x4f worldToCamera;
    worldToCamera.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    worldToCamera.MultiplyInPlace(GetWorldToCameraMatrix());
    Matrix4x4f cameraToWorld;
    InvertAffineMatrix4x4(worldToCamera.GetPtr(), cameraToWorld.GetPtr());
    values.SetMatrixParam(kBuiltinMatWorldToCamera, worldToCamera);
    values.SetMatrixParam(kBuiltinMatCameraToWorld, cameraToWorld);
    if (passContext.properties != nullptr)
    {
        Matrix4x4f reflection = worldToCamera;
        reflection.ScaleInPlace(Vector3f(1.0f, -1.0f, 1.0f));
        static const int32_t reflectionName = PropertyNameToIndex("_Reflection");
        passContext.properties->SetMatrix(reflectionName, reflection.GetPtr());
    }
    if (device != nullptr)
        UpdateCameraWorldClipPlanes(*device);

    const float nearPlane = GetProjectionNear();
    const float farPlane = GetProjectionFar();
    const float inverseNear = nearPlane != 0.0f ? 1.0f / nearPlane : 1.0f;
    const float inverseFar = farPlane != 0.0f ? 1.0f / farPlane : 1.0f;
    const bool inverted = device != nullptr && device->GetInvertProjectionMatrix();
    values.SetVectorParam(kBuiltinVecProjectionParams, Vector4f(inverted ? -1.0f : 1.0f, nearPlane, farPlane, inverseFar));

    const Rectf rect = GetScreenViewportRect(true);
    const float w = rect.width, h = rect.height;
    values.SetVectorParam(kBuiltinVecScreenParams, Vector4f(w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h));

    const float farOverNear = farPlane * inverseNear;
    const float x = 1.0f - farOverNear;
    values.SetVectorParam(kBuiltinVecZBufferParams, Vector4f(x, farOverNear, x * inverseFar, farOverNear * inverseFar));

    const Matrix4x4f& projection = GetProjectionMatrix();
    const bool orthographicProjection =
        projection[3] == 0.0f && projection[7] == 0.0f && projection[11] == 0.0f && projection[15] == 1.0f;
    values.SetVectorParam(kBuiltinVecOrthoParams, Vector4f(m_OrthographicSize * m_Aspect, m_OrthographicSize, 0.0f,
                                                           orthographicProjection ? 1.0f : 0.0f));
    Matrix4x4f inverseProjection;
    InvertMatrix4x4Full(projection.GetPtr(), inverseProjection.GetPtr());
    values.SetMatrixParam(kBuiltinMatCameraProjection, projection);
    values.SetMatrixParam(kBuiltinMatCameraInvProjection, inverseProjection);
}

void Camera::Clear(bool colorOnly)
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device == nullptr)
        return;
    uint32_t mask;
    switch (m_ClearFlags)
    {
    case kClearSkybox:
    case kClearSolidColor:
        mask = kGfxClearAll;
        break;
    case kClearDepthOnly:
        mask = kGfxClearDepth | kGfxClearStencil;
        break;
    case kClearNothing:
        mask = 0;
        break;
    default:
        mask = kGfxClearAll;
        break;
    }
    if (colorOnly)
        mask &= kGfxClearColor;
    if (mask == 0)
        return;
    RectInt rect = RoundRectToPixels(GetCameraRect());
    const ColorRGBAf color = ConvertClearColor(m_BackGroundColor, IsLinearColorSpace());
    FlipScreenRectIfNeeded(*device, rect);
    device->SetScissorRect(rect);
    device->Clear(mask, color, 1.0f, 0);
    device->DisableScissor();
}

void Camera::DoRender(CameraCullingResults& results, CustomRenderFunction customRender, uint32_t renderFlags)
{
    if (!IsValidToRender(*this))
        return;
    if (customRender != nullptr)
        customRender(*this, *m_RenderLoop, results);
    else
        DoRenderLoop(*m_RenderLoop, results.sceneCullingParameters.renderingPath, results, m_ShadowCache, 0);
    if ((renderFlags & kRenderFlagReplacementShader) == 0)
    {
        MessageData none;
        SendMessage(kPostRender, none);
        FireCameraScriptEvent(kCameraScriptPostRender, *this);
    }
    // No real-time global illumination runs in this player yet, so no view is handed to it.
    if (GfxDevice* device = ActiveGraphicsDeviceUnchecked())
        device->SetOddNegativeScale(false);
    // A program that failed in this camera's passes switches its shader before the next camera.
    Shader::ProcessPendingSupportChecks();
}

void Camera::Render(CameraCullingResults& results, GlobalShaderState& passContext, uint32_t renderFlags)
{
    if (!IsValidToRender(*this) || !results.isValid)
        return;
    if (m_IsRendering)
    {
        WarningStringObject("Attempting to render from a camera that is currently rendering. Create a copy of the "
                            "camera (Camera.CopyFrom) if you wish to do this.",
                            this);
        return;
    }
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device != nullptr && !device->IsInsideFrame())
        device->BeginFrame();

    m_IsRendering = true;
    const Vector3f position = GetPosition();
    const TimeSourceInterface* time = GetTimeSource();
    const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
    m_Velocity = (position - m_LastPosition) * inverseDelta;
    m_LastPosition = position;

    if (CameraManager* manager = GetCameraManagerPtr())
        manager->SetCurrentCamera(this);
    GetGlobalCallbacks().beforeCameraRender.Invoke(*this);
    if ((renderFlags & kRenderFlagReplacementShader) == 0)
    {
        MessageData none;
        SendMessage(kPreRender, none);
        FireCameraScriptEvent(kCameraScriptPreRender, *this);
    }
    UpdateDepthTextures(results, passContext);
    SetupRender(passContext, renderFlags | kRenderFlagPrepareImageFilters);
    DoRender(results, nullptr, renderFlags);

    const bool explicitOrEnabled = (renderFlags & kRenderFlagExplicitlyRendered) != 0 || GetEnabled();
    if (explicitOrEnabled)
    {
        if (results.replacementShader == nullptr)
        {
            if (HasEnabledFlareLayer(*this))
                RenderFlares(*this);
            if (CameraManager* manager = GetCameraManagerPtr())
                manager->InvokeOnRenderObject();
        }
        RenderImageEffects(*m_RenderLoop, GetTargetTexture(), false);
    }
    m_CurrentTargetTexture = GetTargetTexture();
    m_IsRendering = false;
    if (HasGIDebugViewState())
        DrawGIDebugView(GetGIDebugViewState());
    if (explicitOrEnabled)
    {
        if (TextRendering::ITextRendering* gui = GetTextRenderingInterface(); gui && !(renderFlags & kRenderFlagReplacementShader))
            gui->RenderGUILayerOfCamera(*this);
        m_RenderEvents->ExecuteEvent(kCameraEventAfterEverything, passContext);
    }
    results.SyncJobs();
    if ((renderFlags & kRenderFlagDontClearIntermediate) == 0)
        m_IntermediateRenderers->Clear();
    CleanupAfterRender(&results);
}

void Camera::CleanupAfterRender(CameraCullingResults* results)
{
    // The shadowed lights' command buffers ran during this render and may still hold temporaries.
    if (results != nullptr)
        for (const ShadowedLightEntry& entry : results->shadowedLights)
        {
            const dynamic_array<CulledLight>& lights = results->activeLights.lights;
            if (entry.lightIndex < 0 || size_t(entry.lightIndex) >= lights.size())
                continue;
            if (Light* light = lights[size_t(entry.lightIndex)].light)
                light->GetCommandBuffers().ReleaseAllTemporaries();
        }
    if (m_RenderEvents != nullptr)
        m_RenderEvents->ReleaseAllTemporaries();
    if (m_RenderLoop != nullptr)
        m_RenderLoop->ReleaseTemporaryTextures();
    ReleaseDepthTextures();
    if (!m_IsRenderingStereo && m_ShadowCache != nullptr)
        ResetShadowMapCache(*m_ShadowCache);
}

void Camera::StandaloneRender(uint32_t renderFlags, Shader* replacementShader, const char* replacementTag)
{
    FlushRendererUpdates();
    // The canvas module's hook here runs its camera-plane and will-render steps first.
    GetGlobalCallbacks().standaloneCameraRender.Invoke(*this);

    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    CameraManager* manager = GetCameraManagerPtr();
    const bool saveState = (renderFlags & kRenderFlagStandalone) == 0 && device != nullptr;
    RectInt savedViewport;
    InstanceID savedCamera = 0;
    PPtr<RenderTexture> savedTarget;
    bool savedSRGB = false;
    Matrix4x4f savedWorld, savedView, savedProjection;
    if (saveState)
    {
        savedViewport = device->GetViewport();
        savedCamera = manager != nullptr ? manager->GetCurrentCameraID() : 0;
        savedTarget = PPtr<RenderTexture>(RenderTexture::GetActive());
        savedSRGB = device->GetSRGBWrite();
        savedWorld = device->GetWorldMatrix();
        savedView = device->GetViewMatrix();
        savedProjection = device->GetProjectionMatrix();
    }

    if (manager != nullptr)
        manager->SetCurrentCamera(this);
    if (m_ImplicitAspect)
        ResetAspect();

    CameraCullingResults results;
    CullWithReplacement(replacementShader, replacementTag, results);

    bool beganFrame = false;
    bool render = true;
    if (device != nullptr && !device->IsInsideFrame())
    {
        device->BeginFrame();
        beganFrame = true;
    }
    if (device != nullptr && !device->IsValidState())
        render = false;
    if (render)
    {
        const uint32_t flags = replacementShader != nullptr
                                   ? renderFlags | kRenderFlagReplacementShader | kRenderFlagExplicitlyRendered
                                   : renderFlags | kRenderFlagExplicitlyRendered;
        Render(results, GetGlobalShaderState(), flags);
    }

    if (saveState && render)
    {
        Camera* previous = PPtrToCamera(PPtr<Camera>(savedCamera));
        if (manager != nullptr)
            manager->SetCurrentCamera(previous);
        if (previous != nullptr)
            previous->SetupRender(GetGlobalShaderState(), 0);
        RenderTexture::SetActive(savedTarget.Get());
        device->SetSRGBWrite(savedSRGB);
        device->SetViewport(savedViewport);
        device->SetProjectionMatrix(savedProjection);
        device->SetViewMatrix(savedView);
        device->SetWorldMatrix(savedWorld);
        UpdateCameraWorldClipPlanes(*device);
    }
    if (beganFrame)
        device->EndFrame();
}
