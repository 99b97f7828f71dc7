#include "Runtime/Geometry/Intersection.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Geometry/Sphere.h"

namespace
{
// Box half width along the normal.
inline float ProjectedRadius(const Vector3f& n, const Vector3f& extent)
{
    return std::fabs(n.x) * extent.x + std::fabs(n.y) * extent.y + std::fabs(n.z) * extent.z;
}

inline bool BoxOutsidePlane(const AABB& box, const Plane& plane)
{
    const float dist = Dot(plane.normal, box.m_Center) + plane.d;
    return dist + ProjectedRadius(plane.normal, box.m_Extent) < 0.0f;
}

inline Vector3f Column(const Matrix4x4f& m, int c)
{
    return Vector3f(m.m_Data[c * 4], m.m_Data[c * 4 + 1], m.m_Data[c * 4 + 2]);
}
} // namespace

bool IntersectAABBAABBExclusive(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(std::fabs(a.m_Center[i] - b.m_Center[i]) < a.m_Extent[i] + b.m_Extent[i]))
            return false;
    }
    return true;
}

bool IntersectMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (b.m_Max[i] < a.m_Min[i] || a.m_Max[i] < b.m_Min[i])
            return false;
    }
    return true;
}

bool IntersectionMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& out)
{
    if (!IntersectMinMaxAABB(a, b))
        return false;
    out.m_Min = Max(a.m_Min, b.m_Min);
    out.m_Max = Min(a.m_Max, b.m_Max);
    return true;
}

bool IntersectAABBSphere(const AABB& box, const Sphere& sphere)
{
    return box.SqrDistanceToPoint(sphere.center) < sphere.radius * sphere.radius;
}

bool IntersectTransformedAABBSphere(const AABB& localBox, const Matrix4x4f& m, int transformType,
                                    const Sphere& sphere)
{
    const Vector3f translation(m.m_Data[12], m.m_Data[13], m.m_Data[14]);
    if ((transformType & NonUniformScale) == 0)
    {
        const float inv = transformType == NoScale ? 1.0f : 1.0f / Magnitude(Column(m, 0));
        const Vector3f offset = sphere.center - translation;
        Vector3f local;
        for (int i = 0; i < 3; ++i)
            local[i] = Dot(offset, Column(m, i)) * inv * inv;
        const float localRadius = sphere.radius * inv;
        return localBox.SqrDistanceToPoint(local) < localRadius * localRadius;
    }

    const Vector3f worldCenter = m.MultiplyPoint3(localBox.m_Center);
    const Vector3f offset = sphere.center - worldCenter;
    const float r = sphere.radius;
    if (SqrMagnitude(offset) < r * r)
        return true;

    Vector3f axis[3];
    float length[3];
    for (int i = 0; i < 3; ++i)
    {
        axis[i] = Column(m, i);
        length[i] = Magnitude(axis[i]);
        if (length[i] > 0.0f)
            axis[i] /= length[i];
    }
    const float skew = std::max(std::max(std::fabs(Dot(axis[0], axis[1])), std::fabs(Dot(axis[1], axis[2]))),
                                std::fabs(Dot(axis[2], axis[0])));
    const bool skewed = skew > 1e-4f;

    Vector3f normal[3];
    float half[3];
    if (skewed)
    {
        // Face normals of the parallelepiped: the rows of the inverse axis matrix.
        Matrix4x4f axes;
        axes.SetAxisColumns(axis[0], axis[1], axis[2]);
        Matrix4x4f inverse;
        InvertAffineMatrix4x4(axes.GetPtr(), inverse.GetPtr());
        for (int i = 0; i < 3; ++i)
        {
            Vector3f n(inverse.Get(i, 0), inverse.Get(i, 1), inverse.Get(i, 2));
            const float len = Magnitude(n);
            normal[i] = len > 1e-5f ? n / len : Vector3f(0.0f, 0.0f, 0.0f);
            half[i] = localBox.m_Extent[i] * std::fabs(Dot(Column(m, i), normal[i]));
        }
    }
    else
    {
        for (int i = 0; i < 3; ++i)
        {
            normal[i] = axis[i];
            half[i] = localBox.m_Extent[i] * length[i];
        }
    }

    float dist[3];
    for (int i = 0; i < 3; ++i)
        dist[i] = std::max(0.0f, std::fabs(Dot(offset, normal[i])) - half[i]);
    if (skewed)
        return std::max(std::max(dist[0], dist[1]), dist[2]) < r;
    return dist[0] * dist[0] + dist[1] * dist[1] + dist[2] * dist[2] < r * r;
}

