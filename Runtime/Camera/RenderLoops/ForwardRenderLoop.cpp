#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/ForwardPassState.h"
#include "Runtime/Camera/RenderLoops/RenderObjectBatcher.h"
#include "Runtime/Camera/RenderLoops/RenderQueueCallbacks.h"
#include "Runtime/Camera/RenderLoops/ShaderStateTrackers.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Camera/ShadowReceivers.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/Light.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/GI/RenderLoopSceneSettings.h"
#include "Runtime/GI/ForwardLightSet.h"
#include "Runtime/GI/ForwardLightSetup.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/GI/ReflectionProbeData.h"
#include "Runtime/GI/ReflectionProbes.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
enum
{
    kForwardPathBit = 2, // path subshader of the forward passes
    kVertexLitPathBit = 0,
    kVertexLitLightmappedPathBit = 1,
    kOptionSoftVegetation = 1 << 0,
    kCameraEventBeforeForwardOpaque = 10,
    kCameraEventAfterForwardOpaque = 11,
    kCameraEventBeforeForwardAlpha = 16,
    kCameraEventAfterForwardAlpha = 17,
};

// One call's working record: the per-object light blocks, the pass list and the shadow
// receivers.
struct ForwardRenderLoop
{
    explicit ForwardRenderLoop(CameraRenderLoop& loopContext, dynamic_array<RenderObjectEntry>& entries)
        : context(&loopContext), objects(&entries), lightBlockOffsets(kMemTempAlloc), lightBlocks(kMemTempAlloc),
          passes(kMemTempAlloc), otherShadows(kMemTempAlloc)
    {
    }

    void RenderPasses(bool disableDynamicBatching, bool firstCall, bool opaque);
    void GatherShadowReceivers(const VisibleNode& node, const ObjectLightSelection& block,
                               const Veltrace::SubShader& subShader);
    bool ReceivesShadows(const VisibleNode& node) const;
    // The light's record with a shadow map, or null.
    const ShadowReceiverRecord* FindShadowRecord(const CulledLight* light) const;
    void RenderShadowMaps(GlobalShaderState& passContext);
    void ReleaseShadowMaps();

    CameraRenderLoop* context;
    dynamic_array<RenderObjectEntry>* objects;
    dynamic_array<int32_t> lightBlockOffsets;
    dynamic_array<uint8_t> lightBlocks;
    dynamic_array<ForwardPassEntry> passes;
    ShadowReceiverRecord mainShadow;
    dynamic_array<ShadowReceiverRecord> otherShadows;
    float shadowFade[2] = {0.0f, 0.0f};
    bool shadowGathering = false;
};

const float kZeroSH[kSHCoefficientCount] = {};

// The subshader the forward loop draws an entry with, written back into it; -1 when the
// shader has none. Sets the vertex-lit fallback flag when that is what it found.
int ResolveSubShader(RenderObjectEntry& entry, uint8_t& flags)
{
    int index = entry.GetSubShaderIndex();
    if (index < 0)
    {
        const Veltrace::ParsedShader* parsed = entry.shader != nullptr ? entry.shader->GetParsedForm() : nullptr;
        if (parsed == nullptr)
            return -1;
        index = parsed->pathSubShaders[kForwardPathBit];
        if (index < 0)
        {
            const bool lightmapped = (flags & kForwardLightSetLightmapped) != 0;
            index = parsed->pathSubShaders[lightmapped ? kVertexLitLightmappedPathBit : kVertexLitPathBit];
            if (index >= 0)
                flags |= kForwardLightSetVertexLitFallback;
        }
        if (index < 0)
            return -1;
        entry.SetSubShaderIndex(index);
    }
    return index;
}

const Veltrace::SubShader* GetSubShader(const Shader* shader, int index)
{
    const Veltrace::ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    if (parsed == nullptr || index < 0 || size_t(index) >= parsed->subShaders.size())
        return nullptr;
    return parsed->subShaders[size_t(index)];
}

uint32_t RequiredOptions(const Veltrace::Pass& pass)
{
    return pass.requiresSoftVegetation ? uint32_t(kOptionSoftVegetation) : 0u;
}
} // namespace

