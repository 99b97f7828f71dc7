#include "Runtime/Camera/RenderLoops/DeferredShadingRenderLoop.h"
#include <algorithm>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DeferredLightPass.h"
#include "Runtime/Camera/RenderLoops/LightPrePassRenderLoop.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/GI/RenderLoopSceneSettings.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialTextureBinding.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PassState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
enum
{
    kDeferredPathBit = 4,
    kGBufferCount = 4,
    kBuiltinGBufferFirst = 10,
    kCameraEventBeforeGBuffer = 4,
    kCameraEventAfterGBuffer = 5,
    kCameraEventBeforeFinalPass = 8,
    kCameraEventAfterFinalPass = 9,
    kClearNothing = 4,
};

const char* const kGBufferNames[kGBufferCount] = {"_CameraGBufferTexture0", "_CameraGBufferTexture1",
                                                  "_CameraGBufferTexture2", "_CameraGBufferTexture3"};

// Kept by instance ID so a material destroyed elsewhere is made again, never used dangling.
InstanceID gShadingMaterial = InstanceID();

Material* ShadingMaterial()
{
    Object* object = gShadingMaterial != InstanceID() ? Object::IDToPointer(gShadingMaterial) : nullptr;
    return object != nullptr ? static_cast<Material*>(object) : nullptr;
}

// Targets 0 and 1 in the default colour space, 2 and 3 linear and 10-bit where the device can.
struct GBuffer
{
    RenderTexture* targets[kGBufferCount] = {};
};

bool CreateGBuffer(CameraRenderLoop& context, RenderTexture* target, bool hdr, GBuffer& gbuffer)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const int wide = caps.supportsRenderTextureFormat[kRTFormatARGB2101010] ? kRTFormatARGB2101010 : kRTFormatARGB32;
    const int formats[kGBufferCount] = {kRTFormatARGB32, kRTFormatARGB32, wide, wide};
    const int spaces[kGBufferCount] = {kTempBufferReadWriteDefault, kTempBufferReadWriteDefault,
                                       kTempBufferReadWriteLinear, kTempBufferReadWriteLinear};
    for (int i = 0; i < kGBufferCount; ++i)
    {
        // With HDR the lights add straight into the camera target.
        if (i == 3 && hdr)
            gbuffer.targets[i] = target;
        else
            gbuffer.targets[i] = GetDeferredCameraSizedTexture("Deferred GBuffer", 0, formats[i], spaces[i]);
        if (gbuffer.targets[i] == nullptr)
            return false;
        if (!(i == 3 && hdr))
            context.SetBuiltinTexture(kBuiltinGBufferFirst + i, gbuffer.targets[i]);
    }
    return true;
}

void RenderGBuffer(CameraRenderLoop& context, dynamic_array<RenderObjectEntry>& objects,
                   dynamic_array<RenderObjectEntry>& fallback, RenderTexture* target, const LightLayerStencilTable& table,
                   bool hdr, GBuffer& gbuffer, DeferredShadowState& shadows)
{
    GfxDevice& device = *ActiveGraphicsDevice();
    GlobalShaderState& passContext = GetGlobalShaderState();
    Camera& camera = *context.camera;
    device.SetOddNegativeScale(false);
    if (!CreateGBuffer(context, target, hdr, gbuffer))
        return;
    if (hdr)
    {
        RenderTexture::SetActive(target, 0, -1);
        camera.Clear(true);
    }
    const bool clearsNothing = camera.GetClearFlags() == kClearNothing;
    RenderSurfaceBase* colors[kGBufferCount];
    for (int i = 0; i < kGBufferCount; ++i)
        colors[i] = gbuffer.targets[i] != nullptr ? gbuffer.targets[i]->GetColorSurface() : nullptr;
    // With HDR the camera target keeps what its clear left; only the three temporaries clear.
    const int cleared = hdr ? kGBufferCount - 1 : kGBufferCount;
    uint32_t flags = clearsNothing ? 4u : 12u;
    if (hdr)
        flags |= 1u;
    RenderTexture::SetActiveSurfaces(cleared, colors, DeferredTargetDepth(target), gbuffer.targets[0], 0, -1, flags);
    device.Clear(clearsNothing ? kGfxClearColor : kGfxClearAll, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
    if (hdr)
        RenderTexture::SetActiveSurfaces(kGBufferCount, colors, DeferredTargetDepth(target), gbuffer.targets[0], 0, -1,
                                         flags);

    device.SetViewMatrix(context.worldToCamera);
    camera.GetCommandBuffers().ExecuteEvent(kCameraEventBeforeGBuffer, passContext);
    DeferredBasePass pass;
    pass.pathBit = kDeferredPathBit;
    pass.lightMode = Veltrace::kLightModeDeferred;
    pass.setLightmaps = true;
    pass.shadows = &shadows;
    RenderDeferredBasePass(context, objects, fallback, table, pass);
    camera.GetCommandBuffers().ExecuteEvent(kCameraEventAfterGBuffer, passContext);
}

void RenderFinalPass(CameraRenderLoop& context, RenderTexture* target, RenderTexture* lightBuffer, Material& material)
{
    GfxDevice& device = *ActiveGraphicsDevice();
    GlobalShaderState& passContext = GetGlobalShaderState();
    Camera& camera = *context.camera;
    device.SetOddNegativeScale(false);
    RenderTexture::SetActive(target, 0, -1);
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    passContext.properties->SetFloat(PropertyNameToIndex("_StencilNonBackground"), 128.0f);
    camera.Clear(true);
    Texture* buffer = lightBuffer != nullptr ? static_cast<Texture*>(lightBuffer) : static_cast<Texture*>(GetWhiteTexture());
    passContext.properties->SetTextureWithScaleOffset(PropertyNameToIndex("_LightBuffer"),
                                                      GetTexEnvTextureForTexture(buffer), 1.0f, 1.0f, 0.0f, 0.0f);
    camera.GetCommandBuffers().ExecuteEvent(kCameraEventBeforeFinalPass, passContext);
    ImageFilters::BlitMaterial(nullptr, target, &material, 1, true);
    camera.GetCommandBuffers().ExecuteEvent(kCameraEventAfterFinalPass, passContext);
    device.SetWireframe(wireframe);
}
} // namespace

