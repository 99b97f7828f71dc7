#include "Runtime/Camera/ShadowCulling.h"
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/CullingJobs.h"
#include "Runtime/Camera/ShadowCasterCullingPlanes.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Jobs/JobRange.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/QualitySettings.h"

namespace
{
const int kMaxRenderersPerShadowJob = 4096;

Vector3f ClipToWorld(const Matrix4x4f& clipToWorld, float x, float y, float z)
{
    const float* m = clipToWorld.GetPtr();
    const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
    const Vector3f p(m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                     m[2] * x + m[6] * y + m[10] * z + m[14]);
    return std::fabs(w) > 1e-7f ? p / w : Vector3f(0.0f, 0.0f, 0.0f);
}

// False for an oblique or custom projection: the far corners do not continue the rays from the
// eye through the near ones.
bool IsPlainPerspectiveFromEye(const Matrix4x4f& clipToWorld, const Vector3f& eye, float projectionNear,
                               float projectionFar)
{
    static const float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float scale = projectionFar / projectionNear;
    for (const auto& c : kCorners)
    {
        const Vector3f nearCorner = ClipToWorld(clipToWorld, c[0], c[1], -1.0f);
        const Vector3f farCorner = ClipToWorld(clipToWorld, c[0], c[1], 1.0f);
        const Vector3f predicted = eye + (nearCorner - eye) * scale;
        if (SqrMagnitude(predicted - farCorner) > 0.01f * SqrMagnitude(farCorner - nearCorner))
            return false;
    }
    return true;
}

const QualitySetting* CurrentQuality()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? &quality->GetCurrent() : nullptr;
}

// One renderer list of one shadowed light.
struct ShadowCasterCullJobData
{
    const SceneCullingParameters* parameters = nullptr;
    const ShadowCullingData* cullingData = nullptr;
    ShadowCasterLight light;
    Matrix4x4f spotView;
    Matrix4x4f spotProjection;
    Plane spotPlanes[6];
    uint32_t cullingMask = 0;
    int32_t listIndex = 0;
    IndexList* output = nullptr;
    JobRange ranges[kMaxJobRanges];
    int32_t rangeCount = 0;
};

int CullShadowCastersJob(ShadowCasterCullJobData* data, unsigned rangeIndex)
{
    JobRange& range = data->ranges[rangeIndex];
    const SceneCullingParameters& parameters = *data->parameters;
    const RendererCullData& list = parameters.renderers[data->listIndex];
    IndexList out;
    out.indices = data->output->indices + range.start;
    out.capacity = range.count;
    CullRangeByPlanes(out, parameters, list.bounds, range.start, range.start + range.count);
    CullIndicesByLayerLODAndDistance(parameters, list.nodes, list.bounds, out);

    ShadowCasterFilter filter;
    filter.cullingData = data->cullingData;
    filter.lightmappedTest = parameters.lightmapFlag != 0 && data->light.type != 3 && data->light.bakedShadows;
    filter.cullingMask = data->cullingMask;
    // Every light type gets the caster tests: a renderer with casting off, or on a layer the
    // light does not reach, must not throw a directional shadow either.
    if (data->light.type == 0)
        CullSpotLightShadowCasterIndices(out, list.nodes, list.bounds, filter, data->spotView, data->spotProjection,
                                         data->spotPlanes);
    else if (data->light.type == 2)
        CullPointLightShadowCasterIndices(out, list.nodes, list.bounds, filter, data->light.sphere);
    else
        CullShadowCasterIndices(out, list.nodes, list.bounds, filter);
    range.count = out.count;
    return out.count;
}

void CombineShadowCasterRanges(ShadowCasterCullJobData* data)
{
    data->output->count = CompactJobRanges(data->output->indices, data->ranges, data->rangeCount);
    data->~ShadowCasterCullJobData();
    ORVEX_FREE(kMemTempJobAlloc, data);
}

