#pragma once
// Axis-aligned box by centre and extents (half sizes), and the operations that move boxes.
#include <cstdint>
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Vector3.h"

class Matrix4x4f;
struct Quaternionf;

struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent;

    constexpr AABB() {}
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}

    // Both borders count as inside.
    bool Contains(const Vector3f& point) const;
    // 0 inside the box.
    float SqrDistanceToPoint(const Vector3f& point) const;
    void ClosestPoint(const Vector3f& point, Vector3f& outPoint, float& outSqrDistance) const;
    // This box lies within outer (touching borders allowed).
    bool IsInside(const AABB& outer) const;
    // Corner index bits 0, 1, 2 choose +extent for x, y, z.
    void GetCorners(Vector3f outCorners[8]) const;

    static const AABB zero;
};

// m is affine. Outputs may be the input.
void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& out);
void TransformAABBByRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation,
                             AABB& out);
// The box in the local space of position and rotation.
void InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out);
void TransformAABBCornersToMinMax(const MinMaxAABB& box, const Matrix4x4f& m, MinMaxAABB& out);

// |c1 - c2| <= e1 + e2 on all three axes.
bool IntersectAABBAABB(const AABB& a, const AABB& b);

// One 28-byte entry of the ray-cast service's point pairs: a word the box code does not read, then two
// points.
struct PointPairEntry
{
    uint32_t word;
    Vector3f first;
    Vector3f second;
};
static_assert(sizeof(PointPairEntry) == 28, "point-pair entries are 28 bytes");

// The box around both points of every entry; empty (min +inf, max -inf) for no entries.
MinMaxAABB CalculateMinMaxOfPointPairs(const PointPairEntry* entries, int count);
// True at the first box that overlaps the box spanned by the entry's two points.
bool IntersectAABBWithAny(const PointPairEntry& entry, const AABB* boxes, int count);
