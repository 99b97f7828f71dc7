#include "Runtime/Camera/CameraLightCulling.h"
#include <algorithm>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Jobs/JobRange.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Sphere.h"
#include "Runtime/GI/ForwardLightSetup.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightCulling.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
constexpr int kPairsPerJob = 500;
constexpr int kReservedPairsPerNode = 5;
constexpr int kBakedLightmapLimit = 0xFFFE;
constexpr int kOpaqueQueueLast = 2500;
constexpr int kRenderPathPrePassLights = 2;
constexpr int kRenderPathDeferredLights = 3;

struct PerObjectLightsJobData
{
    CameraCullingResults* results;
    int renderingPath;
    uint8_t dualLightmaps;
    // The scene's baked and real-time GI are on.
    uint8_t bakedGI;
    uint8_t realtimeGI;
    dynamic_array<PerObjectLight>* jobLights[kMaxJobRanges];
    int32_t* jobOffsets[kMaxJobRanges];
    JobRange ranges[kMaxJobRanges];
    int rangeCount;
    int32_t* scratchOffsets;
    // One byte per visible node; null: every node needs lights.
    uint8_t* needsLights;
};

// Paths 2 and 3 light their deferred-capable opaque objects in their own passes; only a node
// with a transparent material, or one the deferred pass cannot draw, gets per-object lights.
bool NodeNeedsDeferredLights(const BaseRenderer& renderer, int pathBit)
{
    const int count = renderer.GetMaterialCount();
    for (int m = 0; m < count; ++m)
    {
        Material* material = renderer.GetMaterialReference(m).Get();
        if (material == nullptr)
            material = GetBlankMaterial();
        if (material == nullptr)
            return true;
        if (material->GetActualRenderQueue() > kOpaqueQueueLast)
            return true;
        const Shader* shader = material->GetShader();
        const Veltrace::ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
        if (parsed == nullptr || parsed->pathSubShaders[pathBit] < 0)
            return true;
    }
    return false;
}

bool NodeInSpot(const CulledLight& light, const VisibleNode& node)
{
    if (!IntersectAABBAABBExclusive(node.transformInfo.worldAABB, light.bounds))
        return false;
    const Light& source = *light.light;
    const float range = source.GetRange();
    Matrix4x4f projection;
    projection.SetPerspective(source.GetSpotAngle(), 1.0f, std::max(0.0001f, range * 0.00001f), range);
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    Matrix4x4f m;
    MultiplyMatrices4x4(&projection, &flip, &m);
    MultiplyMatrices4x4(&m, &source.GetWorldToLocalMatrix(), &m);
    MultiplyMatrices4x4(&m, &node.transformInfo.worldMatrix, &m);
    Plane planes[6];
    ExtractProjectionPlanes(m, planes);
    return IntersectAABBFrustum(node.transformInfo.localAABB, planes);
}

bool NodeInPoint(const CulledLight& light, const VisibleNode& node)
{
    const Sphere sphere(Vector3f(light.sphere[0], light.sphere[1], light.sphere[2]), light.sphere[3]);
    if (!IntersectAABBSphere(node.transformInfo.worldAABB, sphere))
        return false;
    return IntersectTransformedAABBSphere(node.transformInfo.localAABB, node.transformInfo.worldMatrix,
                                          int(node.transformInfo.transformType), sphere);
}

