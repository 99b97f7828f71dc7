#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderObjectBatcher.h"
#include "Runtime/Camera/RenderLoops/RenderQueueCallbacks.h"
#include "Runtime/Camera/RenderLoops/ShaderStateTrackers.h"
#include "Runtime/Camera/RenderLoops/VertexLitPassState.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/ForwardLightSet.h"
#include "Runtime/GI/ForwardLightSetup.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/GI/RenderLoopSceneSettings.h"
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
    kVertexLitPathBit = 0,
    kVertexLitLightmappedPathBit = 1,
    kOptionSoftVegetation = 1 << 0,
    kCameraEventBeforeForwardOpaque = 10,
    kCameraEventAfterForwardOpaque = 11,
    kCameraEventBeforeForwardAlpha = 16,
    kCameraEventAfterForwardAlpha = 17,
};

// One call's working record.
struct VertexLitRenderLoop
{
    VertexLitRenderLoop(CameraRenderLoop& loopContext, dynamic_array<RenderObjectEntry>& entries)
        : context(&loopContext), objects(&entries), lightBlockOffsets(kMemTempAlloc), lightBlocks(kMemTempAlloc),
          passes(kMemTempAlloc)
    {
    }
    void RenderPasses(bool firstCall, bool opaque);
    VertexLightBlock GetLights(int objectIndex) const
    {
        // The block's count takes a pointer's width so the pointers after it stay aligned.
        VertexLightBlock block;
        const uint8_t* bytes = lightBlocks.data() + lightBlockOffsets[size_t(objectIndex)];
        uint64_t count = 0;
        std::memcpy(&count, bytes, sizeof(count));
        block.count = int(count);
        block.lights = reinterpret_cast<const CulledLight* const*>(bytes + sizeof(uint64_t));
        return block;
    }

    CameraRenderLoop* context;
    dynamic_array<RenderObjectEntry>* objects;
    dynamic_array<int32_t> lightBlockOffsets;
    dynamic_array<uint8_t> lightBlocks;
    dynamic_array<VertexLitPassEntry> passes;
};

// A lightmap texture in the renderer's slot; indices beyond the slots read the empty default.
bool HasLightmapTexture(const LightmapSettings* settings, uint32_t lightmapIndices)
{
    const uint32_t index = lightmapIndices & 0xFFFFu;
    if (settings == nullptr || index >= kNotLightmappedIndex)
        return false;
    const dynamic_array<LightmapData>& slots = settings->GetLightmaps();
    return index < slots.size() && !slots[index].m_Lightmap.IsNull();
}

// The entry's vertex-lit subshader, written back into it; null when the shader has none.
const Veltrace::SubShader* ResolveVertexLitSubShader(RenderObjectEntry& entry, bool lightmapped)
{
    const Veltrace::ParsedShader* parsed = entry.shader != nullptr ? entry.shader->GetParsedForm() : nullptr;
    if (parsed == nullptr)
        return nullptr;
    int index = entry.GetSubShaderIndex();
    if (index < 0)
    {
        index = parsed->pathSubShaders[lightmapped ? kVertexLitLightmappedPathBit : kVertexLitPathBit];
        if (index < 0)
            return nullptr;
        entry.SetSubShaderIndex(index);
    }
    if (size_t(index) >= parsed->subShaders.size())
        return nullptr;
    return parsed->subShaders[size_t(index)];
}
} // namespace