void RenderForwardObjects(CameraRenderLoop& context, dynamic_array<RenderObjectEntry>& objects, bool opaque,
                          bool disableDynamicBatching, const CulledLightList& activeLights, bool firstCall)
{
    ForwardRenderLoop loop(context, objects);

    ForwardLightSetRequest request;
    const QualitySettings* quality = GetQualitySettingsPtr();
    request.pixelLightCount = quality != nullptr ? quality->GetCurrent().pixelLightCount : 0;
    request.ambientSH = GetSceneAmbientSH();

    // Transparent objects receive no shadows.
    loop.shadowGathering = opaque && context.camera != nullptr && context.camera->CanUseScreenSpaceShadows();
    // No device here reports RGBM lightmap support.
    const bool rgbmLightmaps = false;
    const uint32_t optionMask =
        quality != nullptr && quality->GetCurrentSoftVegetation() != 0 ? uint32_t(kOptionSoftVegetation) : 0u;

    CameraCullingResults* results = context.cullResults;
    if (results != nullptr)
    {
        SyncFence(results->cullingJobs);
        SyncFence(results->perObjectLightFence);
    }

    const size_t objectCount = objects.size();
    loop.lightBlockOffsets.resize_uninitialized(objectCount);
    loop.lightBlocks.reserve(objectCount * sizeof(ObjectLightSelection));
    loop.passes.reserve(objectCount);
    for (size_t i = 0; i < objectCount; ++i)
    {
        RenderObjectEntry& entry = objects[i];
        uint8_t flags = entry.IsLightmapped() ? uint8_t(kForwardLightSetLightmapped) : uint8_t(0);
        loop.lightBlockOffsets[i] = int32_t(loop.lightBlocks.size());
        const int subShaderIndex = ResolveSubShader(entry, flags);
        const Veltrace::SubShader* subShader = GetSubShader(entry.shader, subShaderIndex);
        if (subShader == nullptr || entry.node == nullptr || entry.node->renderer == nullptr)
            continue;
        if ((flags & kForwardLightSetVertexLitFallback) == 0 && !subShader->lit)
            flags |= kForwardLightSetNoPerPixelLighting;

        // The node's light pairs, when the results carry per-node lists.
        const PerObjectLight* nodeLights = nullptr;
        int nodeLightCount = 0;
        if (results != nullptr && !results->perObjectLightOffsets.empty())
        {
            const size_t nodeIndex = size_t(entry.node - results->visibleNodes.data());
            if (nodeIndex + 1 < results->perObjectLightOffsets.size())
            {
                const int32_t first = results->perObjectLightOffsets[nodeIndex];
                nodeLights = results->perObjectLights.data() + first;
                nodeLightCount = results->perObjectLightOffsets[nodeIndex + 1] - first;
            }
        }
        request.flags = flags;
        // Objects lit by light probes take the probes' harmonics instead of the ambient term.
        float probeSH[27];
        request.probeSH =
            InterpolateRendererLightProbe(*entry.node->renderer, entry.node->transformInfo.worldAABB.m_Center, probeSH)
                ? probeSH
                : nullptr;
        ComputeForwardLightsForRenderer(loop.lightBlocks, nodeLights, nodeLightCount, activeLights, *entry.node,
                                        request);
        const ObjectLightSelection& block = GetForwardLightBlock(loop.lightBlocks, loop.lightBlockOffsets[i]);
        if (loop.ReceivesShadows(*entry.node))
            loop.GatherShadowReceivers(*entry.node, block, *subShader);

        const bool lightmapped = (flags & kForwardLightSetLightmapped) != 0;
        const bool fallback = (flags & kForwardLightSetVertexLitFallback) != 0;
        const bool extraLights = block.addLightCount > 0;
        const int passCount = std::min(int(subShader->passes.size()), subShader->usablePassCount);
        int accepted = 0;
        for (int p = 0; p < passCount && accepted < 2; ++p)
        {
            const Veltrace::Pass& pass = *subShader->passes[size_t(p)];
            if (ShouldRenderForwardPass(optionMask, RequiredOptions(pass), pass.state.lightMode, lightmapped,
                                        rgbmLightmaps, fallback, extraLights))
                ++accepted;
        }
        const uint32_t multiBit = accepted >= 2 ? uint32_t(kForwardPassMultiBit) : 0u;
        bool first = true;
        for (int p = 0; p < passCount; ++p)
        {
            const Veltrace::Pass& pass = *subShader->passes[size_t(p)];
            const int mode = pass.state.lightMode;
            if (!ShouldRenderForwardPass(optionMask, RequiredOptions(pass), mode, lightmapped, rgbmLightmaps,
                                         fallback, extraLights))
                continue;
            ForwardPassEntry passEntry;
            passEntry.objectIndex = int32_t(i);
            passEntry.passWord = (uint32_t(p) & 0xFFu) | ((uint32_t(mode) & 0xFFu) << 8) | multiBit |
                                 (first ? uint32_t(kForwardPassFirstBit) : 0u);
            first = false;
            loop.passes.push_back(passEntry);
        }
    }

    const RenderObjectEntry* entries = objects.data();
    if (opaque)
        std::sort(loop.passes.begin(), loop.passes.end(),
                  [entries](const ForwardPassEntry& a, const ForwardPassEntry& b) {
                      return CompareForwardOpaquePasses(entries, a, b);
                  });
    else
        std::sort(loop.passes.begin(), loop.passes.end(),
                  [entries](const ForwardPassEntry& a, const ForwardPassEntry& b) {
                      return CompareForwardTransparentPasses(entries, a, b);
                  });

    loop.RenderPasses(disableDynamicBatching, firstCall, opaque);
}

