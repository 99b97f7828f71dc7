#include "Runtime/Camera/ShadowCascades.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ShadowCasterDrawing.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Geometry/FrustumGeometry.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/PolygonClipping.h"
#include "Runtime/GI/QualitySettings.h"

namespace
{
int ShadowProjectionSetting()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? quality->GetCurrent().shadowProjection : 1;
}

void SetTextureBias(Matrix4x4f& m)
{
    m.SetIdentity();
    m.Get(0, 0) = m.Get(1, 1) = m.Get(2, 2) = 0.5f;
    m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0.5f;
}

// Extent of points along an axis, measured from origin.
void RangeAlong(const Vector3f* points, int count, const Vector3f& origin, const Vector3f& axis, float& lo,
                float& hi)
{
    lo = 1e30f;
    hi = -1e30f;
    for (int i = 0; i < count; ++i)
    {
        const float t = Dot(points[i] - origin, axis);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
}
} // namespace

int ValidShadowCascadeCount(int count)
{
    if (count >= 4)
        return 4;
    if (count >= 2)
        return 2;
    return 1;
}

void CalculateShadowCascadeSplits(float nearDistance, float farDistance, int count, float distances[5],
                                  float fractions[5])
{
    count = ValidShadowCascadeCount(count);
    distances[0] = nearDistance;
    distances[count] = farDistance;
    fractions[0] = 0.0f;
    fractions[count] = 1.0f;
    const QualitySettings* quality = GetQualitySettingsPtr();
    const QualitySetting defaults;
    const QualitySetting& level = quality != nullptr ? quality->GetCurrent() : defaults;
    if (count == 4)
    {
        fractions[1] = level.shadowCascade4Split.x;
        fractions[2] = level.shadowCascade4Split.y;
        fractions[3] = level.shadowCascade4Split.z;
    }
    else if (count == 2)
    {
        fractions[1] = level.shadowCascade2Split;
    }
    else
    {
        return;
    }
    for (int i = 1; i < count; ++i)
        distances[i] = nearDistance + (farDistance - nearDistance) * fractions[i];
}

