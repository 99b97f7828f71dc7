#include "Runtime/Camera/RenderLoops/LightPrePassRenderLoop.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/ReplacementRendering.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DeferredLightPass.h"
#include "Runtime/Camera/RenderLoops/ForwardPassState.h"
#include "Runtime/Camera/RenderLoops/RenderObjectBatcher.h"
#include "Runtime/Camera/RenderLoops/ShaderStateTrackers.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Camera/ShadowReceivers.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/ForwardLightSetup.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/GI/ReflectionProbeData.h"
#include "Runtime/GI/ReflectionProbes.h"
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
#include "Runtime/Shaders/HiddenMaterial.h"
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
    kPrePassPathBit = 3,
    kCameraEventBeforeGBuffer = 4,
    kCameraEventAfterGBuffer = 5,
    kCameraEventBeforeFinalPass = 8,
    kCameraEventAfterFinalPass = 9,
    kBuiltinNormalsSpec = 7,
    kBuiltinDepthNormals = 4,
    kClearNothing = 4,
    kStencilReplace = 2,
    kCompareAlways = 8,
};

InstanceID gCombineMaterial = InstanceID();

RenderTexture* GetCameraSizedTexture(const char* name, int depth, RenderTextureFormat format)
{
    return GetDeferredCameraSizedTexture(name, depth, format, kTempBufferReadWriteLinear);
}

struct PrePassPasses
{
    dynamic_array<const Veltrace::SubShader*> subShaders{kMemTempAlloc};
};

void RenderBasePass(CameraRenderLoop& context, dynamic_array<RenderObjectEntry>& objects,
                    dynamic_array<RenderObjectEntry>& fallback, RenderTexture* target, const LightLayerStencilTable& table,
                    RenderTexture*& normals, PrePassPasses& resolved, DeferredShadowState& shadows)
{
    GfxDevice& device = *ActiveGraphicsDevice();
    GlobalShaderState& passContext = GetGlobalShaderState();
    Camera& camera = *context.camera;
    device.SetOddNegativeScale(false);
    normals = GetCameraSizedTexture("Deferred NormalsSpec", 0, kRTFormatARGB32);
    if (normals == nullptr)
        return;
    RenderSurfaceBase* color = normals->GetColorSurface();
    const bool clearsNothing = camera.GetClearFlags() == kClearNothing;
    RenderTexture::SetActiveSurfaces(1, &color, DeferredTargetDepth(target), normals, 0, -1, clearsNothing ? 4u : 12u);
    context.SetBuiltinTexture(kBuiltinNormalsSpec, normals);
    device.Clear(clearsNothing ? kGfxClearColor : kGfxClearAll, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);

    device.SetViewMatrix(context.worldToCamera);
    camera.GetCommandBuffers().ExecuteEvent(kCameraEventBeforeGBuffer, passContext);
    DeferredBasePass pass;
    pass.pathBit = kPrePassPathBit;
    pass.lightMode = Veltrace::kLightModePrePassBase;
    pass.resolved = &resolved.subShaders;
    pass.shadows = &shadows;
    RenderDeferredBasePass(context, objects, fallback, table, pass);
    camera.GetCommandBuffers().ExecuteEvent(kCameraEventAfterGBuffer, passContext);
}

