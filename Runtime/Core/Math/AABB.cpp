#include "Runtime/Core/Math/AABB.h"
#include <cmath>
#include <limits>
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/QuaternionConversion.h"

constinit const AABB AABB::zero(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));

MinMaxAABB::MinMaxAABB()
{
    Init();
}

void MinMaxAABB::Init()
{
    const float inf = std::numeric_limits<float>::infinity();
    m_Min = Vector3f(inf, inf, inf);
    m_Max = Vector3f(-inf, -inf, -inf);
}

void MinMaxAABB::GetCorners(Vector3f outCorners[8]) const
{
    outCorners[0] = Vector3f(m_Min.x, m_Min.y, m_Min.z);
    outCorners[1] = Vector3f(m_Max.x, m_Min.y, m_Min.z);
    outCorners[2] = Vector3f(m_Max.x, m_Max.y, m_Min.z);
    outCorners[3] = Vector3f(m_Min.x, m_Max.y, m_Min.z);
    outCorners[4] = Vector3f(m_Min.x, m_Min.y, m_Max.z);
    outCorners[5] = Vector3f(m_Max.x, m_Min.y, m_Max.z);
    outCorners[6] = Vector3f(m_Max.x, m_Max.y, m_Max.z);
    outCorners[7] = Vector3f(m_Min.x, m_Max.y, m_Max.z);
}

bool AABB::Contains(const Vector3f& point) const
{
    for (int i = 0; i < 3; ++i)
    {
        if (point[i] < m_Center[i] - m_Extent[i] || point[i] > m_Center[i] + m_Extent[i])
            return false;
    }
    return true;
}

float AABB::SqrDistanceToPoint(const Vector3f& point) const
{
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float d = point[i] - m_Center[i];
        if (d < -m_Extent[i])
        {
            const float delta = d + m_Extent[i];
            sum += delta * delta;
        }
        else if (d > m_Extent[i])
        {
            const float delta = d - m_Extent[i];
            sum += delta * delta;
        }
    }
    return sum;
}

void AABB::ClosestPoint(const Vector3f& point, Vector3f& outPoint, float& outSqrDistance) const
{
    Vector3f d = point - m_Center;
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        if (d[i] < -m_Extent[i])
        {
            const float delta = d[i] + m_Extent[i];
            sum += delta * delta;
            d[i] = -m_Extent[i];
        }
        else if (d[i] > m_Extent[i])
        {
            const float delta = d[i] - m_Extent[i];
            sum += delta * delta;
            d[i] = m_Extent[i];
        }
    }
    if (sum == 0.0f)
    {
        outPoint = point;
        outSqrDistance = 0.0f;
    }
    else
    {
        outPoint = m_Center + d;
        outSqrDistance = sum;
    }
}

bool AABB::IsInside(const AABB& outer) const
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(m_Center[i] - m_Extent[i] >= outer.m_Center[i] - outer.m_Extent[i]))
            return false;
        if (!(m_Center[i] + m_Extent[i] <= outer.m_Center[i] + outer.m_Extent[i]))
            return false;
    }
    return true;
}

void AABB::GetCorners(Vector3f outCorners[8]) const
{
    for (int i = 0; i < 8; ++i)
    {
        outCorners[i] = Vector3f(m_Center.x + ((i & 1) ? m_Extent.x : -m_Extent.x),
                                 m_Center.y + ((i & 2) ? m_Extent.y : -m_Extent.y),
                                 m_Center.z + ((i & 4) ? m_Extent.z : -m_Extent.z));
    }
}

namespace
{
// Extent on axis i: sum over k of |m(i, k) * extent k|.
template <class Matrix> Vector3f RotateExtents(const Matrix& m, const Vector3f& extent)
{
    Vector3f out;
    for (int i = 0; i < 3; ++i)
    {
        out[i] = std::fabs(m.Get(i, 0) * extent.x) + std::fabs(m.Get(i, 1) * extent.y) +
                 std::fabs(m.Get(i, 2) * extent.z);
    }
    return out;
}
} // namespace

void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& out)
{
    const Vector3f center = m.MultiplyPoint3(box.m_Center);
    const Vector3f extent = RotateExtents(m, box.m_Extent);
    out.m_Center = center;
    out.m_Extent = extent;
}

void TransformAABBByRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation,
                             AABB& out)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(rotation, m);
    const Vector3f center = m.MultiplyVector3(box.m_Center) + position;
    const Vector3f extent = RotateExtents(m, box.m_Extent);
    out.m_Center = center;
    out.m_Extent = extent;
}

void InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(Conjugate(rotation), m);
    const Vector3f center = m.MultiplyVector3(box.m_Center - position);
    const Vector3f extent = RotateExtents(m, box.m_Extent);
    out.m_Center = center;
    out.m_Extent = extent;
}

void TransformAABBCornersToMinMax(const MinMaxAABB& box, const Matrix4x4f& m, MinMaxAABB& out)
{
    Vector3f corners[8];
    box.GetCorners(corners);
    MinMaxAABB result;
    for (const Vector3f& corner : corners)
        result.Encapsulate(m.MultiplyPoint3(corner));
    out = result;
}

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(std::fabs(a.m_Center[i] - b.m_Center[i]) <= a.m_Extent[i] + b.m_Extent[i]))
            return false;
    }
    return true;
}

MinMaxAABB CalculateMinMaxOfPointPairs(const PointPairEntry* entries, int count)
{
    MinMaxAABB box;
    for (int i = 0; i < count; ++i)
    {
        box.Encapsulate(entries[i].first);
        box.Encapsulate(entries[i].second);
    }
    return box;
}

bool IntersectAABBWithAny(const PointPairEntry& entry, const AABB* boxes, int count)
{
    const Vector3f delta = entry.second - entry.first;
    const AABB pairBox(entry.first + delta * 0.5f, Abs(delta) * 0.5f);
    for (int i = 0; i < count; ++i)
    {
        if (IntersectAABBAABB(pairBox, boxes[i]))
            return true;
    }
    return false;
}
