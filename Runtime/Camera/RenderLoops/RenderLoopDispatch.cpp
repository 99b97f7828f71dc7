#include "Runtime/Camera/RenderLoops/RenderLoopDispatch.h"
#include "Runtime/Camera/DepthTextures.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DeferredShadingRenderLoop.h"
#include "Runtime/Camera/RenderLoops/LightPrePassRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderQueues.h"
#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"
#include "Runtime/GI/RenderLoopSceneSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/MaterialColorSpace.h"

namespace
{
enum
{
    kCameraEventBeforeImageEffectsOpaque = 12,
    kCameraEventAfterImageEffectsOpaque = 13,
    kCameraEventBeforeImageEffects = 18,
    kCameraEventAfterImageEffects = 19,
};

void FireCameraEvent(CameraRenderLoop& context, int event)
{
    if (context.camera != nullptr)
        context.camera->GetCommandBuffers().ExecuteEvent(event, GetGlobalShaderState());
}

// Clears the results from the context and puts the wireframe flag back on every way out.
class DispatchScope
{
public:
    DispatchScope(CameraRenderLoop& context, GfxDevice* device)
        : m_Context(context), m_Device(device), m_Wireframe(device != nullptr && device->GetWireframe())
    {
    }
    ~DispatchScope()
    {
        m_Context.cullResults = nullptr;
        m_Context.shadowCullData = nullptr;
        m_Context.shadowMapCache = nullptr;
        if (m_Device != nullptr)
            m_Device->SetWireframe(m_Wireframe);
    }

private:
    CameraRenderLoop& m_Context;
    GfxDevice* m_Device;
    bool m_Wireframe;
};
} // namespace

void DoRenderLoop(CameraRenderLoop& context, int renderingPath, CameraCullingResults& cullResults,
                  ShadowMapCache* shadowMapCache, uint8_t renderFlags)
{
    GfxDevice* device = ActiveGraphicsDevice();
    context.cullResults = &cullResults;
    context.shadowCullData = cullResults.shadowCullingData;
    context.shadowMapCache = shadowMapCache;
    DispatchScope scope(context, device);

    context.Prepare(renderFlags, cullResults.replacementShader != nullptr);
    BuildRenderQueues(context, cullResults.visibleNodes.data(), cullResults.visibleNodes.size(),
                      cullResults.replacementShader, cullResults.replacementTag);
    if (device != nullptr)
        device->SetSRGBWrite(IsLinearColorSpaceActive());

    context.queueFirst = 0;
    context.queueLast = kTransparentQueueFirst;
    const bool vertexLit = renderingPath == kRenderPathVertex;
    // The deferred paths' depth textures; none on the forward and vertex-lit paths.
    RenderTexture* depthTexture = nullptr;
    RenderTexture* depthNormals = nullptr;
    bool depthPass = false;
    if (renderingPath == kRenderPathPrePass || renderingPath == kRenderPathDeferred)
    {
        dynamic_array<RenderObjectEntry> fallback(kMemTempAlloc);
        if (renderingPath == kRenderPathPrePass)
            RenderLightPrePass(context, context.opaqueObjects, fallback, depthTexture, depthNormals,
                               cullResults.activeLights, depthPass);
        else
            RenderDeferredShading(context, context.opaqueObjects, fallback, depthTexture, depthNormals,
                                  cullResults.activeLights, depthPass);
        FinishDeferredWithForward(renderingPath, context, cullResults, depthPass, depthTexture, depthNormals, fallback);
    }
    else if (vertexLit)
        RenderVertexLitObjects(context, context.opaqueObjects, true, cullResults.activeLights, true);
    else
        RenderForwardObjects(context, context.opaqueObjects, true, false, cullResults.activeLights, true);

    if (context.camera != nullptr)
        context.camera->RenderSkybox();
    RenderImageEffects(context, context.camera != nullptr ? context.camera->GetTargetTexture() : nullptr, true);

    context.queueFirst = kTransparentQueueFirst;
    context.queueLast = kQueueIndexLast;
    if (vertexLit)
        RenderVertexLitObjects(context, context.transparentObjects, false, cullResults.activeLights, false);
    else
        RenderForwardObjects(context, context.transparentObjects, false, false, cullResults.activeLights, false);
    if (context.camera != nullptr)
        RenderDepthTexturesFromQueue(*context.camera, depthTexture, depthNormals, context.transparentObjects,
                                     cullResults.replacementShader, cullResults.replacementTag, depthPass, false,
                                     false, GetGlobalShaderState());
}