void RenderFinalPass(CameraRenderLoop& context, dynamic_array<RenderObjectEntry>& objects, RenderTexture* target,
                     RenderTexture* lightBuffer, bool hdr, const PrePassPasses& resolved)
{
    GfxDevice& device = *ActiveGraphicsDevice();
    GlobalShaderState& passContext = GetGlobalShaderState();
    Camera& camera = *context.camera;
    device.SetOddNegativeScale(false);
    RenderTexture::SetActive(target, 0, -1);
    camera.Clear(true);
    Texture* buffer = lightBuffer;
    if (buffer == nullptr)
        buffer = hdr ? static_cast<Texture*>(GetBlackTexture()) : static_cast<Texture*>(GetWhiteTexture());
    passContext.properties->SetTextureWithScaleOffset(PropertyNameToIndex("_LightBuffer"),
                                                      GetTexEnvTextureForTexture(buffer), 1.0f, 1.0f, 0.0f, 0.0f);
    device.SetViewMatrix(context.worldToCamera);
    camera.GetCommandBuffers().ExecuteEvent(kCameraEventBeforeFinalPass, passContext);
    SetLightmapDecodeValues(device);
    RenderObjectBatcher batcher(&context);
    LightmapTracker lightmapTracker;
    lightmapTracker.Init(batcher, &context);

    PassStateKey previousKey;
    bool hasKey = false;
    int lastPass = -1;
    const ChannelAssigns* binding = nullptr;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const Veltrace::SubShader* subShader = i < resolved.subShaders.size() ? resolved.subShaders[i] : nullptr;
        if (subShader == nullptr)
            continue;
        RenderObjectEntry& entry = objects[i];
        BaseRenderer& renderer = *entry.node->renderer;
        PassStateKey key;
        FillPassStateKey(key, entry);
        const bool keyChanged = !hasKey || PassStateKeyDiffers(key, previousKey);
        if (keyChanged)
        {
            batcher.Flush();
            previousKey = key;
            hasKey = true;
            SetLODFade(device, passContext, entry.node->lodFade);
        }
        device.SetWorldMatrix(Matrix4x4f::identity);
        lightmapTracker.Apply(renderer, entry.staticBatchKey != 0);
        for (size_t p = 0; p < subShader->passes.size(); ++p)
        {
            if (subShader->passes[p]->state.lightMode != Veltrace::kLightModePrePassFinal)
                continue;
            if (keyChanged || int(p) != lastPass)
            {
                batcher.Flush();
                SetObjectLightmaps(passContext, entry.lightmapIndices);
                binding = entry.material->SetPassWithShader(int(p), entry.shader, passContext, entry.GetSubShaderIndex());
                lastPass = int(p);
            }
            if (binding != nullptr)
                batcher.Add(renderer, *entry.node, entry.subsetIndex, *binding);
        }
    }
    batcher.Flush();
    camera.GetCommandBuffers().ExecuteEvent(kCameraEventAfterFinalPass, passContext);
}

} // namespace

RenderTexture* GetDeferredCameraSizedTexture(const char* name, int depth, int format, int readWrite)
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    RenderTexture* texture =
        pool != nullptr ? pool->GetTempBuffer(-1, -1, depth, RenderTextureFormat(format), 0, readWrite, 1) : nullptr;
    if (texture == nullptr)
        return nullptr;
    texture->SetName(name);
    texture->SetFilterMode(0);
    if (!texture->IsCreated())
        texture->Create();
    return texture;
}

RenderSurfaceBase* DeferredTargetDepth(RenderTexture* target)
{
    return target != nullptr ? target->GetDepthSurface() : ActiveGraphicsDevice()->GetBackBufferDepthSurface();
}

RenderTexture* CombineDepthNormals(CameraRenderLoop& context)
{
    Material* material = GetHiddenMaterial(gCombineMaterial, "Hidden/Internal-CombineDepthNormals");
    if (material == nullptr)
        return nullptr;
    RenderTexture* texture = GetCameraSizedTexture("Camera DepthNormals", 0, kRTFormatARGB32);
    if (texture == nullptr)
        return nullptr;
    RenderTexture::SetActive(texture);
    ActiveGraphicsDevice()->Clear(kGfxClearColor, ColorRGBAf(0.5f, 0.5f, 1.0f, 1.0f), 1.0f, 0);
    // The blit draws with an identity view; the normals turn by the camera's.
    GetGlobalShaderState().properties->SetMatrix(PropertyNameToIndex("_CameraWorldToView"),
                                                 context.worldToCamera.GetPtr());
    ImageFilters::BlitMaterial(nullptr, texture, material, 0, true);
    context.SetBuiltinTexture(kBuiltinDepthNormals, texture);
    GetGlobalShaderState().properties->SetTexture(PropertyNameToIndex("_CameraDepthNormalsTexture"),
                                                  GetTexEnvTextureForTexture(texture));
    return texture;
}
const Veltrace::SubShader* ResolveDeferredPathSubShader(RenderObjectEntry& entry, int pathBit)
{
    const Veltrace::ParsedShader* parsed = entry.shader != nullptr ? entry.shader->GetParsedForm() : nullptr;
    if (parsed == nullptr)
        return nullptr;
    int index = entry.GetSubShaderIndex();
    if (index < 0)
    {
        index = parsed->pathSubShaders[pathBit];
        if (index < 0)
            return nullptr;
        entry.SetSubShaderIndex(index);
    }
    return size_t(index) < parsed->subShaders.size() ? parsed->subShaders[size_t(index)] : nullptr;
}

