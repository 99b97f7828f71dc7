#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <random>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Geometry/Sphere.h"

namespace
{
const AABB kUnitBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));

Plane PlaneWithDistance(float distance)
{
    // Distance of the origin is `distance`.
    return Plane(Vector3f(1, 0, 0), distance);
}
} // namespace

TEST(Intersection, BoxesInclusiveAndExclusive)
{
    struct Case
    {
        const char* name;
        AABB other;
        bool inclusive;
        bool exclusive;
    };
    const Case cases[] = {
        {"overlapping", AABB(Vector3f(1.5f, 0, 0), Vector3f(1, 1, 1)), true, true},
        {"touching face to face", AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1)), true, false},
        {"touching on y only", AABB(Vector3f(0, 2, 0), Vector3f(1, 1, 1)), true, false},
        {"apart", AABB(Vector3f(0, 0, 2.01f), Vector3f(1, 1, 1)), false, false},
        {"inside", AABB(Vector3f(0.2f, 0, 0), Vector3f(0.1f, 0.1f, 0.1f)), true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IntersectAABBAABB(kUnitBox, c.other), c.inclusive);
        EXPECT_EQ(IntersectAABBAABBExclusive(kUnitBox, c.other), c.exclusive);
        EXPECT_EQ(IntersectAABBAABBExclusive(c.other, kUnitBox), c.exclusive);
    }
}

TEST(Intersection, MinMaxBoxesAndTheirOverlap)
{
    const MinMaxAABB a(Vector3f(0, 0, 0), Vector3f(2, 2, 2));
    MinMaxAABB out(Vector3f(9, 9, 9), Vector3f(9, 9, 9));
    EXPECT_TRUE(IntersectionMinMaxAABB(a, MinMaxAABB(Vector3f(1, -1, 2), Vector3f(3, 1, 5)), out));
    EXPECT_EQ(out.m_Min, Vector3f(1, 0, 2));
    EXPECT_EQ(out.m_Max, Vector3f(2, 1, 2));

    // Apart on z only: no overlap and the output stays as it was.
    const MinMaxAABB before = out;
    EXPECT_FALSE(IntersectMinMaxAABB(a, MinMaxAABB(Vector3f(0, 0, 2.5f), Vector3f(1, 1, 3))));
    EXPECT_FALSE(IntersectionMinMaxAABB(a, MinMaxAABB(Vector3f(0, 0, 2.5f), Vector3f(1, 1, 3)), out));
    EXPECT_EQ(out.m_Min, before.m_Min);
    EXPECT_EQ(out.m_Max, before.m_Max);
    // Touching corners count.
    EXPECT_TRUE(IntersectMinMaxAABB(a, MinMaxAABB(Vector3f(2, 2, 2), Vector3f(3, 3, 3))));
}

TEST(Intersection, BoxAndSphere)
{
    struct Case
    {
        const char* name;
        Sphere sphere;
        bool hit;
    };
    const Case cases[] = {
        {"centre inside", Sphere(Vector3f(0.5f, 0, 0), 0.01f), true},
        {"face within radius", Sphere(Vector3f(2.5f, 0, 0), 1.6f), true},
        {"touching exactly", Sphere(Vector3f(3, 0, 0), 2.0f), false},
        {"corner out of reach", Sphere(Vector3f(2, 2, 0), 1.4f), false},
        {"corner in reach", Sphere(Vector3f(2, 2, 0), 1.5f), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IntersectAABBSphere(kUnitBox, c.sphere), c.hit);
    }
}