void PerObjectLightsJob(void* userData, unsigned j)
{
    PerObjectLightsJobData& data = *static_cast<PerObjectLightsJobData*>(userData);
    CameraCullingResults& results = *data.results;
    const CulledLightList& active = results.activeLights;
    dynamic_array<PerObjectLight>& pairs = *data.jobLights[j];
    const JobRange& range = data.ranges[j];
    const int groupEnds[5] = {
        active.directionalCount, active.directionalCount + active.spotCount,
        active.directionalCount + active.spotCount + active.pointCount,
        active.directionalCount + active.spotCount + active.pointCount + active.offscreenSpotCount,
        int(active.lights.size())};
    for (int i = range.start; i < range.start + range.count; ++i)
    {
        data.jobOffsets[j][i - range.start] = int32_t(pairs.size());
        VisibleNode& node = results.visibleNodes[size_t(i)];
        const BaseRenderer* renderer = node.renderer;
        if (renderer == nullptr || (data.needsLights != nullptr && data.needsLights[i] == 0))
        {
            node.litByOffscreenLight = 0;
            continue;
        }
        const uint32_t layerBit = 1u << renderer->GetLayer();
        const int lightmapIndex = renderer->GetLightmapIndex();
        const bool bakedLit = (lightmapIndex >= 0 && lightmapIndex < kBakedLightmapLimit) ||
                              (!data.dualLightmaps && data.renderingPath != 0 &&
                               RendererUsesGI(*renderer, data.bakedGI != 0, data.realtimeGI != 0));
        const Vector3f centre = node.transformInfo.worldAABB.m_Center;
        const size_t firstPair = pairs.size();
        bool offscreenAdded = false;
        int group = 0;
        for (int l = 0; l < int(active.lights.size()); ++l)
        {
            while (group < 4 && l >= groupEnds[group])
                ++group;
            const CulledLight& light = active.lights[size_t(l)];
            if (bakedLit && light.bakeMode == kLightMixed && !data.dualLightmaps)
                continue;
            if ((light.cullingMask & layerBit) == 0)
                continue;
            float f = 1.0f;
            if (group == 0)
                f = light.light->GetShadows() != 0 ? 16.0f : 1.0f;
            else
            {
                const bool spot = group == 1 || group == 3;
                if (spot ? !NodeInSpot(light, node) : !NodeInPoint(light, node))
                    continue;
                const float range = light.range;
                const Vector3f toLight = Vector3f(light.position[0], light.position[1], light.position[2]) - centre;
                f = 1.0f / (1.0f + 25.0f * SqrMagnitude(toLight) / (range * range));
            }
            PerObjectLight pair;
            pair.lightIndex = l;
            pair.importance = light.importance * f + GetLightRenderModeBias(light.renderMode);
            pairs.push_back(pair);
            if (group >= 3)
                offscreenAdded = true;
        }
        SortLightsByImportance(pairs.data() + firstPair, pairs.data() + pairs.size());
        node.litByOffscreenLight = offscreenAdded ? 1 : 0;
    }
}

void CombinePerObjectLights(void* userData)
{
    PerObjectLightsJobData* data = static_cast<PerObjectLightsJobData*>(userData);
    CameraCullingResults& results = *data->results;
    const size_t nodeCount = results.visibleNodes.size();
    size_t total = 0;
    for (int j = 0; j < data->rangeCount; ++j)
        total += data->jobLights[j]->size();
    results.perObjectLights.clear();
    results.perObjectLights.reserve(total);
    results.perObjectLightOffsets.resize_uninitialized(nodeCount + 1);
    size_t node = 0;
    for (int j = 0; j < data->rangeCount; ++j)
    {
        const int32_t base = int32_t(results.perObjectLights.size());
        const JobRange& range = data->ranges[j];
        for (int k = 0; k < range.count; ++k)
            results.perObjectLightOffsets[node + size_t(k)] = data->jobOffsets[j][k] + base;
        for (const PerObjectLight& pair : *data->jobLights[j])
            results.perObjectLights.push_back(pair);
        node += size_t(range.count);
    }
    results.perObjectLightOffsets[nodeCount] = int32_t(results.perObjectLights.size());
    for (int j = 0; j < data->rangeCount; ++j)
        ORVEX_DELETE(data->jobLights[j], kMemTempJobAlloc);
    ORVEX_FREE(kMemTempJobAlloc, data->scratchOffsets);
    if (data->needsLights != nullptr)
        ORVEX_FREE(kMemTempJobAlloc, data->needsLights);
    ORVEX_DELETE(data, kMemTempJobAlloc);
}

LightCullingCamera MakeLightCullingCamera(const SceneCullingParameters& p)
{
    LightCullingCamera camera;
    camera.position = Vector3f(p.position[0], p.position[1], p.position[2]);
    camera.forward = Vector3f(p.lightCulling.forward[0], p.lightCulling.forward[1], p.lightCulling.forward[2]);
    camera.nearClip = p.lightCulling.nearClip;
    camera.farClip = p.lightCulling.farClip;
    camera.shadowDistance = p.lightCulling.shadowDistance;
    camera.worldToClip = p.worldToClipMatrix;
    camera.planes = p.cullingPlanes;
    camera.planeCount = p.cullingPlaneCount;
    return camera;
}
} // namespace

void SortLightsByImportance(PerObjectLight* first, PerObjectLight* end)
{
    std::sort(first, end, [](const PerObjectLight& a, const PerObjectLight& b) { return a.importance > b.importance; });
}

void AssignShadowedLightEntries(CulledLightList& lights, CameraCullingResults& results, int first, int end)
{
    for (int i = first; i < end; ++i)
    {
        CulledLight& light = lights.lights[size_t(i)];
        if (light.shadowFlag && light.visibleFlag && light.light->GetShadows() != 0 &&
            results.shadowedLights.size() < results.shadowedLights.capacity())
        {
            results.shadowedLights.push_back(ShadowedLightEntry());
            results.shadowedLights.back().lightIndex = i;
            light.shadowedEntry = &results.shadowedLights.back();
        }
        else
            light.shadowedEntry = nullptr;
    }
}

