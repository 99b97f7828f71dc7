#include "Runtime/GI/LightCulling.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Jobs/JobRange.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Geometry/FrustumGeometry.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Geometry/PolygonClipping.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightManager.h"

namespace
{
constexpr int kMinLightsPerJob = 16;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

enum LightCullResult : uint8_t
{
    kLightCulled = 0,
    kLightVisible = 1,
    kLightOffscreen = 2,
};

struct LightCullingJobData
{
    const LightCullingCamera* camera;
    LightCullingData* data;
    JobRange ranges[kMaxJobRanges];
    // Per local light, written only by the job whose range holds it.
    uint8_t* results;
    float* fades;
};

void LightCullingJob(void* userData, unsigned rangeIndex)
{
    LightCullingJobData& job = *static_cast<LightCullingJobData*>(userData);
    LightCullingData& data = *job.data;
    const JobRange& range = job.ranges[rangeIndex];
    for (int i = range.start; i < range.start + range.count; ++i)
    {
        const float* sphere = &data.spheres[size_t(i) * 4];
        const float r = sphere[3];
        const float d = PointDistanceBehindPlanes(Vector3f(sphere[0], sphere[1], sphere[2]), job.camera->planes,
                                                  job.camera->planeCount);
        if (d < r)
        {
            job.results[i] = kLightVisible;
            data.rectValid[size_t(i)] = CalculateLightScreenRect(*data.local[size_t(i)], *job.camera, &data.rects[size_t(i) * 4]) ? 1 : 0;
        }
        else if (d < 2.0f * r)
        {
            job.results[i] = kLightOffscreen;
            job.fades[i] = 1.0f - (d - r) / r;
        }
        else
            job.results[i] = kLightCulled;
    }
}

Matrix4x4f LightToWorldNoScale(const Light& light)
{
    Orvex::GameObject* go = light.GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    if (transform != nullptr)
        return transform->GetLocalToWorldMatrixNoScale();
    Matrix4x4f m;
    m.SetTranslate(light.GetWorldPosition());
    return m;
}

void SetInfiniteBounds(CulledLight& record)
{
    record.bounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(kInfinity, kInfinity, kInfinity));
}

void FillCommon(CulledLight& record, Light& light)
{
    record.light = &light;
    record.bakeMode = light.GetLightmapState();
    record.cullingMask = light.GetCullingMask();
    record.hasCookie = light.HasCookie() ? 1 : 0;
    record.renderMode = light.GetRenderMode();
    record.type = light.GetType();
    record.luminance = light.GetLuminance();
    record.importance = record.luminance;
}
} // namespace

LightCullingData::LightCullingData(MemoryLabel label)
    : directional(label), local(label), spheres(label), shadowFlags(label), rects(label), rectValid(label),
      visible(label), offscreen(label), offscreenFades(label)
{
}

void CullLights(const LightManager& manager, uint32_t cullingMask, LightCullingData& data)
{
    for (Light* light : manager)
    {
        if (!ShouldRenderLight(*light, cullingMask))
            continue;
        const int type = light->GetType();
        if (type == kLightKindDirectional)
        {
            data.directional.push_back(light);
            continue;
        }
        if (type != kLightKindSpot && type != kLightKindPoint)
        {
            ErrorStringObject("Unsupported light type", light);
            continue;
        }
        const Vector3f& p = light->GetWorldPosition();
        float radius = light->GetRange();
        if (type == kLightKindSpot)
            radius *= light->GetInvCosHalfSpotAngle();
        data.local.push_back(light);
        data.spheres.push_back(p.x);
        data.spheres.push_back(p.y);
        data.spheres.push_back(p.z);
        data.spheres.push_back(radius);
        data.shadowFlags.push_back(light->GetShadows() != 0 ? 1 : 0);
    }
}

void AddDirectionalCulledLights(Light* const* lights, int count, CulledLightList& out)
{
    out.hasShadowedDirectional = 0;
    const int main = FindMainLight(lights, count);
    out.hasMainLight = main >= 0 ? 1 : 0;
    auto add = [&out](Light& light) {
        CulledLight record;
        FillCommon(record, light);
        record.shadowFlag = 1;
        record.visibleFlag = 1;
        SetInfiniteBounds(record);
        record.screenRect[0] = record.screenRect[1] = 0.0f;
        record.screenRect[2] = record.screenRect[3] = 1.0f;
        record.offScreen = 0;
        record.fade = 1.0f;
        out.lights.push_back(record);
        if (light.GetShadows() != 0)
            out.hasShadowedDirectional = 1;
    };
    if (main >= 0)
        add(*lights[main]);
    for (int i = 0; i < count; ++i)
        if (i != main)
            add(*lights[i]);
    out.directionalCount = count;
}