void RenderDeferredBasePass(CameraRenderLoop& context, dynamic_array<RenderObjectEntry>& objects,
                            dynamic_array<RenderObjectEntry>& fallback, const LightLayerStencilTable& table,
                            const DeferredBasePass& pass)
{
    GfxDevice& device = *ActiveGraphicsDevice();
    GlobalShaderState& passContext = GetGlobalShaderState();
    GfxStencilState stencil;
    stencil.stencilEnable = 1;
    stencil.readMask = 0xff;
    stencil.writeMask = 0xff & ~kPrePassStencilVolumeScratch;
    stencil.stencilFuncFront = stencil.stencilFuncBack = kCompareAlways;
    stencil.stencilPassOpFront = stencil.stencilPassOpBack = kStencilReplace;
    DeviceStencilState* stencilState = device.CreateStencilState(stencil);

    RenderObjectBatcher batcher(&context);
    LightmapTracker lightmapTracker;
    SHTracker shTracker;
    ReflectionProbeTracker probeTracker;
    ReflectionProbeData defaultProbes;
    if (pass.setLightmaps)
    {
        SetLightmapDecodeValues(device);
        shTracker.Init(batcher, &context);
        probeTracker.Init(batcher, &context);
        lightmapTracker.Init(batcher, &context);
        GetDefaultReflectionProbeData(defaultProbes, GetReflectionProbesPtr());
    }
    fallback.reserve(objects.size() / 16);
    if (pass.resolved != nullptr)
    {
        pass.resolved->resize_uninitialized(objects.size());
        std::fill(pass.resolved->begin(), pass.resolved->end(), nullptr);
    }

    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    PassStateKey previousKey;
    bool hasKey = false;
    int lastPass = -1, lastRef = -1;
    const ChannelAssigns* binding = nullptr;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        RenderObjectEntry& entry = objects[i];
        if (entry.node == nullptr || entry.node->renderer == nullptr || entry.material == nullptr)
            continue;
        BaseRenderer& renderer = *entry.node->renderer;
        const bool withinShadows = pass.shadows == nullptr || pass.shadows->shadowDistance < 0.0f ||
                                   IsWithinDeferredShadowDistance(context, entry, pass.shadows->shadowDistance);
        const bool receives = pass.shadows != nullptr && pass.shadows->shadowDistance >= 0.0f && withinShadows &&
                              renderer.GetReceiveShadows();
        const Veltrace::SubShader* subShader = ResolveDeferredPathSubShader(entry, pass.pathBit);
        if (pass.resolved != nullptr)
            (*pass.resolved)[i] = subShader;
        if (subShader == nullptr)
        {
            if (receives)
            {
                GrowShadowReceiverBounds(pass.shadows->receiverBounds, entry.node->transformInfo.worldAABB);
                pass.shadows->fallbackReceivesShadows = true;
            }
            fallback.push_back(entry);
            continue;
        }
        PassStateKey key;
        FillPassStateKey(key, entry);
        const bool keyChanged = !hasKey || PassStateKeyDiffers(key, previousKey);
        if (keyChanged)
        {
            batcher.Flush();
            previousKey = key;
            hasKey = true;
            SetLODFade(device, passContext, entry.node->lodFade);
        }
        if (pass.setLightmaps)
        {
            lightmapTracker.Apply(renderer, entry.staticBatchKey != 0);
            const AABB& bounds = entry.node->transformInfo.worldAABB;
            float sh[kSHCoefficientCount];
            GetRendererLightProbeSH(renderer, bounds.m_Center, sh);
            if (std::memcmp(sh, shTracker.GetCurrent(), sizeof(sh)) != 0)
                shTracker.Apply(sh);
            ReflectionProbeData probes;
            GetRendererReflectionProbes(renderer, bounds, defaultProbes, probes);
            if (probes != probeTracker.GetCurrent())
                probeTracker.Apply(probes);
        }
        const bool probeLit =
            lightmaps != nullptr && RendererUsesLightProbes(renderer, lightmaps->HasLightProbeCells(), lightmaps->HasLightProbes());
        for (size_t p = 0; p < subShader->passes.size(); ++p)
        {
            if (subShader->passes[p]->state.lightMode != pass.lightMode)
                continue;
            const int ref =
                GetPrePassBaseStencilRef(entry.IsLightmapped() || probeLit, withinShadows, renderer.GetLayer(), table);
            if (keyChanged || int(p) != lastPass || ref != lastRef)
            {
                batcher.Flush();
                if (pass.setLightmaps)
                    SetObjectLightmaps(passContext, entry.lightmapIndices);
                binding = entry.material->SetPassWithShader(int(p), entry.shader, passContext, entry.GetSubShaderIndex());
                device.SetStencilState(stencilState, ref);
                lastPass = int(p);
                lastRef = ref;
            }
            if (receives)
                GrowShadowReceiverBounds(pass.shadows->receiverBounds, entry.node->transformInfo.worldAABB);
            if (binding != nullptr)
                batcher.Add(renderer, *entry.node, entry.subsetIndex, *binding);
        }
    }
    batcher.Flush();
}