bool ForwardRenderLoop::ReceivesShadows(const VisibleNode& node) const
{
    return shadowGathering && context->shadowCullData != nullptr && node.renderer->GetReceiveShadows() &&
           IsShadowReceiverInVolume(*context->shadowCullData, node.transformInfo.worldAABB);
}

void ForwardRenderLoop::GatherShadowReceivers(const VisibleNode& node, const ObjectLightSelection& block,
                                              const Veltrace::SubShader& subShader)
{
    const AABB& bounds = node.transformInfo.worldAABB;
    const QualitySettings* quality = GetQualitySettingsPtr();
    const float shadowDistance = quality != nullptr ? quality->GetShadowDistance() : 0.0f;
    const CulledLight* main = block.mainLight;
    if (main != nullptr && main->shadowedEntry != nullptr)
    {
        if (mainShadow.light == nullptr)
        {
            mainShadow.light = main;
            const float empty[6] = {INFINITY, INFINITY, INFINITY, -INFINITY, -INFINITY, -INFINITY};
            std::copy(empty, empty + 6, mainShadow.receiverBounds);
        }
        if (main == mainShadow.light)
            GrowShadowReceiverBounds(mainShadow, bounds);
        else
            AddShadowReceiverBounds(bounds, *main, context->worldToCamera, shadowDistance, otherShadows);
    }
    // Extra lights' shadows reach only subshaders whose additive passes read them.
    if (!subShader.forwardAddShadows)
        return;
    for (int l = 0; l < block.addLightCount; ++l)
    {
        const CulledLight* light = block.GetLights()[l];
        if (light->shadowedEntry != nullptr && light->shadowFlag != 0 && light != mainShadow.light)
            AddShadowReceiverBounds(bounds, *light, context->worldToCamera, shadowDistance, otherShadows);
    }
}

const ShadowReceiverRecord* ForwardRenderLoop::FindShadowRecord(const CulledLight* light) const
{
    if (light == nullptr || light->shadowedEntry == nullptr)
        return nullptr;
    if (light == mainShadow.light)
        return mainShadow.shadowMap != nullptr ? &mainShadow : nullptr;
    for (const ShadowReceiverRecord& record : otherShadows)
        if (record.light == light && record.shadowMap != nullptr)
            return &record;
    return nullptr;
}