void FitShadowCascade(const LightShadowRecord& record, int cascade, ShadowCascadeFit& fit,
                      const ShadowLightAxes& axes, const MinMaxAABB& casterBounds, const MinMaxAABB& shadowBounds,
                      float cellWidth, float cellHeight)
{
    const ShadowCullingData& culling = record.culling;
    const ShadowCascadeInfo& info = record.cascades;
    const int projection = ShadowProjectionSetting();
    const bool stable = projection == 1;
    fit.rendered = false;
    if (culling.camera == nullptr || !(culling.projectionFar > culling.projectionNear))
        return;
    const Camera& camera = *culling.camera;

    float scale = 1.0f;
    Matrix4x4f clipToCorners = culling.cameraClipToWorld;
    if (stable)
    {
        Matrix4x4f implicitProjection;
        camera.GetImplicitProjectionMatrix(culling.projectionNear, culling.projectionFar, implicitProjection);
        InvertMatrix4x4Full(implicitProjection.GetPtr(), clipToCorners.GetPtr());
        Vector3f corners[8];
        GetFrustumPoints(clipToCorners, corners);
        const float k = Magnitude(corners[6]) / culling.projectionFar; // clip (1, 1, 1)
        const float t = GetShadowSphereFraction(camera);
        if (k > 0.0f)
            scale = (t + std::sqrt(t * t + k * k * (1.0f - 2.0f * t))) / (k * k);
    }
    const float z = (culling.shadowDistance * scale - culling.projectionNear) /
                    (culling.projectionFar - culling.projectionNear);
    if (z <= 0.00001f)
        return;
    const int next = std::min(cascade + 1, int(kMaxShadowCascades));
    const float f0 = z * info.splitFractions[cascade];
    const float f1 = z * info.splitFractions[next];
    const float range = culling.projectionFar - culling.projectionNear;
    fit.nearSplit = culling.projectionNear + range * f0;
    fit.farSplit = culling.projectionNear + range * f1;
    Vector3f frustum[8], slice[8];
    GetFrustumPoints(clipToCorners, frustum);
    GetFrustumPortion(frustum, f0, f1, slice);

    dynamic_array<Vector3f> clipped(kMemTempAlloc);
    if (projection == 0)
    {
        ClipFrustumToBoxAndExtrude(slice, -axes.forward, casterBounds, clipped);
        if (clipped.empty())
        {
            fit.viewMatrix.SetIdentity();
            fit.projectionMatrix.SetOrtho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f);
            return;
        }
    }

    const Vector3f boxCenter = (casterBounds.m_Max + casterBounds.m_Min) * 0.5f;
    const float halfDiagonal = Magnitude(casterBounds.m_Max - casterBounds.m_Min) * 0.5f;
    const Vector3f origin = boxCenter - axes.forward * (1.2f * halfDiagonal);
    const MinMaxAABB combined(Min(shadowBounds.m_Min, casterBounds.m_Min), Max(shadowBounds.m_Max, casterBounds.m_Max));
    Vector3f boxCorners[8];
    combined.GetCorners(boxCorners);
    float depthLo, depthHi;
    RangeAlong(boxCorners, 8, origin, axes.forward, depthLo, depthHi);
    const float depthCenter = (depthLo + depthHi) * 0.5f;
    const float halfDepth = (depthHi - depthLo) * 0.5f;

    float rightLo, rightHi, upLo, upHi;
    if (stable)
    {
        // The stable fit's corners came from the projection alone: they are in camera space.
        Vector3f center;
        float radius;
        CalculateFrustumBoundingSphere(slice, center, radius);
        fit.farSplit = std::min(fit.farSplit, -center.z + radius);
        fit.sphereCenter = camera.GetCameraToWorldMatrix().MultiplyPoint3(center);
        fit.sphereRadius = radius;
        const float cr = Dot(fit.sphereCenter - origin, axes.right);
        const float cu = Dot(fit.sphereCenter - origin, axes.up);
        rightLo = cr - radius;
        rightHi = cr + radius;
        upLo = cu - radius;
        upHi = cu + radius;
    }
    else if (projection == 0)
    {
        RangeAlong(clipped.data(), int(clipped.size()), origin, axes.right, rightLo, rightHi);
        RangeAlong(clipped.data(), int(clipped.size()), origin, axes.up, upLo, upHi);
    }
    else
    {
        RangeAlong(slice, 8, origin, axes.right, rightLo, rightHi);
        RangeAlong(slice, 8, origin, axes.up, upLo, upHi);
    }
    float extentRight = rightHi - rightLo;
    float extentUp = upHi - upLo;
    if (info.cascadeCount > 1)
    {
        extentRight += extentRight / cellWidth * 10.0f;
        extentUp += extentUp / cellHeight * 10.0f;
    }
    fit.texelSizeX = extentRight / cellWidth;
    fit.texelSizeY = extentUp / cellHeight;

    Vector3f center = origin + axes.right * ((rightLo + rightHi) * 0.5f) + axes.up * ((upLo + upHi) * 0.5f) +
                      axes.forward * depthCenter;
    // Whole texels along right and up, so that a moving camera does not make the edges crawl.
    const double alongRight = double(center.x) * axes.right.x + double(center.y) * axes.right.y +
                              double(center.z) * axes.right.z;
    const double alongUp = double(center.x) * axes.up.x + double(center.y) * axes.up.y + double(center.z) * axes.up.z;
    if (fit.texelSizeX > 0.0f)
        center = center - axes.right * float(std::fmod(alongRight, double(fit.texelSizeX)));
    if (fit.texelSizeY > 0.0f)
        center = center - axes.up * float(std::fmod(alongUp, double(fit.texelSizeY)));

    const Vector3f position = center - axes.forward * (1.1f * halfDepth);
    fit.lightMatrix.SetPositionAndAxes(position, axes.right, axes.up, axes.forward);
    Matrix4x4f flipped = fit.lightMatrix;
    flipped.Get(0, 2) = -flipped.Get(0, 2);
    flipped.Get(1, 2) = -flipped.Get(1, 2);
    flipped.Get(2, 2) = -flipped.Get(2, 2);
    InvertMatrix4x4Full(flipped.GetPtr(), fit.viewMatrix.GetPtr());
    fit.projectionNear = 0.1f * halfDepth;
    fit.projectionFar = 2.2f * halfDepth;
    fit.projectionMatrix.SetOrtho(-extentRight * 0.5f, extentRight * 0.5f, -extentUp * 0.5f, extentUp * 0.5f,
                                  fit.projectionNear, fit.projectionFar);
    Matrix4x4f bias;
    SetTextureBias(bias);
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&fit.projectionMatrix, &fit.viewMatrix, &viewProjection);
    MultiplyMatrices4x4(&bias, &viewProjection, &fit.shadowMatrix);
    fit.rendered = true;
}

