#include "Runtime/Camera/DepthTextures.h"
#include <string>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ReplacementRendering.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/Graphics/GraphicsHelper.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
enum
{
    kEventBeforeDepthTexture = 0,
    kEventAfterDepthTexture = 1,
    kEventBeforeDepthNormalsTexture = 2,
    kEventAfterDepthNormalsTexture = 3,
};

int DepthTextureName()
{
    static const int name = PropertyNameToIndex("_CameraDepthTexture");
    return name;
}

int DepthNormalsTextureName()
{
    static const int name = PropertyNameToIndex("_CameraDepthNormalsTexture");
    return name;
}

bool SoftParticlesOff(const Camera& camera)
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return camera.GetOrthographic() || quality == nullptr || !quality->GetCurrent().softParticles;
}

// A replacement shader lets screen-space shadows through only when its parsed form says its
// passes group like the originals.
bool ReplacementAllowsScreenSpaceShadows(const CameraCullingResults& results)
{
    if (results.replacementShader == nullptr)
        return true;
    const Veltrace::ParsedShader* parsed = results.replacementShader->GetParsedForm();
    return parsed != nullptr && parsed->lit;
}

bool IsGLESDevice()
{
    const GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device == nullptr)
        return false;
    const int renderer = int(device->GetRenderer());
    return renderer == 8 || renderer == 11 || renderer == 17;
}
} // namespace

Shader* GetDepthNormalsShader()
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/Camera-DepthNormalTexture") : nullptr;
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

void SetSheetTexture(Veltrace::PropertySheet& sheet, int32_t name, Texture* texture)
{
    if (texture == nullptr)
    {
        sheet.SetTextureByID(name, 0, 0, 0, 1.0f, 1.0f, 1.0f, 1.0f);
        return;
    }
    sheet.SetTextureByID(name, texture->GetTextureID(), texture->GetGLWidth(), texture->GetGLHeight(),
                         texture->GetTexelSizeX(), texture->GetTexelSizeY(), 1.0f, 1.0f);
    sheet.SetTextureScale(name, 1.0f, 1.0f);
    sheet.SetTextureOffset(name, 0.0f, 0.0f);
}

void RenderDepthTexturesFromQueue(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                  const dynamic_array<RenderObjectEntry>& queue, Shader* replacementShader,
                                  int replacementTag, bool bindWithDepth, bool skipDepth, bool restoreMode,
                                  GlobalShaderState& passContext)
{
    if (depthTexture == nullptr || queue.empty())
        return;
    const uint32_t restoreFlags = restoreMode ? 0x02u : 0x12u;
    RenderTexture* current = camera.GetCurrentTargetTexture();
    RenderSurfaceBase* currentDepth = current != nullptr ? current->GetDepthSurface() : nullptr;
    if (currentDepth == nullptr)
        if (GfxDevice* device = ActiveGraphicsDevice())
            currentDepth = device->GetBackBufferDepthSurface();
    const uint32_t mode = camera.GetDepthTextureMode();
    if (!skipDepth && GetGraphicsCaps().hasStencil && (mode & kDepthTextureModeDepth) != 0)
    {
        if (bindWithDepth)
            RenderTexture::SetActive(depthTexture);
        else
        {
            RenderSurfaceBase* color = depthTexture->GetColorSurface();
            RenderTexture::SetActiveSurfaces(1, &color, currentDepth, depthTexture);
        }
        RenderQueueDepthPass(queue, replacementShader, replacementTag, false, passContext);
        camera.SetupRender(passContext, restoreFlags);
    }
    Shader* depthNormalsShader = nullptr;
    if (depthNormalsTexture != nullptr && (mode & kDepthTextureModeDepthNormals) != 0 &&
        (depthNormalsShader = GetDepthNormalsShader()) != nullptr)
    {
        RenderSurfaceBase* color = depthNormalsTexture->GetColorSurface();
        RenderTexture::SetActiveSurfaces(1, &color, currentDepth, depthNormalsTexture);
        RenderQueueShaderReplacement(queue, depthNormalsShader, "RenderType", passContext);
        camera.SetupRender(passContext, restoreFlags);
    }
}