bool CalculateLightScreenRect(const Light& light, const LightCullingCamera& camera, float rect[4])
{
    rect[0] = rect[1] = rect[2] = rect[3] = 0.0f;
    Vector3f points[24];
    uint8_t counts[6];
    uint8_t polygonCount = 0;
    const Matrix4x4f lightToWorld = LightToWorldNoScale(light);
    const float range = light.GetRange();
    if (light.GetType() == kLightKindSpot)
    {
        Vector3f pyramid[5];
        CalculateSpotLightPyramidPoints(range, light.GetCotanHalfSpotAngle(), lightToWorld, pyramid);
        int n = 0;
        for (int i = 1; i <= 4; ++i)
            points[n++] = pyramid[i];
        counts[polygonCount++] = 4;
        for (int i = 0; i < 4; ++i)
        {
            points[n++] = pyramid[0];
            points[n++] = pyramid[1 + i];
            points[n++] = pyramid[1 + (i + 1) % 4];
            counts[polygonCount++] = 3;
        }
    }
    else if (light.GetType() == kLightKindPoint)
    {
        Vector3f corners[8];
        for (int i = 0; i < 8; ++i)
            corners[i] = lightToWorld.MultiplyPoint3(
                Vector3f((i & 1) ? range : -range, (i & 2) ? range : -range, (i & 4) ? range : -range));
        static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        int n = 0;
        for (const auto& face : kFaces)
        {
            for (int c : face)
                points[n++] = corners[c];
            counts[polygonCount++] = 4;
        }
    }
    else
        return false;

    Plane nearPlane(camera.forward, -(Dot(camera.forward, camera.position) + camera.nearClip));
    nearPlane.d -= 0.0001f * std::fabs(nearPlane.d);
    MinMaxAABB bounds;
    CalculateClippedPolygonsProjectedBounds(points, counts, polygonCount, nearPlane, camera.worldToClip, bounds);
    const float width = bounds.m_Max.x - bounds.m_Min.x;
    const float height = bounds.m_Max.y - bounds.m_Min.y;
    if (!(width > 0.0f) && !(height > 0.0f))
        return false;
    rect[0] = (bounds.m_Min.x + 1.0f) * 0.5f;
    rect[1] = (bounds.m_Min.y + 1.0f) * 0.5f;
    rect[2] = width * 0.5f;
    rect[3] = height * 0.5f;
    return true;
}

void CullLocalLights(const LightCullingCamera& camera, LightCullingData& data)
{
    const int count = int(data.local.size());
    data.rects.clear();
    data.rects.resize(size_t(count) * 4, 0.0f);
    data.rectValid.clear();
    data.rectValid.resize(size_t(count), 0);
    data.visible.clear();
    data.offscreen.clear();
    data.offscreenFades.clear();
    if (count == 0)
        return;
    dynamic_array<uint8_t> results(kMemTempAlloc);
    dynamic_array<float> fades(kMemTempAlloc);
    results.clear();
    results.resize(size_t(count), 0);
    fades.clear();
    fades.resize(size_t(count), 0.0f);
    LightCullingJobData job;
    job.camera = &camera;
    job.data = &data;
    job.results = results.data();
    job.fades = fades.data();
    const int rangeCount = SplitIntoJobRanges(job.ranges, count, kMinLightsPerJob);
    if (GetJobQueue() != nullptr && rangeCount > 1)
    {
        JobFence fence;
        ScheduleJobForEach(fence, LightCullingJob, &job, rangeCount);
        SyncFence(fence);
    }
    else
    {
        for (int r = 0; r < rangeCount; ++r)
            LightCullingJob(&job, unsigned(r));
    }
    // Batches are in list order, so concatenating them is a walk over the lights.
    for (int i = 0; i < count; ++i)
    {
        if (results[size_t(i)] == kLightVisible)
            data.visible.push_back(i);
        else if (results[size_t(i)] == kLightOffscreen)
        {
            data.offscreen.push_back(i);
            data.offscreenFades.push_back(fades[size_t(i)]);
        }
    }
}