void SetupDeferredShadowFade(CameraRenderLoop& context, DeferredShadowState& shadows)
{
    shadows.shadowDistance = context.shadowCullData != nullptr ? context.shadowCullData->shadowDistance : -1.0f;
    if (context.camera == nullptr)
        return;
    Vector4f center;
    float shadowDistance = 0.0f, fadeDistance = 0.0f;
    GetShadowFadeCenterAndType(*context.camera, center, shadowDistance, fadeDistance);
    Vector4f fade;
    CalculateLightShadowFade(*context.camera, 1.0f, shadowDistance, fadeDistance, fade);
    BuiltinShaderParamValues& builtins = GetBuiltinShaderValues();
    builtins.SetVectorParam(kShadowVecFadeCenterAndType, center);
    builtins.SetVectorParam(kShadowVecLightmapFade, fade);
    const float data[4] = {fade.x, fade.y, fade.z, fade.w};
    std::copy(data, data + 4, shadows.shadowData);
}

bool IsWithinDeferredShadowDistance(const CameraRenderLoop& context, const RenderObjectEntry& entry,
                                    float shadowDistance)
{
    if (entry.viewDepth <= shadowDistance)
        return true;
    if (entry.node == nullptr)
        return false;
    // The bounds' half-extent along the camera's view axis (the third row).
    const float* m = context.worldToCamera.GetPtr();
    const Vector3f& e = entry.node->transformInfo.worldAABB.m_Extent;
    const float half = std::fabs(m[2]) * e.x + std::fabs(m[6]) * e.y + std::fabs(m[10]) * e.z;
    return entry.viewDepth - half <= shadowDistance;
}

void RenderForwardObjectsDepth(CameraRenderLoop& context, const dynamic_array<RenderObjectEntry>& fallback,
                               const CulledLightList& activeLights, RenderTexture* colorTexture,
                               RenderSurfaceBase* depthSurface)
{
    if (fallback.empty() || context.camera == nullptr || colorTexture == nullptr || !GetGraphicsCaps().hasDepthTextures)
        return;
    const bool depthTexture = (context.camera->GetDepthTextureMode() & 1u) != 0;
    const CulledLight* main = activeLights.hasMainLight && !activeLights.lights.empty() ? &activeLights.lights[0] : nullptr;
    const bool shadowedSun = main != nullptr && main->light != nullptr &&
                             main->light->GetType() == kLightKindDirectional && main->shadowedEntry != nullptr;
    if (!depthTexture && !shadowedSun)
        return;
    dynamic_array<RenderObjectEntry> drawn(kMemTempAlloc);
    drawn.reserve(fallback.size());
    for (const RenderObjectEntry& entry : fallback)
    {
        const Veltrace::ParsedShader* parsed = entry.shader != nullptr ? entry.shader->GetParsedForm() : nullptr;
        const bool receives = entry.node != nullptr && entry.node->renderer != nullptr &&
                              entry.node->renderer->GetReceiveShadows();
        if (depthTexture || (receives && parsed != nullptr && !parsed->subShaders.empty()))
            drawn.push_back(entry);
    }
    if (drawn.empty())
        return;
    RenderSurfaceBase* color = colorTexture->GetColorSurface();
    RenderTexture::SetActiveSurfaces(1, &color, depthSurface, colorTexture);
    RenderQueueDepthPass(drawn, nullptr, -1, false, GetGlobalShaderState());
}

int CompareDeferredObjectKeys(const RenderObjectEntry& a, const RenderObjectEntry& b)
{
    if (a.sortingKey != b.sortingKey)
        return a.sortingKey < b.sortingKey ? -1 : 1;
    if (a.queueIndex != b.queueIndex)
        return a.queueIndex < b.queueIndex ? -1 : 1;
    uint32_t da = 0, db = 0;
    std::memcpy(&da, &a.distance, sizeof(da));
    std::memcpy(&db, &b.distance, sizeof(db));
    if ((da >> 24) != (db >> 24))
        return (da >> 24) < (db >> 24) ? -1 : 1;
    if (a.lightmapIndices != b.lightmapIndices)
        return a.lightmapIndices < b.lightmapIndices ? -1 : 1;
    if (a.staticBatchKey != b.staticBatchKey)
        return int32_t(a.staticBatchKey) > int32_t(b.staticBatchKey) ? -1 : 1;
    if (a.material != b.material)
    {
        const InstanceID ia = a.material != nullptr ? a.material->GetInstanceID() : InstanceID();
        const InstanceID ib = b.material != nullptr ? b.material->GetInstanceID() : InstanceID();
        if (ia != ib)
            return ia < ib ? -1 : 1;
    }
    return 0;
}

