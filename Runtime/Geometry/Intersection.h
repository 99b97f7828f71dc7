#pragma once
// Intersection tests of boxes, spheres, planes, rays and segments. Pure functions: degenerate
// input gives a fixed answer, never an error. IntersectAABBAABB lives with the box itself.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Geometry/Plane.h"

class Matrix4x4f;
struct Ray;
struct Sphere;

// Strict on every axis: touching boxes do not intersect.
bool IntersectAABBAABBExclusive(const AABB& a, const AABB& b);
// Inclusive: touching boxes intersect.
bool IntersectMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b);
// The overlap of the two boxes; false (out untouched) when they do not meet.
bool IntersectionMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& out);
// Squared distance strictly below radius²: a sphere touching the box does not intersect it.
bool IntersectAABBSphere(const AABB& box, const Sphere& sphere);
// localBox in the space of localToWorld, whose scale kind is transformType (TransformType bits);
// the sphere in world space. Conservative for skewed, non-uniformly scaled boxes.
bool IntersectTransformedAABBSphere(const AABB& localBox, const Matrix4x4f& localToWorld, int transformType,
                                    const Sphere& sphere);
float TriangleArea3D(const Vector3f& a, const Vector3f& b, const Vector3f& c);

// False as soon as the box lies wholly outside one plane; true for count <= 0.
bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int count);
bool IntersectAABBFrustum(const AABB& box, const Plane planes[6]);
// Tests plane k only when bit k of mask is set.
bool IntersectAABBPlaneBoundsMasked(const AABB& box, const Plane* planes, unsigned mask);

// Four planes regrouped for four-wide tests: normals' x, y, z, then the distances.
struct alignas(16) PackedPlanes4
{
    float nx[4];
    float ny[4];
    float nz[4];
    float d[4];
};
// Writes (count + 3) / 4 groups, lanes past the last plane repeating it; answers the packed count
// (a multiple of 4), or 0 writing nothing when count < 1.
int PackPlanesInFours(const Plane* planes, int count, PackedPlanes4* packed);
// packedCount as PackPlanesInFours answered it.
bool IntersectAABBPackedPlanes(const AABB& box, const PackedPlanes4* packed, int packedCount);

// How far p lies behind the plane it is least behind; 0 when inside every plane.
float PointDistanceBehindPlanes(const Vector3f& p, const Plane* planes, int count);

// Slab test; tNear is negative when the origin is inside the box.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& tNear, float& tFar);
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& tNear);
// t is written whenever the ray is not parallel; the answer is t > 0.
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& t);
// Both ends of the segment count.
bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f& hit);