void AddCulledLocalLights(const LightCullingCamera& camera, LightCullingData& data, CulledLightList& out)
{
    // On-screen pass: lights without a valid rectangle move to the off-screen list with fade 1.
    dynamic_array<int32_t> onscreen(kMemTempAlloc);
    dynamic_array<int32_t> offscreen(kMemTempAlloc);
    dynamic_array<float> offscreenFades(kMemTempAlloc);
    for (int32_t index : data.visible)
    {
        const float* rect = &data.rects[size_t(index) * 4];
        if (data.rectValid[size_t(index)])
        {
            if (rect[2] <= 1e-5f || rect[3] <= 1e-5f)
                continue;
            onscreen.push_back(index);
        }
        else
        {
            offscreen.push_back(index);
            offscreenFades.push_back(1.0f);
        }
    }
    for (size_t i = 0; i < data.offscreen.size(); ++i)
    {
        offscreen.push_back(data.offscreen[i]);
        offscreenFades.push_back(data.offscreenFades[i]);
    }

    auto addRecord = [&](int32_t index, bool visible, float fade) {
        Light& light = *data.local[size_t(index)];
        const float* sphere = &data.spheres[size_t(index) * 4];
        CulledLight record;
        FillCommon(record, light);
        record.lightIndex = index;
        record.visibleFlag = visible ? 1 : 0;
        record.offScreen = visible ? 0 : 1;
        record.fade = fade;
        for (int k = 0; k < 4; ++k)
        {
            record.screenRect[k] = visible ? data.rects[size_t(index) * 4 + size_t(k)] : 0.0f;
            record.sphere[k] = sphere[k];
        }
        const Vector3f& position = light.GetWorldPosition();
        record.position[0] = position.x, record.position[1] = position.y, record.position[2] = position.z;
        record.range = light.GetRange();
        const float radius = sphere[3];
        const Vector3f centre(sphere[0], sphere[1], sphere[2]);
        const float depth = Dot(centre - camera.position, camera.forward);
        float minDepth;
        if (record.type == kLightKindPoint)
        {
            record.intersectsNear = depth - 1.27f * radius <= 1.001f * camera.nearClip ? 1 : 0;
            record.intersectsFar = depth + 1.27f * radius >= 0.999f * camera.farClip ? 1 : 0;
            record.bounds = AABB(centre, Vector3f(radius, radius, radius));
            minDepth = depth - radius;
        }
        else
        {
            Vector3f pyramid[5];
            CalculateSpotLightPyramidPoints(light.GetRange(), light.GetCotanHalfSpotAngle(), LightToWorldNoScale(light),
                                            pyramid);
            MinMaxAABB box;
            float nearest = kInfinity, farthest = -kInfinity;
            for (const Vector3f& p : pyramid)
            {
                const float d = Dot(p - camera.position, camera.forward);
                nearest = std::min(nearest, d);
                farthest = std::max(farthest, d);
                box.Encapsulate(p);
            }
            record.intersectsNear = nearest <= 1.001f * camera.nearClip ? 1 : 0;
            record.intersectsFar = farthest >= 0.999f * camera.farClip ? 1 : 0;
            record.bounds = AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
            minDepth = std::max(nearest, depth - radius);
            if (minDepth > camera.farClip)
            {
                record.visibleFlag = 0;
                record.screenRect[0] = record.screenRect[1] = record.screenRect[2] = record.screenRect[3] = 0.0f;
            }
        }
        record.shadowFlag = 0;
        if (minDepth < camera.shadowDistance && camera.shadowDistance > camera.nearClip)
            record.shadowFlag = 1;
        if (record.bakeMode == kLightMixed && record.shadowFlag == 0)
        {
            record.visibleFlag = 0;
            record.screenRect[0] = record.screenRect[1] = record.screenRect[2] = record.screenRect[3] = 0.0f;
        }
        out.lights.push_back(record);
    };

    int32_t* counters[4] = {&out.spotCount, &out.pointCount, &out.offscreenSpotCount, &out.offscreenPointCount};
    for (int pass = 0; pass < 2; ++pass)
    {
        const dynamic_array<int32_t>& indices = pass == 0 ? onscreen : offscreen;
        for (int typePass = 0; typePass < 2; ++typePass)
        {
            const int wanted = typePass == 0 ? kLightKindSpot : kLightKindPoint;
            int added = 0;
            for (size_t i = 0; i < indices.size(); ++i)
            {
                if (data.local[size_t(indices[i])]->GetType() != wanted)
                    continue;
                addRecord(indices[i], pass == 0, pass == 0 ? 1.0f : offscreenFades[i]);
                ++added;
            }
            *counters[pass * 2 + typePass] = added;
        }
    }
}