void CullShadowCastersRange(void* userData, unsigned index)
{
    CullShadowCastersJob(static_cast<ShadowCasterCullJobData*>(userData), index);
}

void CombineShadowCasterRangesJob(void* userData)
{
    CombineShadowCasterRanges(static_cast<ShadowCasterCullJobData*>(userData));
}

void PrepareShadowLightCulling(const ShadowCasterLight& light, const ShadowCullingData& culling,
                               SceneCullingParameters& parameters, ShadowedLightEntry& entry)
{
    AllocateVisibleIndexLists(entry.casterLists, parameters.renderers);
    ShadowCasterCullingPlanes planes;
    const bool orthographic = culling.camera != nullptr && culling.camera->GetOrthographic();
    const uint8_t noExclusions[6] = {0, 0, 0, 0, 0, 0};
    CalculateShadowCasterCullingPlanes(orthographic, culling.shadowCullPlanes, culling.cameraClipToWorld,
                                       culling.eyePosition, 1.0f, culling.farPlaneScale, light.type,
                                       light.lightVector, planes, noExclusions);
    if (culling.camera != nullptr)
        culling.camera->SetupLODParameters(parameters, planes.planes, planes.count);
    else
        SetCullingPlanes(parameters, planes.planes, planes.count);
}
} // namespace

void SetupShadowCullingData(const Camera& camera, const Vector3f& eyePosition, Shader* replacementShader,
                            int32_t replacementTag, const SceneCullingParameters* parameters,
                            ShadowCullingData& data)
{
    const Rectf rect = camera.GetScreenViewportRect(false);
    data.viewWidth = rect.width;
    data.viewHeight = rect.height;
    data.camera = &camera;
    data.eyePosition = eyePosition;
    data.shadowDistance = camera.GetShadowDistance();
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    Vector3f axis(cameraToWorld[8], cameraToWorld[9], cameraToWorld[10]);
    const float length = Magnitude(axis);
    axis = length > 0.00001f ? axis / length : Vector3f(0.0f, 0.0f, 0.0f);
    data.viewDirection = -axis;

    data.projectionNear = camera.GetProjectionNear();
    data.projectionFar = camera.GetProjectionFar();
    data.farPlaneScale = data.projectionFar != 0.0f ? data.shadowDistance / data.projectionFar : 0.0f;
    data.cameraWorldToClip = camera.GetWorldToClipMatrix();
    InvertMatrix4x4Full(data.cameraWorldToClip.GetPtr(), data.cameraClipToWorld.GetPtr());

    if (data.projectionNear > 0.0f &&
        !IsPlainPerspectiveFromEye(data.cameraClipToWorld, eyePosition, data.projectionNear, data.projectionFar))
    {
        Matrix4x4f projection;
        camera.GetImplicitProjectionMatrix(camera.GetNear(), camera.GetFar(), projection);
        MultiplyMatrices4x4(&projection, &camera.GetWorldToCameraMatrix(), &data.shadowWorldToClip);
        InvertMatrix4x4Full(data.shadowWorldToClip.GetPtr(), data.cameraClipToWorld.GetPtr());
    }
    else
    {
        data.shadowWorldToClip = data.cameraWorldToClip;
    }

    camera.CalculateFrustumPlanes(data.shadowCullPlanes, data.shadowWorldToClip, data.shadowDistance,
                                  data.baseFarDistance, true);
    for (int i = 0; i < 6; ++i)
        data.cameraCullPlanes[i] = data.shadowCullPlanes[i];
    data.cameraCullPlanes[5].d = data.baseFarDistance + camera.GetFar();

    data.cullSphereCenter = Vector3f(0.0f, 0.0f, 0.0f);
    data.cullSphereRadius = 1.0e15f;
    data.useSphereCulling = CalculateShadowCullingSphere(camera, data.cullSphereCenter, data.cullSphereRadius);
    data.cullSphereSqrRadius = data.cullSphereRadius * data.cullSphereRadius;

    const float* distances = camera.GetLayerCullDistances();
    for (int i = 0; i < 32; ++i)
        data.layerCullDistances[i] = distances[i];
    data.layerCullSpherical = camera.GetLayerCullSpherical();
    data.sceneCullingParameters = parameters;
    data.replacementShader = replacementShader;
    data.replacementTag = replacementTag;
}