bool CompareDeferredShadingObjects(const RenderObjectEntry& a, const RenderObjectEntry& b)
{
    if (const int keys = CompareDeferredObjectKeys(a, b))
        return keys < 0;
    return a.distance > b.distance;
}

void RenderDeferredShading(CameraRenderLoop& context, dynamic_array<RenderObjectEntry>& objects,
                           dynamic_array<RenderObjectEntry>& fallbackObjects, RenderTexture*& depthTexture,
                           RenderTexture*& depthNormalsTexture, const CulledLightList& activeLights, bool& depthPass)
{
    depthTexture = nullptr;
    depthNormalsTexture = nullptr;
    depthPass = false;
    fallbackObjects.clear();
    GfxDevice* device = ActiveGraphicsDevice();
    GraphicsSettings* settings = GetGraphicsSettingsPtr();
    if (device == nullptr || context.camera == nullptr || settings == nullptr)
        return;
    Material* material = ShadingMaterial();
    LoadCustomRenderPathShader(settings->GetDeferred(), material, 2);
    if (material == nullptr)
        return;
    gShadingMaterial = material->GetInstanceID();

    // Stable: objects equal by every key keep the culling order.
    std::stable_sort(objects.begin(), objects.end(), CompareDeferredShadingObjects);
    Camera& camera = *context.camera;
    const bool hdr = camera.GetUsingHDR();
    RenderTexture* target = camera.GetCurrentTargetTexture();
    if (target != nullptr && !target->IsCreated())
        target->Create();
    SetupSceneAmbient();
    LightLayerStencilTable table;
    GetLightExcludedLayers(GetLightManagerPtr(), table);

    Veltrace::SetShaderStencilStatesAllowed(false);
    DeferredShadowState shadows;
    SetupDeferredShadowFade(context, shadows);
    BuiltinShaderParamValues& builtins = GetBuiltinShaderValues();
    const float* sd = shadows.shadowData;
    builtins.SetVectorParam(kShadowVecLightmapFade, Vector4f(sd[0], sd[1], 1.0f, 1.0f));
    GBuffer gbuffer;
    RenderGBuffer(context, objects, fallbackObjects, target, table, hdr, gbuffer, shadows);
    depthTexture = gbuffer.targets[0];
    if (gbuffer.targets[0] != nullptr)
    {
        RenderForwardObjectsDepth(context, fallbackObjects, activeLights, gbuffer.targets[0],
                                  DeferredTargetDepth(target));
        if (hdr && target != nullptr)
        {
            RenderSurfaceBase* color = target->GetColorSurface();
            RenderTexture::SetActiveSurfaces(1, &color, target->GetDepthSurface(), target);
        }
    }

    GlobalShaderState& passContext = GetGlobalShaderState();
    Veltrace::PropertySheet& globals = *passContext.properties;
    // The camera target's own depth, where the device can sample it.
    if (GetGraphicsCaps().hasDepthTextures && target != nullptr && target->GetSecondaryTextureID() != 0)
    {
        const int w = target->GetWidth(), h = target->GetHeight();
        globals.SetTextureByID(PropertyNameToIndex("_CameraDepthTexture"), target->GetSecondaryTextureID(), w, h,
                               1.0f / float(w), 1.0f / float(h), 1.0f, 1.0f);
    }
    for (int i = 0; i < kGBufferCount; ++i)
        if (gbuffer.targets[i] != nullptr)
            globals.SetTexture(PropertyNameToIndex(kGBufferNames[i]), GetTexEnvTextureForTexture(gbuffer.targets[i]));

    builtins.SetVectorParam(kShadowVecLightmapFade, Vector4f(sd[0], sd[1], sd[2], sd[3]));

    RenderDeferredShadingLights(context, activeLights, target, gbuffer.targets[2], gbuffer.targets[3], table, shadows,
                                *material);
    Veltrace::SetShaderStencilStatesAllowed(true);

    if (hdr)
    {
        camera.GetCommandBuffers().ExecuteEvent(kCameraEventBeforeFinalPass, passContext);
        camera.GetCommandBuffers().ExecuteEvent(kCameraEventAfterFinalPass, passContext);
    }
    else
        RenderFinalPass(context, target, gbuffer.targets[3], *material);
    if (camera.GetDepthTextureMode() & 2u)
    {
        depthNormalsTexture = CombineDepthNormals(context);
        RenderTexture::SetActive(target, 0, -1);
    }
    device->SetViewMatrix(context.worldToCamera);
    device->SetOddNegativeScale(false);
}

void CleanupDeferredShadingMaterial()
{
    if (Material* material = ShadingMaterial())
        DestroySingleObject(material);
    gShadingMaterial = InstanceID();
}

namespace
{
// At runtime stop, with the engine's other hidden materials, so no stale identifier outlives the run.
StaticInitCleanupRegistration gMaterialCleanup(nullptr, [](void*) { CleanupDeferredShadingMaterial(); }, 100);
} // namespace