float TriangleArea3D(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return 0.5f * Magnitude(Cross(b - a, c - a));
}

bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (BoxOutsidePlane(box, planes[i]))
            return false;
    }
    return true;
}

bool IntersectAABBFrustum(const AABB& box, const Plane planes[6])
{
    return IntersectAABBPlaneBounds(box, planes, 6);
}

bool IntersectAABBPlaneBoundsMasked(const AABB& box, const Plane* planes, unsigned mask)
{
    // Walk bit values while they do not exceed the mask; 64-bit so the top bit ends the walk.
    int k = 0;
    for (unsigned long long bit = 1; bit <= mask; bit <<= 1, ++k)
    {
        if ((mask & bit) && BoxOutsidePlane(box, planes[k]))
            return false;
    }
    return true;
}

int PackPlanesInFours(const Plane* planes, int count, PackedPlanes4* packed)
{
    if (count < 1)
        return 0;
    const int packedCount = (count + 3) & ~3;
    for (int i = 0; i < packedCount; ++i)
    {
        const Plane& p = planes[i < count ? i : count - 1];
        PackedPlanes4& group = packed[i / 4];
        group.nx[i % 4] = p.normal.x;
        group.ny[i % 4] = p.normal.y;
        group.nz[i % 4] = p.normal.z;
        group.d[i % 4] = p.d;
    }
    return packedCount;
}

bool IntersectAABBPackedPlanes(const AABB& box, const PackedPlanes4* packed, int packedCount)
{
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
    for (int g = 0; g < packedCount / 4; ++g)
    {
        const PackedPlanes4& p = packed[g];
        bool outside = false;
        for (int lane = 0; lane < 4; ++lane)
        {
            const float dist = p.nx[lane] * c.x + p.ny[lane] * c.y + p.nz[lane] * c.z + p.d[lane];
            const float radius =
                std::fabs(p.nx[lane]) * e.x + std::fabs(p.ny[lane]) * e.y + std::fabs(p.nz[lane]) * e.z;
            outside |= dist + radius < 0.0f;
        }
        if (outside)
            return false;
    }
    return true;
}

float PointDistanceBehindPlanes(const Vector3f& p, const Plane* planes, int count)
{
    float best = -std::numeric_limits<float>::infinity();
    bool behind = false;
    for (int i = 0; i < count; ++i)
    {
        const float dist = planes[i].GetDistanceToPoint(p);
        if (dist < 0.0f && dist > best)
        {
            best = dist;
            behind = true;
        }
    }
    return behind ? -best : 0.0f;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& tNear, float& tFar)
{
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i)
    {
        const float inv = 1.0f / ray.direction[i];
        const float toCenter = box.m_Center[i] - ray.origin[i];
        float a = inv * (toCenter - box.m_Extent[i]);
        float b = inv * (toCenter + box.m_Extent[i]);
        if (a > b)
            std::swap(a, b);
        // NaN (origin on a slab face with a zero direction) fails both comparisons.
        if (b < tmax)
            tmax = b;
        if (a > tmin)
            tmin = a;
        if (tmax < tmin || tmax < 0.0f)
            return false;
    }
    tNear = tmin;
    tFar = tmax;
    return true;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& tNear)
{
    float tFar;
    return IntersectRayAABB(ray, box, tNear, tFar);
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& t)
{
    const float den = Dot(plane.normal, ray.direction);
    if (std::fabs(den) <= 1e-6f)
        return false;
    t = (-Dot(plane.normal, ray.origin) - plane.d) / den;
    return t > 0.0f;
}

bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f& hit)
{
    const Vector3f v = p1 - p0;
    const float den = Dot(v, plane.normal);
    if (std::fabs(den) <= 1e-6f)
        return false;
    const float t = (-Dot(p0, plane.normal) - plane.d) / den;
    if (t < 0.0f || t > 1.0f)
        return false;
    hit = p0 + v * t;
    return true;
}