float GetShadowSphereFraction(const Camera& camera)
{
    if (camera.GetOrthographic())
        return 0.4f;
    const float f = 1.0f - camera.GetFieldOfView() / 180.0f;
    if (f < 0.0f)
        return 0.0f;
    if (f > 1.0f)
        return 0.4f;
    return 0.4f * f;
}

bool CalculateShadowCullingSphere(const Camera& camera, Vector3f& center, float& radius)
{
    const QualitySetting* quality = CurrentQuality();
    if (quality == nullptr || quality->shadowProjection == 0)
        return false;
    center = camera.GetPosition();
    radius = camera.GetShadowDistance();
    const float t = GetShadowSphereFraction(camera);
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    center = center + cameraToWorld.MultiplyVector3(Vector3f(0.0f, 0.0f, -t * radius));
    radius *= 1.0f - t;
    return true;
}

bool GetShadowFadeCenterAndType(const Camera& camera, Vector4f& centerAndType, float& shadowDistance,
                                float& fadeDistance)
{
    shadowDistance = fadeDistance = camera.GetShadowDistance();
    Vector3f center = camera.GetPosition();
    const bool ok = CalculateShadowCullingSphere(camera, center, fadeDistance);
    centerAndType = Vector4f(center.x, center.y, center.z, ok ? 1.0f : 0.0f);
    return ok;
}

void CalculateLightShadowFade(const Camera& camera, float strength, float shadowDistance, float fadeDistance,
                              Vector4f& out)
{
    out.x = 1.0f - strength;
    if (fadeDistance > 0.0f)
    {
        const float band = 0.2f * shadowDistance;
        out.y = camera.GetFar() / shadowDistance;
        out.z = 1.0f / band;
        out.w = (band - fadeDistance) / band;
    }
    else
    {
        out.y = std::numeric_limits<float>::infinity();
        out.z = 0.0f;
        out.w = 1.0f;
    }
}

void ScheduleShadowCasterCullingRange(int first, int end, const ShadowCasterLight* lights,
                                      ShadowedLightEntry* entries, CameraCullingResults& results)
{
    const ShadowCullingData* culling = results.shadowCullingData;
    if (culling == nullptr)
        return;
    const bool runInline = GetJobQueue() == nullptr;
    for (int i = first; i < end; ++i)
    {
        const ShadowCasterLight& light = lights[i];
        ShadowedLightEntry& entry = entries[i];
        entry.cullingParameters = results.sceneCullingParameters;
        SceneCullingParameters& parameters = entry.cullingParameters;
        PrepareShadowLightCulling(light, *culling, parameters, entry);
        const int nonEmpty = CountNonEmptyLists(parameters.renderers);
        if (nonEmpty == 0)
            continue;

        Plane spotPlanes[6];
        Matrix4x4f view = Matrix4x4f::identity;
        Matrix4x4f projection = Matrix4x4f::identity;
        if (light.type == 0)
        {
            Matrix4x4f viewProjection;
            view.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
            view.MultiplyInPlace(light.worldToLocalNoScale);
            projection.SetPerspectiveCotan(light.spotCotangent, 0.0001f, light.range);
            MultiplyMatrices4x4(&projection, &view, &viewProjection);
            ExtractProjectionPlanes(viewProjection, spotPlanes);
        }

        if (!runInline)
            BeginFenceList(entry.jobFence, nonEmpty);
        for (int list = 0; list < kCullListCount; ++list)
        {
            const RendererCullData& renderers = parameters.renderers[list];
            if (renderers.count <= 0)
            {
                entry.casterLists[list].count = 0;
                continue;
            }
            ShadowCasterCullJobData* data =
                new (ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(ShadowCasterCullJobData), 16))
                    ShadowCasterCullJobData();
            data->parameters = &parameters;
            data->cullingData = culling;
            data->light = light;
            data->spotView = view;
            data->spotProjection = projection;
            for (int p = 0; p < 6; ++p)
                data->spotPlanes[p] = spotPlanes[p];
            data->cullingMask = results.sceneCullingParameters.cullingMask & light.cullingMask;
            data->listIndex = list;
            data->output = &entry.casterLists[list];
            data->rangeCount = SplitIntoJobRanges(data->ranges, renderers.count, kMinRenderersPerCullingJob);
            // Never more than the job size per range, even when workers are few.
            if (renderers.count / kMaxRenderersPerShadowJob >= data->rangeCount)
                data->rangeCount = SplitIntoJobRangesFixedCount(
                    data->ranges, renderers.count,
                    (renderers.count + kMaxRenderersPerShadowJob - 1) / kMaxRenderersPerShadowJob);
            if (runInline)
            {
                for (int r = 0; r < data->rangeCount; ++r)
                    CullShadowCastersJob(data, unsigned(r));
                CombineShadowCasterRanges(data);
                continue;
            }
            AddJobForEachToFenceList(entry.jobFence, CullShadowCastersRange, data, data->rangeCount,
                                     results.cullingJobs, CombineShadowCasterRangesJob);
        }
        if (!runInline)
            EndFenceList(entry.jobFence);
    }
}