void RenderVertexLitObjects(CameraRenderLoop& context, dynamic_array<RenderObjectEntry>& objects, bool opaque,
                            const CulledLightList& activeLights, bool firstCall)
{
    VertexLitRenderLoop loop(context, objects);
    const size_t objectCount = objects.size();
    loop.lightBlockOffsets.resize_uninitialized(objectCount);
    loop.lightBlocks.reserve(objectCount * 16);
    loop.passes.reserve(objectCount);

    const QualitySettings* quality = GetQualitySettingsPtr();
    const uint32_t optionMask =
        quality != nullptr && quality->GetCurrentSoftVegetation() != 0 ? uint32_t(kOptionSoftVegetation) : 0u;
    // No device here reports RGBM lightmap support.
    const bool rgbmLightmaps = false;

    CameraCullingResults* results = context.cullResults;
    if (results != nullptr)
    {
        SyncFence(results->cullingJobs);
        SyncFence(results->perObjectLightFence);
    }

    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    dynamic_array<int32_t> lightIndices(kMemTempAlloc);
    for (size_t i = 0; i < objectCount; ++i)
    {
        RenderObjectEntry& entry = objects[i];
        loop.lightBlockOffsets[i] = int32_t(loop.lightBlocks.size());
        const bool lightmapped = HasLightmapTexture(lightmaps, entry.lightmapIndices);
        const Veltrace::SubShader* subShader = ResolveVertexLitSubShader(entry, lightmapped);
        if (subShader == nullptr || entry.node == nullptr || entry.node->renderer == nullptr)
        {
            GetVertexLitLights(loop.lightBlocks, nullptr, 0, activeLights);
            continue;
        }

        lightIndices.clear();
        if (results != nullptr && !results->perObjectLightOffsets.empty())
        {
            const size_t nodeIndex = size_t(entry.node - results->visibleNodes.data());
            if (nodeIndex + 1 < results->perObjectLightOffsets.size())
                for (int32_t l = results->perObjectLightOffsets[nodeIndex];
                     l < results->perObjectLightOffsets[nodeIndex + 1]; ++l)
                    lightIndices.push_back(results->perObjectLights[size_t(l)].lightIndex);
        }
        GetVertexLitLights(loop.lightBlocks, lightIndices.data(), int(lightIndices.size()), activeLights);

        const int passCount = std::min(int(subShader->passes.size()), subShader->usablePassCount);
        auto accepts = [&](int p) {
            const Veltrace::Pass& pass = *subShader->passes[size_t(p)];
            const uint32_t required = pass.requiresSoftVegetation ? uint32_t(kOptionSoftVegetation) : 0u;
            return ShouldRenderVertexLitPass(optionMask, required, pass.state.lightMode, lightmapped, rgbmLightmaps);
        };
        int accepted = 0;
        for (int p = 0; p < passCount && accepted < 2; ++p)
            accepted += accepts(p) ? 1 : 0;
        const uint32_t multiBit = accepted >= 2 ? uint32_t(kVertexLitPassMultiBit) : 0u;
        bool first = true;
        for (int p = 0; p < passCount; ++p)
        {
            if (!accepts(p))
                continue;
            VertexLitPassEntry passEntry;
            passEntry.objectIndex = int32_t(i);
            passEntry.passWord = (uint32_t(p) & 0xFFu) | multiBit | (first ? uint32_t(kVertexLitPassFirstBit) : 0u);
            first = false;
            loop.passes.push_back(passEntry);
        }
    }

    const RenderObjectEntry* entries = objects.data();
    if (opaque)
        std::sort(loop.passes.begin(), loop.passes.end(),
                  [entries](const VertexLitPassEntry& a, const VertexLitPassEntry& b) {
                      return CompareVertexLitOpaquePasses(entries, a, b);
                  });
    else
        std::sort(loop.passes.begin(), loop.passes.end(),
                  [entries](const VertexLitPassEntry& a, const VertexLitPassEntry& b) {
                      return CompareVertexLitTransparentPasses(entries, a, b);
                  });
    loop.RenderPasses(firstCall, opaque);
}

void VertexLitRenderLoop::RenderPasses(bool firstCall, bool opaque)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    GlobalShaderState& passContext = GetGlobalShaderState();
    Camera* camera = context->camera;
    device->SetViewMatrix(context->worldToCamera);

    if (firstCall && camera != nullptr)
        camera->Clear();
    SetupSceneAmbient();
    SetLightmapDecodeValues(*device);
    if (camera != nullptr)
        camera->GetCommandBuffers().ExecuteEvent(opaque ? int(kCameraEventBeforeForwardOpaque)
                                                        : int(kCameraEventBeforeForwardAlpha),
                                                 passContext);

    RenderObjectBatcher batcher(this);
    LightmapTracker lightmapTracker;
    lightmapTracker.Init(batcher, this);
    RenderQueueCallbacks callbacks(*context, passContext);
    int lastQueue = context->queueFirst;

    // Each entry's light block lives beside its pass so the previous state can point at it.
    dynamic_array<VertexLightBlock> blocks(kMemTempAlloc);
    blocks.resize_uninitialized(passes.size());
    VertexLitPassState previous;
    const ChannelAssigns* binding = nullptr;
    for (size_t e = 0; e < passes.size(); ++e)
    {
        const VertexLitPassEntry& passEntry = passes[e];
        const int passIndex = passEntry.GetPassIndex();
        const RenderObjectEntry& object = (*objects)[size_t(passEntry.objectIndex)];
        BaseRenderer& renderer = *object.node->renderer;

        if (object.queueIndex > lastQueue)
        {
            batcher.Flush();
            callbacks.InvokeUpTo(object.queueIndex);
            lastQueue = object.queueIndex;
        }

        blocks[e] = GetLights(passEntry.objectIndex);
        VertexLitPassState current;
        FillPassStateKey(current.key, object);
        current.passIndex = passIndex;
        current.lights = &blocks[e];

        bool setPass = false;
        if (!IsSameVertexLitPassState(current, previous))
        {
            batcher.Flush();
            previous = current;
            SetLODFade(*device, passContext, object.node->lodFade);
            setPass = true;
        }
        else if ((object.shader != nullptr && object.shader->IsBatchingDisabled(object.node->lodFade)) ||
                 (object.staticBatchKey == 0 && passEntry.IsMultiPass()))
            batcher.Flush();

        device->SetWorldMatrix(Matrix4x4f::identity);
        lightmapTracker.Apply(renderer, object.staticBatchKey != 0);
        ApplyFixedFunctionLightmapST(renderer, *device, object.staticBatchKey != 0);
        if (setPass)
        {
            SetObjectLightmaps(passContext, object.lightmapIndices);
            SetupVertexLights(*device, current.lights->count, current.lights->lights);
            binding = object.material->SetPassWithShader(passIndex, object.shader, passContext,
                                                         object.GetSubShaderIndex());
        }
        if (binding != nullptr)
            batcher.Add(renderer, *object.node, object.subsetIndex, *binding);
    }

    batcher.Flush();
    device->SetViewMatrix(context->worldToCamera);
    callbacks.InvokeRemaining();
    if (camera != nullptr)
        camera->GetCommandBuffers().ExecuteEvent(opaque ? int(kCameraEventAfterForwardOpaque)
                                                        : int(kCameraEventAfterForwardAlpha),
                                                 passContext);
}