TEST(Intersection, TransformedBoxAndSphereFollowTheMatrix)
{
    // Box of half size 1 at local (1, 0, 0); object scaled by 2 and moved by (10, 0, 0): world box
    // spans x 10..14, y and z -2..2.
    Matrix4x4f uniform;
    uniform.SetScale(Vector3f(2, 2, 2));
    uniform[12] = 10.0f;
    Matrix4x4f nonUniform;
    nonUniform.SetScale(Vector3f(2, 1, 1));
    nonUniform[12] = 10.0f;
    const AABB box(Vector3f(1, 0, 0), Vector3f(1, 1, 1));
    struct Case
    {
        const char* name;
        const Matrix4x4f* m;
        int type;
        Sphere sphere;
        bool hit;
    };
    const Case cases[] = {
        {"uniform, just reaching the face", &uniform, UniformScale, Sphere(Vector3f(15, 0, 0), 1.01f), true},
        {"uniform, short of the face", &uniform, UniformScale, Sphere(Vector3f(15, 0, 0), 0.99f), false},
        {"uniform, beside the box in y", &uniform, UniformScale, Sphere(Vector3f(12, 3, 0), 0.99f), false},
        {"no scale reads the matrix as it stands", &Matrix4x4f::identity, NoScale, Sphere(Vector3f(2.5f, 0, 0), 0.6f),
         true},
        // Non-uniform: world box spans x 10..14, y and z -1..1.
        {"non-uniform, centre near the box centre", &nonUniform, NonUniformScale, Sphere(Vector3f(12, 0, 0), 0.1f),
         true},
        {"non-uniform, reaching the y face", &nonUniform, NonUniformScale, Sphere(Vector3f(12, 1.5f, 0), 0.51f), true},
        {"non-uniform, short of the y face", &nonUniform, NonUniformScale, Sphere(Vector3f(12, 1.5f, 0), 0.49f), false},
        {"non-uniform, off the corner", &nonUniform, NonUniformScale, Sphere(Vector3f(15, 2, 0), 1.4f), false},
        {"non-uniform, at the corner", &nonUniform, NonUniformScale, Sphere(Vector3f(15, 2, 0), 1.42f), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IntersectTransformedAABBSphere(box, *c.m, c.type, c.sphere), c.hit);
    }
}

TEST(Intersection, SkewedBoxTestIsConservative)
{
    // Columns (1, 0, 0) and (1, 1, 0): a sheared, non-uniformly scaled unit box at the origin.
    Matrix4x4f m;
    m.SetIdentity();
    m[4] = 1.0f;
    m[5] = 1.0f;
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // The parallelogram's corner in x-y is (2, 1); a point off it along the diagonal: exact distance
    // is about 0.707, but every slab distance is at most 0.5, so the test reports a hit.
    const Sphere nearCorner(Vector3f(2.5f, 1.5f, 0), 0.6f);
    EXPECT_TRUE(IntersectTransformedAABBSphere(box, m, NonUniformScale, nearCorner));
    EXPECT_FALSE(IntersectTransformedAABBSphere(box, m, NonUniformScale, Sphere(Vector3f(2.5f, 1.5f, 0), 0.45f)));

    // Columns (1, 0, 0), (0.5, 0, 0), (0, 0, 1): the axis matrix has no inverse, the face normals are
    // zero, so every slab distance is 0 and any positive radius hits.
    Matrix4x4f flat;
    flat.SetIdentity();
    flat[4] = 0.5f;
    flat[5] = 0.0f;
    EXPECT_TRUE(IntersectTransformedAABBSphere(box, flat, NonUniformScale, Sphere(Vector3f(100, 100, 100), 0.001f)));
}

TEST(Intersection, TriangleArea)
{
    EXPECT_FLOAT_EQ(TriangleArea3D(Vector3f(0, 0, 0), Vector3f(3, 0, 0), Vector3f(0, 4, 0)), 6.0f);
    EXPECT_FLOAT_EQ(TriangleArea3D(Vector3f(1, 1, 1), Vector3f(2, 2, 2), Vector3f(3, 3, 3)), 0.0f);
}

