#pragma once
// The first step of a camera's scene culling: the renderer lists are split into ranges, each
// range is tested on a job-queue worker and writes only its own slice of the list's visible
// indices, and one combine step per list compacts the slices and writes the list's count.
// The per-node tests the jobs apply are here too.
#include <cstdint>
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Core/Jobs/JobFenceList.h"
#include "Runtime/Core/Jobs/JobRange.h"

class Matrix4x4f;
struct AABB;
struct CameraCullingResults;
struct Plane;
struct SceneCullingParameters;
struct ShadowCullingData;

enum
{
    kMinRenderersPerCullingJob = 256
};

// One renderer list's culling job data (TempJob, freed by its combine step).
struct RendererListCullJobData
{
    const SceneCullingParameters* parameters = nullptr;
    const void* staticVisibility = nullptr;
    const RendererCullData* list = nullptr;
    const uint8_t* useOcclusionCulling = nullptr;
    int32_t listIndex = 0;
    IndexList* output = nullptr;
    JobRange ranges[kMaxJobRanges];
    int32_t rangeCount = 0;
};

// Schedules the culling of the five lists of parameters into visibleLists (sized beforehand by
// CameraCullingResults::InitVisibility); fence completes when every list is done.
void ScheduleRendererListCulling(CameraCullingResults& results, JobFenceListHolder& fence,
                                 const SceneCullingParameters& parameters, IndexList* visibleLists);
int CountNonEmptyLists(const RendererCullData lists[kCullListCount]);

// Tests range r and answers how many indices it kept at the start of its slice.
int CullRendererListJob(RendererListCullJobData* data, unsigned rangeIndex);
// Moves each range's kept indices (range.count of them at range.start) behind the previous
// ranges'; answers the total.
int32_t CompactJobRanges(int32_t* indices, const JobRange* ranges, int rangeCount);
// Moves every range's kept indices behind the previous ones, writes the count, frees data.
void CombineRendererListRanges(RendererListCullJobData* data);

// The node tests. The Cull...Indices operations filter a list in place, keeping its order.
bool IsSceneNodeCullable(const SceneNode& node, const SceneCullingParameters& parameters);
void CullSceneNodesByLayerAndLOD(const SceneCullingParameters& parameters, const SceneNode* nodes, int first,
                                 int end, IndexList& out);
void CullIndicesByPlanes(const SceneCullingParameters& parameters, const AABB* bounds, IndexList& list);
bool IsWithinLayerCullDistance(const AABB& box, int layer, const SceneCullingParameters& parameters);
void CullIndicesByLayerDistance(const SceneCullingParameters& parameters, const SceneNode* nodes,
                                const AABB* bounds, IndexList& list);
void CullIndicesByLayerLODAndDistance(const SceneCullingParameters& parameters, const SceneNode* nodes,
                                      const AABB* bounds, IndexList& list);
// Writes every index in first..end-1 whose box passes the planes; out.count = how many.
void CullRangeByPlanes(IndexList& out, const SceneCullingParameters& parameters, const AABB* bounds, int first,
                       int end);

// What every shadow-caster test checks of a node besides the light's own volume: the camera's
// record (layer cull distances, eye, far plane), whether baked renderers are skipped, and the
// camera's culling mask AND the light's.
struct ShadowCasterFilter
{
    const ShadowCullingData* cullingData = nullptr;
    bool lightmappedTest = false;
    uint32_t cullingMask = 0;
};
bool IsShadowCasterNodeVisible(const ShadowCasterFilter& filter, const SceneNode& node, const AABB& box);
void CullShadowCasterIndices(IndexList& list, const SceneNode* nodes, const AABB* bounds,
                             const ShadowCasterFilter& filter);
// Also the box must meet the sphere (centre x, y, z, radius).
void CullPointLightShadowCasterIndices(IndexList& list, const SceneNode* nodes, const AABB* bounds,
                                       const ShadowCasterFilter& filter, const float sphere[4]);
// Also the box must pass the spot's six planes, and the renderer's local bounds the planes of
// projection x view x its world matrix.
void CullSpotLightShadowCasterIndices(IndexList& list, const SceneNode* nodes, const AABB* bounds,
                                      const ShadowCasterFilter& filter, const Matrix4x4f& view,
                                      const Matrix4x4f& projection, const Plane spotPlanes[6]);