void ForwardRenderLoop::RenderShadowMaps(GlobalShaderState& passContext)
{
    bool processed = false;
    if (mainShadow.light != nullptr)
    {
        PrepareLightShadowMap(*context, *mainShadow.light, mainShadow);
        processed = true;
    }
    for (ShadowReceiverRecord& record : otherShadows)
    {
        PrepareLightShadowMap(*context, *record.light, record);
        processed = true;
    }
    if (processed)
        ClearShadowKeywords(passContext);
}

void ForwardRenderLoop::ReleaseShadowMaps()
{
    // Maps no camera cache keeps belong to this call.
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    auto release = [pool](ShadowReceiverRecord& record) {
        if (record.shadowMap != nullptr && record.releaseAfterUse != 0 && pool != nullptr)
            pool->ReleaseTempBuffer(record.shadowMap);
        record.shadowMap = nullptr;
        record.releaseAfterUse = 0;
    };
    release(mainShadow);
    for (ShadowReceiverRecord& record : otherShadows)
        release(record);
}

void ForwardRenderLoop::RenderPasses(bool disableDynamicBatching, bool firstCall, bool opaque)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    GlobalShaderState& passContext = GetGlobalShaderState();
    Camera* camera = context->camera;
    RenderShadowMaps(passContext);
    // Objects that receive no shadows read the unshadowed variants.
    ClearShadowKeywords(passContext);

    const bool scissorEnabled = device->IsScissorEnabled();
    const RectInt scissorRect = device->GetScissorRect();
    // Light scissors are placed in the camera's own rectangle, not in the flipped device viewport.
    const RectInt cameraPixelRect = RoundRectToPixels(context->cameraRect);
    device->SetViewMatrix(context->worldToCamera);

    RenderObjectBatcher batcher(this);
    SHTracker shTracker;
    ReflectionProbeTracker probeTracker;
    LightmapTracker lightmapTracker;
    shTracker.Init(batcher, this);
    probeTracker.Init(batcher, this);
    lightmapTracker.Init(batcher, this);
    SetupSceneAmbient();
    SetLightmapDecodeValues(*device);

    if (firstCall && camera != nullptr)
        camera->Clear();
    if (camera != nullptr)
        camera->GetCommandBuffers().ExecuteEvent(opaque ? int(kCameraEventBeforeForwardOpaque) : int(kCameraEventBeforeForwardAlpha),
                                                 passContext);

    RenderQueueCallbacks callbacks(*context, passContext);
    int lastQueue = context->queueFirst;
    float lastSH[kSHCoefficientCount];
    std::memcpy(lastSH, kZeroSH, sizeof(lastSH));
    ReflectionProbeData defaultProbes;
    GetDefaultReflectionProbeData(defaultProbes, GetReflectionProbesPtr());

    ForwardPassState previous;
    const ChannelAssigns* binding = nullptr;
    for (const ForwardPassEntry& passEntry : passes)
    {
        const int passIndex = passEntry.GetPassIndex();
        const int mode = passEntry.GetLightMode();
        const RenderObjectEntry& object = (*objects)[size_t(passEntry.objectIndex)];
        BaseRenderer& renderer = *object.node->renderer;
        const ObjectLightSelection& block = GetForwardLightBlock(lightBlocks, lightBlockOffsets[size_t(passEntry.objectIndex)]);

        if (object.queueIndex > lastQueue)
        {
            batcher.Flush();
            callbacks.InvokeUpTo(object.queueIndex);
            lastQueue = object.queueIndex;
        }

        ForwardPassState current;
        FillPassStateKey(current.key, object);
        current.lightMode = mode;
        current.passIndex = passIndex;
        current.lightBlock = &block;
        current.receivesShadows = ReceivesShadows(*object.node);

        bool setPass = false;
        if (mode == Veltrace::kLightModeForwardAdd || !IsSameForwardPassState(current, previous))
        {
            batcher.Flush();
            previous = current;
            SetLODFade(*device, passContext, object.node->lodFade);
            setPass = true;
        }
        else
        {
            const bool separate = object.staticBatchKey == 0 && (disableDynamicBatching || passEntry.IsMultiPass());
            if (separate || (object.shader != nullptr && object.shader->IsBatchingDisabled(object.node->lodFade)))
                batcher.Flush();
        }

        lightmapTracker.Apply(renderer, object.staticBatchKey != 0);
        const float* sh = mode == Veltrace::kLightModeForwardBase ? block.sh : kZeroSH;
        if (std::memcmp(sh, lastSH, sizeof(lastSH)) != 0)
        {
            std::memcpy(lastSH, sh, sizeof(lastSH));
            shTracker.Apply(sh);
        }
        ReflectionProbeData probes;
        GetRendererReflectionProbes(renderer, object.node->transformInfo.worldAABB, defaultProbes, probes);
        if (probes != probeTracker.GetCurrent())
            probeTracker.Apply(probes);

        if (mode == Veltrace::kLightModeForwardAdd)
        {
            // One draw per additional per-pixel light, each with its light's variant and values.
            const int addCount = block.addLightCount;
            for (int l = 0; l < addCount; ++l)
            {
                const CulledLight& light = *block.GetLights()[l];
                const float fade = l == addCount - 1 ? block.lastAddLightFade : 1.0f;
                device->SetWorldMatrix(Matrix4x4f::identity);
                device->DisableLights(0);
                SetObjectLightmaps(passContext, object.lightmapIndices);
                SetupForwardAddLight(passContext, *light.light, fade);
                const bool local = light.type != kLightKindDirectional;
                if (local)
                    SetLightScissorRect(*device, light.screenRect, cameraPixelRect);
                const ShadowReceiverRecord* shadow = current.receivesShadows ? FindShadowRecord(&light) : nullptr;
                if (shadow != nullptr)
                    SetupShadowReceiver(*context, *shadow, passContext);
                const ChannelAssigns* addBinding =
                    object.material->SetPassWithShader(passIndex, object.shader, passContext, object.GetSubShaderIndex());
                if (addBinding != nullptr)
                {
                    batcher.Add(renderer, *object.node, object.subsetIndex, *addBinding);
                    batcher.Flush();
                }
                if (shadow != nullptr)
                    ClearShadowKeywords(passContext);
                if (local)
                    RestoreScissorState(*device, scissorEnabled, scissorRect);
            }
            continue;
        }
        if (setPass)
        {
            switch (mode)
            {
            case Veltrace::kLightModeVertex:
            case Veltrace::kLightModeVertexLM:
            case Veltrace::kLightModeVertexLMRGBM:
                device->SetWorldMatrix(Matrix4x4f::identity);
                SetObjectLightmaps(passContext, object.lightmapIndices);
                SetupVertexLights(*device, block.vertexLightCount, block.GetLights() + block.addLightCount);
                break;
            case Veltrace::kLightModeForwardBase:
                device->SetWorldMatrix(Matrix4x4f::identity);
                SetupForwardBaseLights(*device, passContext, block);
                SetObjectLightmaps(passContext, object.lightmapIndices);
                if (current.receivesShadows)
                    if (const ShadowReceiverRecord* shadow = FindShadowRecord(block.mainLight))
                        SetupShadowReceiver(*context, *shadow, passContext);
                break;
            default:
                device->DisableLights(0);
                SetObjectLightmaps(passContext, object.lightmapIndices);
                break;
            }
            binding = object.material->SetPassWithShader(passIndex, object.shader, passContext,
                                                         object.GetSubShaderIndex());
        }
        if (binding != nullptr)
            batcher.Add(renderer, *object.node, object.subsetIndex, *binding);
        if (mode == Veltrace::kLightModeForwardBase)
            ClearShadowKeywords(passContext);
    }

    batcher.Flush();
    ClearShadowKeywords(passContext);
    RestoreScissorState(*device, scissorEnabled, scissorRect);
    callbacks.InvokeRemaining();
    device->SetViewMatrix(context->worldToCamera);
    if (camera != nullptr)
        camera->GetCommandBuffers().ExecuteEvent(opaque ? int(kCameraEventAfterForwardOpaque) : int(kCameraEventAfterForwardAlpha),
                                                 passContext);
    ReleaseShadowMaps();
}
