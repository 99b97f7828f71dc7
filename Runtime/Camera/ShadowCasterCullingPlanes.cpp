#include "Runtime/Camera/ShadowCasterCullingPlanes.h"
#include <cmath>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

namespace
{
enum
{
    kLeft = 0,
    kRight,
    kBottom,
    kTop,
    kNear,
    kFar
};

// Clip-space direction of each frustum plane; constant data, so no run-time set-up is needed.
const Vector3f kPlaneAxes[6] = {Vector3f(-1, 0, 0), Vector3f(1, 0, 0), Vector3f(0, -1, 0),
                                Vector3f(0, 1, 0),  Vector3f(0, 0, -1), Vector3f(0, 0, 1)};
// The side planes in walking order around the frustum.
const int kSideRing[4] = {kLeft, kBottom, kRight, kTop};

Vector3f ClipToWorldPoint(const Matrix4x4f& m, const Vector3f& p)
{
    const float* d = m.GetPtr();
    const float w = d[3] * p.x + d[7] * p.y + d[11] * p.z + d[15];
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0.0f, 0.0f, 0.0f);
    return Vector3f(d[0] * p.x + d[4] * p.y + d[8] * p.z + d[12], d[1] * p.x + d[5] * p.y + d[9] * p.z + d[13],
                    d[2] * p.x + d[6] * p.y + d[10] * p.z + d[14]) /
           w;
}
} // namespace

int CalculateEdgeCullingPlane(bool orthographic, const Plane frustum[6], const Matrix4x4f& clipToWorld,
                              const Vector3f& eye, float nearFraction, float farFraction, int p, int q, int r,
                              int lightType, const Vector3f& lightVector, Plane& out)
{
    const Vector3f mid = kPlaneAxes[p] + kPlaneAxes[q];
    const Vector3f clip0 = mid - kPlaneAxes[r];
    const Vector3f clip1 = mid + kPlaneAxes[r];
    Vector3f end0 = ClipToWorldPoint(clipToWorld, clip0);
    Vector3f end1 = ClipToWorldPoint(clipToWorld, clip1);
    if (!orthographic)
    {
        end0 = eye + (end0 - eye) * (clip0.z < 0.0f ? nearFraction : farFraction);
        end1 = eye + (end1 - eye) * (clip1.z < 0.0f ? nearFraction : farFraction);
    }
    Vector3f direction = end1 - end0;
    Vector3f normal;
    if (lightType == 1)
    {
        const float length = Magnitude(direction);
        direction = length > 0.00001f ? direction / length : Vector3f(0.0f, 0.0f, 0.0f);
        normal = Cross(direction, lightVector);
        const float normalLength = Magnitude(normal);
        // The light runs along the edge: the edge bounds nothing.
        if (normalLength < 0.001f)
            return 0;
        normal = normal / normalLength;
    }
    else
    {
        normal = Cross(direction, lightVector - end0);
        const float normalLength = Magnitude(normal);
        normal = normalLength > 0.0f ? normal / normalLength : Vector3f(0.0f, 0.0f, 0.0f);
    }
    if (Dot(normal, frustum[p].normal + frustum[q].normal) < 0.0f)
        normal = -normal;
    out = Plane(normal, -Dot(normal, end0));
    return 1;
}

void CalculateShadowCasterCullingPlanes(bool orthographic, const Plane frustum[6], const Matrix4x4f& clipToWorld,
                                        const Vector3f& eye, float nearFraction, float farFraction, int lightType,
                                        const Vector3f& lightVector, ShadowCasterCullingPlanes& out,
                                        const uint8_t excluded[6])
{
    out.count = 0;
    bool facesLight[6];
    bool usable[6];
    for (int i = 0; i < 6; ++i)
    {
        Plane plane = frustum[i];
        usable[i] = true;
        if (lightType == 1)
        {
            const float s = Dot(plane.normal, lightVector);
            facesLight[i] = s < 0.0f;
            if (s >= 0.0f)
                continue;
        }
        else
        {
            const float s = plane.GetDistanceToPoint(lightVector);
            facesLight[i] = false;
            if (s <= -0.01f)
                continue;
            facesLight[i] = true;
            if (s < 0.01f)
                usable[i] = false;
            // A light just behind the plane: move the plane back onto the light.
            if (s < 0.0f)
                plane.d -= s;
        }
        if (excluded[i] != 0)
            continue;
        out.planes[out.count++] = plane;
        if (out.count == kMaxShadowCasterCullingPlanes)
            return;
    }

    for (int j = 0; j < 4; ++j)
    {
        const int a = kSideRing[j];
        const int b = kSideRing[(j + 1) & 3];
        if (excluded[a] != 0 || facesLight[a] == facesLight[b] || !usable[a] || !usable[b])
            continue;
        if (CalculateEdgeCullingPlane(orthographic, frustum, clipToWorld, eye, nearFraction, farFraction, a, b, kFar,
                                      lightType, lightVector, out.planes[out.count]) != 0)
        {
            if (++out.count == kMaxShadowCasterCullingPlanes)
                return;
        }
    }

    for (int c = kNear; c <= kFar; ++c)
    {
        if (excluded[c] != 0)
            continue;
        for (int j = 0; j < 4; ++j)
        {
            const int a = kSideRing[j];
            const int n = kSideRing[(j + 1) & 3];
            if (facesLight[c] == facesLight[a] || !usable[c] || !usable[a])
                continue;
            if (CalculateEdgeCullingPlane(orthographic, frustum, clipToWorld, eye, nearFraction, farFraction, c, a,
                                          n, lightType, lightVector, out.planes[out.count]) != 0)
            {
                if (++out.count == kMaxShadowCasterCullingPlanes)
                    return;
            }
        }
    }
}
