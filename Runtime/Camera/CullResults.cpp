#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Jobs/JobQueue.h"

namespace
{
constexpr size_t kIndexListAlignment = 16;

void SyncIfSet(JobFence& fence)
{
    if (fence.group != nullptr)
        SyncFence(fence);
}
} // namespace

void SetCullingPlanes(SceneCullingParameters& parameters, const Plane* planes, int count)
{
    if (count < 0 || planes == nullptr)
        count = 0;
    if (count > kMaxCullingPlanes)
        count = kMaxCullingPlanes;
    for (int i = 0; i < count; ++i)
        parameters.cullingPlanes[i] = planes[i];
    parameters.cullingPlaneCount = count;
    PackPlanesInFours(parameters.cullingPlanes, count, parameters.optimizedPlanes);
}

void AllocateIndexList(IndexList& list, int capacity)
{
    list.count = 0;
    list.capacity = capacity > 0 ? capacity : 0;
    list.indices = list.capacity > 0
                       ? static_cast<int32_t*>(ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(int32_t) * size_t(list.capacity),
                                                                    kIndexListAlignment))
                       : nullptr;
    if (list.indices == nullptr)
        list.capacity = 0;
}

void FreeIndexList(IndexList& list)
{
    if (list.indices != nullptr)
        ORVEX_FREE(kMemTempJobAlloc, list.indices);
    list = IndexList();
}

void FreeIndexLists(IndexList lists[kCullListCount])
{
    for (int i = 0; i < kCullListCount; ++i)
        FreeIndexList(lists[i]);
}

void AllocateVisibleIndexLists(IndexList lists[kCullListCount], const RendererCullData renderers[kCullListCount])
{
    for (int i = 0; i < kCullListCount; ++i)
    {
        // A second sizing of the same record must not leak the first.
        FreeIndexList(lists[i]);
        AllocateIndexList(lists[i], renderers[i].count);
    }
}

CameraCullingResults::CameraCullingResults()
    : useOcclusionCulling(0), occlusionVisibility(nullptr), visibleNodes(kMemTempJobAlloc),
      willRenderObjectRenderers(kMemTempJobAlloc), activeLights(kMemTempAlloc), lightCullRecords(kMemTempAlloc),
      perObjectLights(kMemTempJobAlloc), perObjectLightOffsets(kMemTempJobAlloc), shadowedLights(kMemTempAlloc),
      lodData(kMemTempAlloc), moduleRendererNodes(kMemTempAlloc), moduleRendererBounds(kMemTempAlloc),
      shadowCullingData(nullptr), shadowCasterLists0(kMemTempJobAlloc), shadowCasterLists1(kMemTempJobAlloc),
      replacementShader(nullptr), replacementTag(-1), isValid(0)
{
    sceneCullingParameters.visibleIndices = visibleIndices;
}

CameraCullingResults::~CameraCullingResults()
{
    SyncJobs();
    // Jobs of an aborted cull may still be queued behind these fences.
    SyncIfSet(cullingJobs);
    SyncIfSet(gatherJobFence);
    // No occlusion module exists, so no visibility object or query is ever handed out here.
    occlusionVisibility = nullptr;
    for (ShadowedLightEntry& entry : shadowedLights)
    {
        FreeIndexLists(entry.casterLists);
        entry.occlusionQuery = nullptr;
    }
    FreeIndexLists(visibleIndices);
    if (shadowCullingData != nullptr)
        ORVEX_FREE(kMemTempJobAlloc, shadowCullingData);
    shadowCullingData = nullptr;
}

void CameraCullingResults::SyncJobs()
{
    SyncIfSet(occlusionJobFence);
    SyncIfSet(perObjectLightFence);
    SyncIfSet(shadowCasterFence);
    for (ShadowedLightEntry& entry : shadowedLights)
        SyncIfSet(entry.jobFence);
}

void CameraCullingResults::InitVisibility(const void* occlusionData)
{
    AllocateVisibleIndexLists(visibleIndices, sceneCullingParameters.renderers);
    sceneCullingParameters.visibleIndices = visibleIndices;
    // Occlusion data is only usable through an occlusion module, and none is registered.
    (void)occlusionData;
    occlusionVisibility = nullptr;
    useOcclusionCulling = 0;
    activeLights.directionalCount = 0;
    activeLights.spotCount = 0;
    activeLights.pointCount = 0;
    activeLights.offscreenSpotCount = 0;
    activeLights.offscreenPointCount = 0;
    activeLights.hasShadowedDirectional = 0;
}
