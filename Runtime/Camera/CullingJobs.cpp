#include "Runtime/Camera/CullingJobs.h"
#include <cmath>
#include <cstring>
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Math/Simd/NeonIntrinsics.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Sphere.h"

namespace
{
int PackedPlaneCount(const SceneCullingParameters& parameters)
{
    const int count = parameters.cullingPlaneCount;
    return count > 0 ? (count + 3) & ~3 : 0;
}

// The box is not wholly behind the plane n·p + d = 0.
bool BoxReachesPlane(const AABB& box, const Vector3f& normal, float distance)
{
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
    const float centre = normal.x * c.x + normal.y * c.y + normal.z * c.z + distance;
    const float radius = std::fabs(normal.x) * e.x + std::fabs(normal.y) * e.y + std::fabs(normal.z) * e.z;
    return centre + radius >= 0.0f;
}

// The box-against-planes test of the jobs, four planes per step in their loop; the same
// arithmetic as IntersectAABBPackedPlanes.
inline bool BoxPassesPackedPlanes(const AABB& box, const PackedPlanes4* packed, int packedCount)
{
    const float32x4_t cx = vdupq_n_f32(box.m_Center.x);
    const float32x4_t cy = vdupq_n_f32(box.m_Center.y);
    const float32x4_t cz = vdupq_n_f32(box.m_Center.z);
    const float32x4_t ex = vdupq_n_f32(box.m_Extent.x);
    const float32x4_t ey = vdupq_n_f32(box.m_Extent.y);
    const float32x4_t ez = vdupq_n_f32(box.m_Extent.z);
    const float32x4_t zero = vdupq_n_f32(0.0f);
    for (int g = 0; g < packedCount / 4; ++g)
    {
        const PackedPlanes4& p = packed[g];
        const float32x4_t nx = vld1q_f32(p.nx);
        const float32x4_t ny = vld1q_f32(p.ny);
        const float32x4_t nz = vld1q_f32(p.nz);
        float32x4_t dist = vaddq_f32(vaddq_f32(vaddq_f32(vmulq_f32(nx, cx), vmulq_f32(ny, cy)), vmulq_f32(nz, cz)),
                                     vld1q_f32(p.d));
        const float32x4_t radius = vaddq_f32(vaddq_f32(vmulq_f32(vabsq_f32(nx), ex), vmulq_f32(vabsq_f32(ny), ey)),
                                             vmulq_f32(vabsq_f32(nz), ez));
        dist = vaddq_f32(dist, radius);
        if (vmaxvq_u32(vcltq_f32(dist, zero)) != 0)
            return false;
    }
    return true;
}

template <class Keep> void FilterIndices(IndexList& list, Keep keep)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < list.count; ++i)
    {
        const int32_t index = list.indices[i];
        if (keep(index))
            list.indices[kept++] = index;
    }
    list.count = kept;
}

void CullRendererListRange(void* userData, unsigned rangeIndex)
{
    CullRendererListJob(static_cast<RendererListCullJobData*>(userData), rangeIndex);
}

void CombineRendererListRangesJob(void* userData)
{
    CombineRendererListRanges(static_cast<RendererListCullJobData*>(userData));
}
} // namespace

bool IsSceneNodeCullable(const SceneNode& node, const SceneCullingParameters& parameters)
{
    // A layer outside 0..31 is on no bit of any mask.
    if (node.layer < 0 || node.layer >= kCullingLayerCount)
        return false;
    if (((1u << node.layer) & parameters.cullingMask) == 0 || node.renderer == nullptr || node.disabled != 0)
        return false;
    if (node.lodMask == 0)
        return true;
    // A node of a manager or group the camera holds no state for draws no level.
    if (parameters.lodData == nullptr || node.lodManagerIndex >= parameters.lodDataCount)
        return false;
    const LODDataEntry& entry = parameters.lodData[node.lodManagerIndex];
    if (entry.masks == nullptr || node.lodGroupIndex >= entry.groupCount)
        return false;
    return (entry.masks[node.lodGroupIndex] & node.lodMask) != 0;
}

void CullSceneNodesByLayerAndLOD(const SceneCullingParameters& parameters, const SceneNode* nodes, int first,
                                 int end, IndexList& out)
{
    int32_t written = 0;
    for (int i = first; i < end; ++i)
    {
        if (IsSceneNodeCullable(nodes[i], parameters))
            out.indices[written++] = i;
    }
    out.count = written;
}

void CullIndicesByPlanes(const SceneCullingParameters& parameters, const AABB* bounds, IndexList& list)
{
    const int packedCount = PackedPlaneCount(parameters);
    FilterIndices(list, [&](int32_t k) { return BoxPassesPackedPlanes(bounds[k], parameters.optimizedPlanes, packedCount); });
}