void GetLightExcludedLayers(const LightManager* lights, LightLayerStencilTable& table)
{
    for (int32_t& bit : table.stencilBitPerLayer)
        bit = -1;
    table.excludedCount = 0;
    table.excludedLayers = 0;
    uint32_t common = 0xFFFFFFFFu;
    bool any = false;
    if (lights != nullptr)
        for (Light* light : *lights)
            if (light != nullptr && light->GetCullingMask() != 0)
            {
                common &= light->GetCullingMask();
                any = true;
            }
    if (!any)
        return;
    table.excludedLayers = ~common;
    for (int layer = 0; layer < 32; ++layer)
    {
        if ((table.excludedLayers & (1u << layer)) == 0)
            continue;
        if (table.excludedCount < 4)
            table.stencilBitPerLayer[layer] = 3 - table.excludedCount;
        ++table.excludedCount;
    }
}

int GetPrePassBaseStencilRef(bool lightmappedOrProbeLit, bool withinShadowDistance, int layer,
                             const LightLayerStencilTable& table)
{
    int ref = lightmappedOrProbeLit ? kPrePassStencilDrawn : kPrePassStencilDrawn | kPrePassStencilNotLightmapped;
    if (!withinShadowDistance)
        ref |= kPrePassStencilBeyondShadows;
    if (layer >= 0 && layer < 32 && table.stencilBitPerLayer[layer] >= 0)
        ref |= 1 << table.stencilBitPerLayer[layer];
    return ref;
}

bool CompareLightPrePassObjects(const RenderObjectEntry& a, const RenderObjectEntry& b)
{
    if (const int keys = CompareDeferredObjectKeys(a, b))
        return keys < 0;
    if (a.distance == b.distance)
        return a.distanceSortingOrder > b.distanceSortingOrder;
    return a.distance > b.distance;
}

void RenderLightPrePass(CameraRenderLoop& context, dynamic_array<RenderObjectEntry>& objects,
                        dynamic_array<RenderObjectEntry>& fallbackObjects, RenderTexture*& depthTexture,
                        RenderTexture*& depthNormalsTexture, const CulledLightList& activeLights, bool& depthPass)
{
    depthTexture = nullptr;
    depthNormalsTexture = nullptr;
    depthPass = false;
    fallbackObjects.clear();
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr || context.camera == nullptr)
        return;
    std::sort(objects.begin(), objects.end(), CompareLightPrePassObjects);
    Camera& camera = *context.camera;
    RenderTexture* target = camera.GetCurrentTargetTexture();
    if (target != nullptr && !target->IsCreated())
        target->Create();
    SetupSceneAmbient();
    LightLayerStencilTable table;
    GetLightExcludedLayers(GetLightManagerPtr(), table);

    DeferredShadowState shadows;
    SetupDeferredShadowFade(context, shadows);

    Veltrace::SetShaderStencilStatesAllowed(false);
    PrePassPasses resolved;
    RenderTexture* normals = nullptr;
    RenderBasePass(context, objects, fallbackObjects, target, table, normals, resolved, shadows);
    depthTexture = normals;
    if (normals != nullptr)
        RenderForwardObjectsDepth(context, fallbackObjects, activeLights, normals, DeferredTargetDepth(target));
    RenderTexture* lightBuffer = nullptr;
    RenderDeferredLights(context, activeLights, target, normals, lightBuffer, table, shadows);
    Veltrace::SetShaderStencilStatesAllowed(true);
    GfxStencilState disabled;
    device->SetStencilState(device->CreateStencilState(disabled), 0);

    RenderFinalPass(context, objects, target, lightBuffer, camera.GetUsingHDR(), resolved);
    if (camera.GetDepthTextureMode() & 2u)
    {
        depthNormalsTexture = CombineDepthNormals(context);
        RenderTexture::SetActive(target, 0, -1);
    }
    device->SetViewMatrix(context.worldToCamera);
    device->SetOddNegativeScale(false);
}