TEST(Intersection, BoxAgainstPlanes)
{
    struct Case
    {
        const char* name;
        float distance;
        bool inside;
    };
    // Box spans x -1..1; the plane keeps x >= -distance.
    const Case cases[] = {
        {"wholly in front", 5.0f, true},
        {"straddling", 0.0f, true},
        {"exactly on the plane (dist + radius = 0)", -1.0f, true},
        {"wholly behind", -1.001f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Plane p = PlaneWithDistance(c.distance);
        EXPECT_EQ(IntersectAABBPlaneBounds(kUnitBox, &p, 1), c.inside);
        EXPECT_EQ(IntersectAABBPlaneBoundsMasked(kUnitBox, &p, 1u), c.inside);
        PackedPlanes4 packed[1];
        ASSERT_EQ(PackPlanesInFours(&p, 1, packed), 4);
        EXPECT_EQ(IntersectAABBPackedPlanes(kUnitBox, packed, 4), c.inside);
    }
    EXPECT_TRUE(IntersectAABBPlaneBounds(kUnitBox, nullptr, 0));
}

TEST(Intersection, MaskSelectsPlanes)
{
    const Plane planes[3] = {PlaneWithDistance(5), PlaneWithDistance(-3), PlaneWithDistance(5)};
    EXPECT_FALSE(IntersectAABBPlaneBounds(kUnitBox, planes, 3));
    EXPECT_TRUE(IntersectAABBPlaneBoundsMasked(kUnitBox, planes, 0x5u));
    EXPECT_FALSE(IntersectAABBPlaneBoundsMasked(kUnitBox, planes, 0x2u));
    EXPECT_TRUE(IntersectAABBPlaneBoundsMasked(kUnitBox, planes, 0u));
}

TEST(Intersection, SixPlanesPackIntoEightLanes)
{
    Plane planes[6];
    for (int i = 0; i < 6; ++i)
        planes[i] = Plane(Vector3f(float(i), float(i + 1), float(i + 2)), float(10 + i));
    PackedPlanes4 packed[2];
    ASSERT_EQ(PackPlanesInFours(planes, 6, packed), 8);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(packed) % 16, 0u);
    for (int lane = 0; lane < 8; ++lane)
    {
        const Plane& expected = planes[lane < 6 ? lane : 5];
        const PackedPlanes4& g = packed[lane / 4];
        EXPECT_EQ(g.nx[lane % 4], expected.normal.x) << lane;
        EXPECT_EQ(g.ny[lane % 4], expected.normal.y) << lane;
        EXPECT_EQ(g.nz[lane % 4], expected.normal.z) << lane;
        EXPECT_EQ(g.d[lane % 4], expected.d) << lane;
    }
    EXPECT_EQ(PackPlanesInFours(planes, 0, packed), 0);
}

TEST(Intersection, PackedAndPlainPlaneTestsAgree)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-3.0f, 3.0f);
    std::uniform_real_distribution<float> e(0.0f, 1.5f);
    for (int count = 1; count <= 9; ++count)
    {
        Plane planes[9];
        for (int i = 0; i < count; ++i)
            planes[i] = Plane(Vector3f(u(rng), u(rng), u(rng)), u(rng));
        PackedPlanes4 packed[3];
        const int packedCount = PackPlanesInFours(planes, count, packed);
        int accepted = 0;
        for (int b = 0; b < 500; ++b)
        {
            const AABB box(Vector3f(u(rng), u(rng), u(rng)), Vector3f(e(rng), e(rng), e(rng)));
            const bool plain = IntersectAABBPlaneBounds(box, planes, count);
            ASSERT_EQ(IntersectAABBPackedPlanes(box, packed, packedCount), plain) << count << " " << b;
            ASSERT_EQ(IntersectAABBPlaneBoundsMasked(box, planes, (1u << count) - 1), plain);
            accepted += plain;
        }
        if (count == 1)
        {
            EXPECT_GT(accepted, 0);
        }
    }
}

TEST(Intersection, PointDistanceBehindPlanes)
{
    const Plane planes[3] = {PlaneWithDistance(-5), PlaneWithDistance(-2), PlaneWithDistance(3)};
    EXPECT_FLOAT_EQ(PointDistanceBehindPlanes(Vector3f(0, 0, 0), planes, 3), 2.0f);
    EXPECT_FLOAT_EQ(PointDistanceBehindPlanes(Vector3f(10, 0, 0), planes, 3), 0.0f);
    EXPECT_FLOAT_EQ(PointDistanceBehindPlanes(Vector3f(0, 0, 0), planes, 0), 0.0f);
}