void CalculateCasterCascadeMasks(ShadowCasterRecord* casters, int casterCount, const ShadowCascadeFit* fits,
                                 int cascadeCount, const ShadowLightAxes& axes, const LightShadowRecord& record)
{
    cascadeCount = ValidShadowCascadeCount(cascadeCount);
    const int projection = ShadowProjectionSetting();
    if (projection == 0 && cascadeCount == 1)
        return;
    const ShadowCullingData& culling = record.culling;
    ShadowCasterCullingPlanes planes[kMaxShadowCascades];
    float circles[kMaxShadowCascades][3] = {};
    for (int i = 0; i < cascadeCount; ++i)
    {
        const ShadowCascadeFit& fit = fits[i];
        if (!fit.rendered)
            continue;
        if (projection == 1)
        {
            circles[i][0] = Dot(fit.sphereCenter, axes.right);
            circles[i][1] = Dot(fit.sphereCenter, axes.up);
            circles[i][2] = fit.sphereRadius;
        }
        if (cascadeCount > 1)
        {
            Plane slice[6];
            for (int p = 0; p < 6; ++p)
                slice[p] = culling.shadowCullPlanes[p];
            const float eyeAlong = Dot(culling.viewDirection, culling.eyePosition);
            slice[4] = Plane(culling.viewDirection, -(eyeAlong + fit.nearSplit));
            slice[5] = Plane(-culling.viewDirection, eyeAlong + fit.farSplit);
            const uint8_t excluded[6] = {1, 1, 1, 1, uint8_t(i == 0 ? 1 : 0), uint8_t(i == cascadeCount - 1 ? 1 : 0)};
            const bool orthographic = culling.camera != nullptr && culling.camera->GetOrthographic();
            CalculateShadowCasterCullingPlanes(orthographic, slice, culling.cameraClipToWorld, culling.eyePosition,
                                               fit.nearSplit / culling.projectionNear,
                                               fit.farSplit / culling.projectionFar, 1, axes.forward, planes[i],
                                               excluded);
        }
    }
    for (int c = 0; c < casterCount; ++c)
    {
        ShadowCasterRecord& caster = casters[c];
        uint32_t mask = (1u << cascadeCount) - 1u;
        const AABB& box = *caster.bounds;
        if (projection == 1)
        {
            const float radius = Magnitude(box.m_Extent);
            const float x = Dot(box.m_Center, axes.right);
            const float y = Dot(box.m_Center, axes.up);
            for (int i = 0; i < cascadeCount; ++i)
            {
                if (!fits[i].rendered)
                    continue;
                const float dx = x - circles[i][0];
                const float dy = y - circles[i][1];
                const float sum = radius + circles[i][2];
                if (dx * dx + dy * dy > sum * sum)
                    mask &= ~(1u << i);
            }
        }
        if (cascadeCount > 1)
        {
            for (int i = 0; i < cascadeCount; ++i)
                if (fits[i].rendered && (mask & (1u << i)) != 0 &&
                    !IntersectAABBPlaneBounds(box, planes[i].planes, planes[i].count))
                    mask &= ~(1u << i);
        }
        caster.cascadeMask = mask;
    }
}