bool IsWithinLayerCullDistance(const AABB& box, int layer, const SceneCullingParameters& parameters)
{
    if (layer < 0 || layer >= kCullingLayerCount)
        return true;
    const float distance = parameters.layerCullDistances[layer];
    if (parameters.layerCullMode == kLayerCullSpherical)
    {
        if (distance == 0.0f)
            return true;
        const float dx = box.m_Center.x - parameters.position[0];
        const float dy = box.m_Center.y - parameters.position[1];
        const float dz = box.m_Center.z - parameters.position[2];
        return dx * dx + dy * dy + dz * dz <= distance * distance;
    }
    if (parameters.layerCullMode == kLayerCullPlanar)
        return BoxReachesPlane(box, parameters.cullingPlanes[5].normal, distance);
    return true;
}

void CullIndicesByLayerDistance(const SceneCullingParameters& parameters, const SceneNode* nodes,
                                const AABB* bounds, IndexList& list)
{
    if (parameters.layerCullMode != kLayerCullPlanar && parameters.layerCullMode != kLayerCullSpherical)
        return;
    FilterIndices(list, [&](int32_t k) { return IsWithinLayerCullDistance(bounds[k], nodes[k].layer, parameters); });
}

void CullIndicesByLayerLODAndDistance(const SceneCullingParameters& parameters, const SceneNode* nodes,
                                      const AABB* bounds, IndexList& list)
{
    FilterIndices(list, [&](int32_t k) {
        return IsSceneNodeCullable(nodes[k], parameters) &&
               IsWithinLayerCullDistance(bounds[k], nodes[k].layer, parameters);
    });
}

void CullRangeByPlanes(IndexList& out, const SceneCullingParameters& parameters, const AABB* bounds, int first,
                       int end)
{
    const int packedCount = PackedPlaneCount(parameters);
    int32_t written = 0;
    for (int i = first; i < end; ++i)
    {
        if (BoxPassesPackedPlanes(bounds[i], parameters.optimizedPlanes, packedCount))
            out.indices[written++] = i;
    }
    out.count = written;
}

int CountNonEmptyLists(const RendererCullData lists[kCullListCount])
{
    int count = 0;
    for (int i = 0; i < kCullListCount; ++i)
        count += lists[i].count != 0 ? 1 : 0;
    return count;
}

int CullRendererListJob(RendererListCullJobData* data, unsigned rangeIndex)
{
    // With occlusion in use the occlusion step answers the static list.
    if (data->listIndex == kCullListStatic && *data->useOcclusionCulling != 0)
        return 0;
    JobRange& range = data->ranges[rangeIndex];
    const SceneCullingParameters& parameters = *data->parameters;
    const RendererCullData& list = *data->list;
    IndexList out;
    out.indices = data->output->indices + range.start;
    out.capacity = range.count;
    // The node, plane and layer-distance tests in one walk over the range: each kept index is
    // written once, in order, into this range's slice.
    const int packedCount = PackedPlaneCount(parameters);
    const bool distanceCulling =
        parameters.layerCullMode == kLayerCullPlanar || parameters.layerCullMode == kLayerCullSpherical;
    int32_t kept = 0;
    const int end = range.start + range.count;
    for (int i = range.start; i < end; ++i)
    {
        const SceneNode& node = list.nodes[i];
        if (!IsSceneNodeCullable(node, parameters))
            continue;
        const AABB& box = list.bounds[i];
        if (!BoxPassesPackedPlanes(box, parameters.optimizedPlanes, packedCount))
            continue;
        if (distanceCulling && !IsWithinLayerCullDistance(box, node.layer, parameters))
            continue;
        out.indices[kept++] = i;
    }
    out.count = kept;
    if (parameters.customCullCallback != nullptr)
    {
        const int32_t before = out.count;
        parameters.customCullCallback(list.nodes, list.bounds, out, parameters.customCullUserData);
        // The filter may only shorten the slice: a longer answer would reach into the next range.
        if (out.count < 0)
            out.count = 0;
        if (out.count > before)
            out.count = before;
    }
    range.count = out.count;
    return out.count;
}

int32_t CompactJobRanges(int32_t* indices, const JobRange* ranges, int rangeCount)
{
    int32_t kept = rangeCount > 0 ? ranges[0].count : 0;
    for (int r = 1; r < rangeCount; ++r)
    {
        const JobRange& range = ranges[r];
        if (range.count > 0 && range.start != kept)
            std::memmove(indices + kept, indices + range.start, sizeof(int32_t) * size_t(range.count));
        kept += range.count;
    }
    return kept;
}

void CombineRendererListRanges(RendererListCullJobData* data)
{
    if (!(data->listIndex == kCullListStatic && *data->useOcclusionCulling != 0))
    {
        data->output->count = CompactJobRanges(data->output->indices, data->ranges, data->rangeCount);
    }
    ORVEX_FREE(kMemTempJobAlloc, data);
}