void RenderImageEffects(CameraRenderLoop& context, RenderTexture* targetTexture, bool opaqueOnly)
{
    Camera* camera = context.camera;
    ImageFilters* filters = context.imageFilters;
    FireCameraEvent(context, opaqueOnly ? kCameraEventBeforeImageEffectsOpaque : kCameraEventBeforeImageEffects);
    // A path drawn into an intermediate texture (the deferred ones) is copied to its target by
    // the final stage even with no filters; skipping it would lose the picture.
    const bool intermediateToCopy = !opaqueOnly && camera != nullptr && filters != nullptr &&
                                    camera->GetCurrentTargetTexture() != nullptr &&
                                    camera->GetCurrentTargetTexture() != camera->GetTargetTexture() &&
                                    camera->NeedsIntermediateTarget(CalculateRenderingPath(*camera));
    const bool hasFilters = filters != nullptr && camera != nullptr &&
                            (!filters->GetOpaqueFilters().empty() || !filters->GetFilters().empty() ||
                             intermediateToCopy);
    if (hasFilters)
    {
        const int path = CalculateRenderingPath(*camera);
        const bool needsIntermediate = camera->NeedsIntermediateTarget(path);
        const bool rendersDirectly = camera->RendersDirectlyToBackBuffer(path);
        if (rendersDirectly)
        {
            RenderTexture* source = nullptr;
            if (opaqueOnly)
                source = !filters->GetOpaqueFilters().empty() ? filters->GetFirstTexture() : nullptr;
            else
                source = filters->GetTargetTexture(needsIntermediate, true);
            GfxDevice* device = ActiveGraphicsDevice();
            if (source != nullptr && device != nullptr && (source->IsCreated() || source->Create()))
            {
                RectInt rect = RoundRectToPixels(camera->GetScreenViewportRect(false));
                if (rect.width > source->GetWidth())
                    rect.width = source->GetWidth();
                if (rect.height > source->GetHeight())
                    rect.height = source->GetHeight();
                device->GrabIntoRenderTexture(source->GetColorSurface(), source->GetDepthSurface(), rect);
                source->CorrectVerticalTexelSize(false);
            }
        }
        filters->DoRender(targetTexture, needsIntermediate, opaqueOnly, rendersDirectly, camera->GetUsingHDR());
        if (opaqueOnly && !rendersDirectly)
            camera->SetCurrentTargetTexture(filters->GetTargetTexture(needsIntermediate, false));
    }
    FireCameraEvent(context, opaqueOnly ? kCameraEventAfterImageEffectsOpaque : kCameraEventAfterImageEffects);
}

void FinishDeferredWithForward(int renderingPath, CameraRenderLoop& context, CameraCullingResults& cullResults,
                               bool depthPass, RenderTexture* depthTexture, RenderTexture* depthNormals,
                               dynamic_array<RenderObjectEntry>& remainingObjects)
{
    if (remainingObjects.empty())
        return;
    // Deferred shading has applied fog in its own passes.
    const bool fog = GetSceneFogEnabled();
    if (renderingPath == 3)
        SetSceneFogEnabled(false);
    RenderForwardObjects(context, remainingObjects, true, true, cullResults.activeLights, false);
    // Their depth is in the target already: only the depth-normals texture takes them.
    if (context.camera != nullptr)
        RenderDepthTexturesFromQueue(*context.camera, depthTexture, depthNormals, remainingObjects,
                                     cullResults.replacementShader, cullResults.replacementTag, depthPass, true, true,
                                     GetGlobalShaderState());
    if (renderingPath == 3)
        SetSceneFogEnabled(fog);
}