void ScheduleShadowCasterCulling(int count, const ShadowCasterLight* lights, ShadowedLightEntry* entries,
                                 CameraCullingResults& results)
{
    if (count == 0 || results.sceneCullingParameters.renderingPath == 0)
        return;
    ScheduleShadowCasterCullingRange(0, count, lights, entries, results);
}

ShadowCullingData* CreateShadowCullingData(const Camera& camera, CameraCullingResults& results)
{
    if (results.shadowCullingData == nullptr)
        results.shadowCullingData =
            new (ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(ShadowCullingData), 16)) ShadowCullingData();
    SetupShadowCullingData(camera, camera.GetPosition(), results.replacementShader, results.replacementTag,
                           &results.sceneCullingParameters, *results.shadowCullingData);
    return results.shadowCullingData;
}

ShadowCasterLight MakeShadowCasterLight(const Light& light, const CulledLight& culled)
{
    ShadowCasterLight out;
    out.type = light.GetType();
    out.cullingMask = light.GetCullingMask();
    out.lightVector = out.type == kLightKindDirectional ? light.GetForward() : light.GetWorldPosition();
    out.spotCotangent = light.GetCotanHalfSpotAngle();
    out.range = light.GetRange();
    out.worldToLocalNoScale = light.GetWorldToLocalMatrix();
    for (int i = 0; i < 4; ++i)
        out.sphere[i] = culled.sphere[i];
    out.bakedShadows = light.GetActuallyLightmapped() && light.GetLightmapping() == 1;
    return out;
}

void ScheduleShadowCasterCullingForCamera(const Camera& camera, CameraCullingResults& results)
{
    const int count = int(results.shadowedLights.size());
    if (count == 0)
        return;
    CreateShadowCullingData(camera, results);
    dynamic_array<ShadowCasterLight> lights(kMemTempAlloc);
    lights.reserve(size_t(count));
    // The jobs take copies of these records.
    int directional = 0;
    for (int i = 0; i < count; ++i)
    {
        const CulledLight& culled = results.activeLights.lights[size_t(results.shadowedLights[size_t(i)].lightIndex)];
        lights.push_back(MakeShadowCasterLight(*culled.light, culled));
        if (results.shadowedLights[size_t(i)].lightIndex < results.activeLights.directionalCount)
            directional = i + 1;
    }
    ScheduleShadowCasterCulling(directional, lights.data(), results.shadowedLights.data(), results);
    ScheduleShadowCasterCullingRange(directional, count, lights.data(), results.shadowedLights.data(), results);
}