void ScheduleRendererListCulling(CameraCullingResults& results, JobFenceListHolder& fence,
                                 const SceneCullingParameters& parameters, IndexList* visibleLists)
{
    // Occlusion culling needs the occlusion module; without one the static list is culled by
    // planes like the others.
    if (GetCameraModuleInterface() == nullptr)
        results.useOcclusionCulling = 0;
    const void* staticVisibility = nullptr;

    const bool runInline = GetJobQueue() == nullptr;
    if (!runInline)
        BeginFenceList(fence, CountNonEmptyLists(parameters.renderers));
    for (int i = 0; i < kCullListCount; ++i)
    {
        const RendererCullData& list = parameters.renderers[i];
        if (list.count <= 0)
        {
            visibleLists[i].count = 0;
            continue;
        }
        // A list bigger than its output would be written past the end.
        if (visibleLists[i].indices == nullptr || visibleLists[i].capacity < list.count)
        {
            FreeIndexList(visibleLists[i]);
            AllocateIndexList(visibleLists[i], list.count);
        }
        RendererListCullJobData* data = new (ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(RendererListCullJobData), 16))
            RendererListCullJobData();
        data->parameters = &parameters;
        data->staticVisibility = staticVisibility;
        data->list = &list;
        data->useOcclusionCulling = &results.useOcclusionCulling;
        data->listIndex = i;
        data->output = &visibleLists[i];
        if (i == kCullListStatic && results.useOcclusionCulling != 0)
            data->rangeCount = SplitIntoJobRangesFixedCount(data->ranges, list.count, 1);
        else
            data->rangeCount = SplitIntoJobRanges(data->ranges, list.count, kMinRenderersPerCullingJob);
        if (runInline)
        {
            // Without a job queue the work is done here, so callers still get their results.
            for (int r = 0; r < data->rangeCount; ++r)
                CullRendererListJob(data, unsigned(r));
            CombineRendererListRanges(data);
            continue;
        }
        AddJobForEachToFenceList(fence, CullRendererListRange, data, data->rangeCount, results.occlusionJobFence,
                                 CombineRendererListRangesJob);
    }
    if (!runInline)
        EndFenceList(fence);
}

bool IsShadowCasterNodeVisible(const ShadowCasterFilter& filter, const SceneNode& node, const AABB& box)
{
    const BaseRenderer* renderer = node.renderer;
    if (renderer == nullptr || renderer->GetCastShadows() == 0)
        return false;
    // A lightmapped renderer already holds this light's shadows in its lightmap.
    if (filter.lightmappedTest && renderer->GetLightmapIndex() != -1)
        return false;
    if (node.layer < 0 || node.layer >= kCullingLayerCount || ((1u << node.layer) & filter.cullingMask) == 0)
        return false;
    const ShadowCullingData* record = filter.cullingData;
    if (record == nullptr)
        return true;
    const float distance = record->layerCullDistances[node.layer];
    if (distance == 0.0f)
        return true;
    if (record->layerCullSpherical)
        return SqrMagnitude(box.m_Center - record->eyePosition) <= distance * distance;
    return BoxReachesPlane(box, record->cameraCullPlanes[5].normal, record->baseFarDistance + distance);
}

void CullShadowCasterIndices(IndexList& list, const SceneNode* nodes, const AABB* bounds,
                             const ShadowCasterFilter& filter)
{
    FilterIndices(list, [&](int32_t k) { return IsShadowCasterNodeVisible(filter, nodes[k], bounds[k]); });
}

void CullPointLightShadowCasterIndices(IndexList& list, const SceneNode* nodes, const AABB* bounds,
                                       const ShadowCasterFilter& filter, const float sphere[4])
{
    const Sphere light(Vector3f(sphere[0], sphere[1], sphere[2]), sphere[3]);
    FilterIndices(list, [&](int32_t k) {
        return IsShadowCasterNodeVisible(filter, nodes[k], bounds[k]) && IntersectAABBSphere(bounds[k], light);
    });
}

void CullSpotLightShadowCasterIndices(IndexList& list, const SceneNode* nodes, const AABB* bounds,
                                      const ShadowCasterFilter& filter, const Matrix4x4f& view,
                                      const Matrix4x4f& projection, const Plane spotPlanes[6])
{
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&projection, &view, &viewProjection);
    FilterIndices(list, [&](int32_t k) {
        if (!IsShadowCasterNodeVisible(filter, nodes[k], bounds[k]) || !IntersectAABBFrustum(bounds[k], spotPlanes))
            return false;
        // The tighter test of the local box needs a current transform; a dirty one is left to
        // the world box (refreshing it here would write from a worker).
        BaseRenderer& renderer = *nodes[k].renderer;
        if (renderer.IsTransformInfoDirty() || renderer.IsBoundsDirty())
            return true;
        const RendererTransformInfo& info = renderer.GetTransformInfo();
        Matrix4x4f toClip;
        MultiplyMatrices4x4(&viewProjection, &info.worldMatrix, &toClip);
        Plane localPlanes[6];
        ExtractProjectionPlanes(toClip, localPlanes);
        return IntersectAABBFrustum(info.localAABB, localPlanes);
    });
}