TEST(Intersection, RayAndBox)
{
    struct Case
    {
        const char* name;
        Ray ray;
        bool hit;
        float tNear;
        float tFar;
    };
    const Case cases[] = {
        {"from outside along x", Ray(Vector3f(-5, 0, 0), Vector3f(1, 0, 0)), true, 4.0f, 6.0f},
        {"unnormalised direction", Ray(Vector3f(-5, 0, 0), Vector3f(2, 0, 0)), true, 2.0f, 3.0f},
        {"starting inside", Ray(Vector3f(0.5f, 0, 0), Vector3f(1, 0, 0)), true, -1.5f, 0.5f},
        {"pointing away", Ray(Vector3f(-5, 0, 0), Vector3f(-1, 0, 0)), false, 0, 0},
        {"passing beside", Ray(Vector3f(-5, 1.5f, 0), Vector3f(1, 0, 0)), false, 0, 0},
        {"diagonal", Ray(Vector3f(-3, -3, 0), Vector3f(1, 1, 0)), true, 2.0f, 4.0f},
        {"along a face", Ray(Vector3f(-5, 1, 0), Vector3f(1, 0, 0)), true, 4.0f, 6.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float tNear = 99.0f, tFar = 99.0f;
        ASSERT_EQ(IntersectRayAABB(c.ray, kUnitBox, tNear, tFar), c.hit);
        float onlyNear = 99.0f;
        EXPECT_EQ(IntersectRayAABB(c.ray, kUnitBox, onlyNear), c.hit);
        if (!c.hit)
            continue;
        EXPECT_FLOAT_EQ(tNear, c.tNear);
        EXPECT_FLOAT_EQ(tFar, c.tFar);
        EXPECT_FLOAT_EQ(onlyNear, c.tNear);
    }
}

TEST(Intersection, RayAndPlane)
{
    const Plane floor(Vector3f(0, 1, 0), 0.0f);
    struct Case
    {
        const char* name;
        Ray ray;
        bool hit;
        bool written;
        float t;
    };
    const Case cases[] = {
        {"down onto it", Ray(Vector3f(0, 4, 0), Vector3f(0, -2, 0)), true, true, 2.0f},
        {"up away from it", Ray(Vector3f(0, 4, 0), Vector3f(0, 1, 0)), false, true, -4.0f},
        {"parallel", Ray(Vector3f(0, 4, 0), Vector3f(1, 1e-7f, 0)), false, false, 0.0f},
        {"starting on it", Ray(Vector3f(0, 0, 0), Vector3f(0, -1, 0)), false, true, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float t = 123.0f;
        EXPECT_EQ(IntersectRayPlane(c.ray, floor, t), c.hit);
        EXPECT_FLOAT_EQ(t, c.written ? c.t : 123.0f);
    }
}

TEST(Intersection, SegmentAndPlane)
{
    const Plane floor(Vector3f(0, 1, 0), 0.0f);
    struct Case
    {
        const char* name;
        Vector3f p0, p1;
        bool hit;
        Vector3f point;
    };
    const Case cases[] = {
        {"crossing", Vector3f(1, 2, 0), Vector3f(1, -2, 4), true, Vector3f(1, 0, 2)},
        {"ending on it", Vector3f(0, 2, 0), Vector3f(0, 0, 0), true, Vector3f(0, 0, 0)},
        {"just short of it", Vector3f(0, 1.0001f, 0), Vector3f(0, 0.0001f, 0), false, Vector3f()},
        {"parallel", Vector3f(0, 1, 0), Vector3f(5, 1, 0), false, Vector3f()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vector3f hit(7, 7, 7);
        EXPECT_EQ(IntersectSegmentPlane(c.p0, c.p1, floor, hit), c.hit);
        const Vector3f expected = c.hit ? c.point : Vector3f(7, 7, 7);
        EXPECT_TRUE(CompareApproximately(hit, expected, 1e-5f));
    }
}