void Camera::UpdateDepthTextures(CameraCullingResults& results, GlobalShaderState& passContext)
{
    passContext.keywords.Disable(kKeywordSoftParticlesOn);
    const bool softParticles = !SoftParticlesOff(*this);
    uint32_t mode = m_DepthTextureMode;
    const int path = CalculateRenderingPath(*this);
    const bool deferred = path == kRenderPathPrePass || path == kRenderPathDeferred;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (deferred && softParticles)
        passContext.keywords.Enable(kKeywordSoftParticlesOn);
    if (deferred && !caps.hasStencil)
        mode |= kDepthTextureModeDepth;
    if (!deferred && caps.hasScreenSpaceShadows && ReplacementAllowsScreenSpaceShadows(results) &&
        results.activeLights.hasShadowedDirectional && CanUseScreenSpaceShadows())
        mode |= kDepthTextureModeDepth;
    if ((mode & kDepthTextureModeDepth) != 0 && deferred && caps.hasStencil)
        mode &= ~uint32_t(kDepthTextureModeDepth);
    if ((mode & kDepthTextureModeDepthNormals) != 0 && deferred)
        mode &= ~uint32_t(kDepthTextureModeDepthNormals);
    if (mode == 0 || !caps.supportsRenderTextureFormat[kRTFormatDepth] || !IsValidToRender(*this))
        return;
    if (!caps.hasRenderToTexture)
        return;
    if ((mode & kDepthTextureModeDepth) != 0 && softParticles)
        passContext.keywords.Enable(kKeywordSoftParticlesOn);
    if ((mode & kDepthTextureModeDepth) != 0)
        RenderDepthTexture(results, passContext);
    if ((mode & kDepthTextureModeDepthNormals) != 0)
        RenderDepthNormalsTexture(results, passContext);
    if (IsGLESDevice())
        RenderTexture::SetActive(m_CurrentTargetTexture, 0, -1, 0);
}

void Camera::RenderDepthTexture(CameraCullingResults& results, GlobalShaderState& passContext)
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (pool == nullptr)
        return;
    if (m_DepthTexture != nullptr)
        pool->ReleaseTempBuffer(m_DepthTexture);
    // The camera's own pixel size, not whatever camera the pool would ask for.
    const RectInt pixels = GetScreenViewportRectInt();
    m_DepthTexture = pool->GetTempBuffer(pixels.width, pixels.height, kDepthFormat24, kRTFormatDepth, 0, kTempBufferReadWriteLinear, 1);
    if (m_DepthTexture == nullptr)
        return;
    m_DepthTexture->SetName("Camera DepthTexture");
    m_DepthTexture->SetFilterMode(0);
    m_DepthTexture->ApplySettings();
    RenderTexture::SetActive(m_DepthTexture);
    if (GfxDevice* device = ActiveGraphicsDevice())
        device->Clear(kGfxClearAll, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f), 1.0f, 0);
    SetupRender(passContext, 0);
    m_RenderEvents->ExecuteEvent(kEventBeforeDepthTexture, passContext);
    RenderSceneDepthPass(results.visibleNodes, results.replacementShader, results.replacementTag, false, passContext,
                         *this);
    if (GfxDevice* device = ActiveGraphicsDevice())
        device->SetOddNegativeScale(false);
    if (passContext.properties != nullptr)
        SetSheetTexture(*passContext.properties, DepthTextureName(), m_DepthTexture);
    m_RenderEvents->ExecuteEvent(kEventAfterDepthTexture, passContext);
}

void Camera::RenderDepthNormalsTexture(CameraCullingResults& results, GlobalShaderState& passContext)
{
    Shader* shader = GetDepthNormalsShader();
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (shader == nullptr || pool == nullptr)
        return;
    if (m_DepthNormalsTexture != nullptr)
        pool->ReleaseTempBuffer(m_DepthNormalsTexture);
    const RectInt pixels = GetScreenViewportRectInt();
    m_DepthNormalsTexture =
        pool->GetTempBuffer(pixels.width, pixels.height, kDepthFormat16, kRTFormatARGB32, 0, kTempBufferReadWriteLinear, 1);
    if (m_DepthNormalsTexture == nullptr)
        return;
    m_DepthNormalsTexture->SetName("Camera DepthNormalsTexture");
    m_DepthNormalsTexture->SetFilterMode(0);
    m_DepthNormalsTexture->ApplySettings();
    RenderTexture::SetActive(m_DepthNormalsTexture);
    GraphicsHelper::Clear(kGfxClearAll, ColorRGBAf(0.5f, 0.5f, 1.0f, 1.0f), 1.0f, 0, passContext.properties);
    SetupRender(passContext, 0);
    m_RenderEvents->ExecuteEvent(kEventBeforeDepthNormalsTexture, passContext);
    RenderSceneShaderReplacement(results.visibleNodes, shader, "RenderType", passContext);
    if (GfxDevice* device = ActiveGraphicsDevice())
        device->SetOddNegativeScale(false);
    if (passContext.properties != nullptr)
        SetSheetTexture(*passContext.properties, DepthNormalsTextureName(), m_DepthNormalsTexture);
    m_RenderEvents->ExecuteEvent(kEventAfterDepthNormalsTexture, passContext);
}

void Camera::ReleaseDepthTextures()
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (m_DepthTexture != nullptr && pool != nullptr)
        pool->ReleaseTempBuffer(m_DepthTexture);
    m_DepthTexture = nullptr;
    if (m_DepthNormalsTexture != nullptr && pool != nullptr)
        pool->ReleaseTempBuffer(m_DepthNormalsTexture);
    m_DepthNormalsTexture = nullptr;
}