void CullLightsForCamera(const SceneCullingParameters& parameters, CameraCullingResults& results)
{
    CulledLightList& active = results.activeLights;
    active.Clear();
    LightManager* manager = GetLightManagerPtr();
    if (manager == nullptr || manager->IsEmpty())
        return;
    const size_t n = manager->GetLightCount();
    LightCullingData data(kMemTempAlloc);
    data.directional.reserve(n);
    data.local.reserve(n);
    results.lightCullRecords.reserve(n);
    CullLights(*manager, parameters.cullingMask, data);
    results.lightCullRecords.clear();
    for (size_t i = 0; i < data.local.size(); ++i)
    {
        LightCullRecord record;
        for (int k = 0; k < 4; ++k)
            record.sphere[k] = data.spheres[i * 4 + size_t(k)];
        results.lightCullRecords.push_back(record);
    }

    const size_t total = data.directional.size() + data.local.size();
    active.lights.reserve(total);
    AddDirectionalCulledLights(data.directional.data(), int(data.directional.size()), active);
    results.shadowedLights.clear();
    results.shadowedLights.reserve(total);
    AssignShadowedLightEntries(active, results, 0, active.directionalCount);

    const LightCullingCamera camera = MakeLightCullingCamera(parameters);
    CullLocalLights(camera, data);
    AddCulledLocalLights(camera, data, active);

    QualitySettings* quality = GetQualitySettingsPtr();
    const bool shadowsAllowed = quality != nullptr && quality->GetCurrent().shadows != 0;
    if (shadowsAllowed && parameters.renderingPath != 0)
        AssignShadowedLightEntries(active, results, active.directionalCount,
                                   active.directionalCount + active.spotCount + active.pointCount);
}

void SchedulePerObjectLights(CameraCullingResults& results, int renderingPath)
{
    const int nodeCount = int(results.visibleNodes.size());
    const int lightCount = int(results.activeLights.lights.size());
    results.perObjectLights.clear();
    results.perObjectLightOffsets.clear();
    if (nodeCount == 0 || lightCount == 0)
        return;
    PerObjectLightsJobData* data = ORVEX_NEW(PerObjectLightsJobData, kMemTempJobAlloc)();
    data->results = &results;
    data->renderingPath = renderingPath;
    data->dualLightmaps = UseDualLightmapsInForward() ? 1 : 0;
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    data->bakedGI = lightmaps != nullptr && lightmaps->GetGISettings().m_EnableBakedLightmaps ? 1 : 0;
    data->realtimeGI = lightmaps != nullptr && lightmaps->GetGISettings().m_EnableRealtimeLightmaps ? 1 : 0;
    const int64_t pairs = int64_t(nodeCount) * lightCount;
    const int jobs = int((pairs + kPairsPerJob - 1) / kPairsPerJob);
    const int minNodes = std::max(1, nodeCount / std::max(jobs, 1));
    data->rangeCount = SplitIntoJobRanges(data->ranges, nodeCount, minNodes);
    data->scratchOffsets = static_cast<int32_t*>(ORVEX_MALLOC(kMemTempJobAlloc, sizeof(int32_t) * size_t(nodeCount)));
    for (int j = 0; j < data->rangeCount; ++j)
    {
        data->jobLights[j] = ORVEX_NEW(dynamic_array<PerObjectLight>, kMemTempJobAlloc)(kMemTempJobAlloc);
        data->jobLights[j]->reserve(size_t(kReservedPairsPerNode) * size_t(data->ranges[j].count));
        data->jobOffsets[j] = data->scratchOffsets + data->ranges[j].start;
    }
    // Every node of the forward and vertex-lit paths needs lights. The materials are read here,
    // on the main thread, never by the jobs.
    data->needsLights = nullptr;
    if (renderingPath == kRenderPathPrePassLights || renderingPath == kRenderPathDeferredLights)
    {
        const int pathBit = renderingPath == kRenderPathPrePassLights ? 3 : 4;
        data->needsLights = static_cast<uint8_t*>(ORVEX_MALLOC(kMemTempJobAlloc, size_t(nodeCount)));
        for (int i = 0; i < nodeCount; ++i)
        {
            const BaseRenderer* renderer = results.visibleNodes[size_t(i)].renderer;
            data->needsLights[i] = renderer != nullptr && NodeNeedsDeferredLights(*renderer, pathBit) ? 1 : 0;
        }
    }
    if (GetJobQueue() != nullptr)
        ScheduleJobForEach(results.perObjectLightFence, PerObjectLightsJob, data, data->rangeCount,
                           CombinePerObjectLights);
    else
    {
        for (int j = 0; j < data->rangeCount; ++j)
            PerObjectLightsJob(data, unsigned(j));
        CombinePerObjectLights(data);
    }
}
