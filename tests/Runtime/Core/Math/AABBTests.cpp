#include <gtest/gtest.h>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace AABBTestsFile
{
using namespace MathTest;

namespace
{
const AABB kUnitBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
const float kInf = std::numeric_limits<float>::infinity();

Quaternionf AboutZ(float degrees)
{
    const float h = degrees * 3.14159265f / 360.0f;
    return Quaternionf(0, 0, std::sin(h), std::cos(h));
}
} // namespace

TEST(AABB, LayoutAndZero)
{
    EXPECT_EQ(sizeof(AABB), 6 * sizeof(float));
    EXPECT_EQ(sizeof(MinMaxAABB), 6 * sizeof(float));
    EXPECT_EQ(offsetof(AABB, m_Extent), 3 * sizeof(float));
    EXPECT_EQ(AABB::zero.m_Center, Vector3f(0, 0, 0));
    EXPECT_EQ(AABB::zero.m_Extent, Vector3f(0, 0, 0));
}

TEST(AABB, PointQueries)
{
    struct Case
    {
        std::string name;
        Vector3f point;
        bool contained;
        float sqrDistance;
        Vector3f closest;
    };
    const AABB box(Vector3f(1, 2, 3), Vector3f(1, 2, 3));
    const std::vector<Case> cases = {
        {"centre", Vector3f(1, 2, 3), true, 0.0f, Vector3f(1, 2, 3)},
        {"on the +x face", Vector3f(2, 2, 3), true, 0.0f, Vector3f(2, 2, 3)},
        {"on the -z face", Vector3f(1, 2, 0), true, 0.0f, Vector3f(1, 2, 0)},
        {"on a corner", Vector3f(0, 0, 0), true, 0.0f, Vector3f(0, 0, 0)},
        {"outside +x", Vector3f(4, 2, 3), false, 4.0f, Vector3f(2, 2, 3)},
        {"outside -y", Vector3f(1, -3, 3), false, 9.0f, Vector3f(1, 0, 3)},
        {"outside two axes", Vector3f(3, 2, 8), false, 1.0f + 4.0f, Vector3f(2, 2, 6)},
        {"outside all axes", Vector3f(-1, 6, -1), false, 1.0f + 4.0f + 1.0f, Vector3f(0, 4, 0)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(box.Contains(test.point), test.contained);
        EXPECT_FLOAT_EQ(box.SqrDistanceToPoint(test.point), test.sqrDistance);
        Vector3f closest(99, 99, 99);
        float sqrDistance = -1.0f;
        box.ClosestPoint(test.point, closest, sqrDistance);
        EXPECT_TRUE(VectorsNear(closest, test.closest, 1e-6f));
        EXPECT_FLOAT_EQ(sqrDistance, test.sqrDistance);
    }

    Vector3f closest;
    float sqrDistance;
    kUnitBox.ClosestPoint(Vector3f(2, 0, 0), closest, sqrDistance);
    EXPECT_EQ(closest, Vector3f(1, 0, 0));
    EXPECT_EQ(sqrDistance, 1.0f);
    EXPECT_EQ(kUnitBox.SqrDistanceToPoint(Vector3f(2, 0, 0)), 1.0f);
}

TEST(AABB, BoxContainment)
{
    struct Case
    {
        std::string name;
        AABB inner;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"itself", kUnitBox, true},
        {"smaller", AABB(Vector3f(0.5f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)), true},
        {"point at a corner", AABB(Vector3f(1, 1, 1), Vector3f(0, 0, 0)), true},
        {"out by a little on +x", AABB(Vector3f(0, 0, 0), Vector3f(1.0001f, 1, 1)), false},
        {"out on -y", AABB(Vector3f(0, -0.5f, 0), Vector3f(0.5f, 0.6f, 0.5f)), false},
        {"out on +z", AABB(Vector3f(0, 0, 0.5f), Vector3f(0.5f, 0.5f, 0.50001f)), false},
        {"disjoint", AABB(Vector3f(5, 5, 5), Vector3f(1, 1, 1)), false},
        {"bigger", AABB(Vector3f(0, 0, 0), Vector3f(2, 2, 2)), false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.inner.IsInside(kUnitBox), test.inside);
    }
}

TEST(AABB, CornersInIndexBitOrder)
{
    const AABB box(Vector3f(10, 20, 30), Vector3f(1, 2, 3));
    Vector3f corners[8];
    box.GetCorners(corners);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(corners[i],
                  Vector3f((i & 1) ? 11.0f : 9.0f, (i & 2) ? 22.0f : 18.0f, (i & 4) ? 33.0f : 27.0f));
    }

    const MinMaxBox minMax(Vector3f(1, 2, 3), Vector3f(4, 5, 6));
    minMax.GetCorners(corners);
    const Vector3f expected[8] = {{1, 2, 3}, {4, 2, 3}, {4, 5, 3}, {1, 5, 3},
                                  {1, 2, 6}, {4, 2, 6}, {4, 5, 6}, {1, 5, 6}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], expected[i]);
}

TEST(AABB, TransformByMatrix)
{
    const AABB box(Vector3f(1, 2, 3), Vector3f(4, 5, 6));

    // 90 degrees about z swaps the x and y extents.
    Matrix4x4f m;
    m.SetTR(Vector3f(10, 0, 0), AboutZ(90));
    AABB out;
    TransformAABB(box, m, out);
    EXPECT_TRUE(VectorsNear(out.m_Center, Vector3f(8, 1, 3), 1e-5f));
    EXPECT_TRUE(VectorsNear(out.m_Extent, Vector3f(5, 4, 6), 1e-5f));

    // Scale and 45 degrees: extent_i = sum |m_ik e_k|.
    m.SetTRS(Vector3f(0, 0, 0), AboutZ(45), Vector3f(2, 1, 1));
    TransformAABB(box, m, out);
    const float c = 0.70710678f;
    EXPECT_TRUE(VectorsNear(out.m_Extent, Vector3f(2 * c * 4 + c * 5, 2 * c * 4 + c * 5, 6), 1e-4f));
    EXPECT_TRUE(VectorsNear(out.m_Center, m.MultiplyPoint3(box.m_Center), 1e-6f));

    // Every transformed corner stays inside the result.
    Vector3f corners[8];
    box.GetCorners(corners);
    for (const Vector3f& corner : corners)
        EXPECT_LT(out.SqrDistanceToPoint(m.MultiplyPoint3(corner)), 1e-8f);

    // In place.
    AABB same = box;
    TransformAABB(same, m, same);
    EXPECT_EQ(same.m_Center, out.m_Center);
    EXPECT_EQ(same.m_Extent, out.m_Extent);
}

TEST(AABB, TransformByPositionAndRotation)
{
    std::mt19937 rng(31);
    for (int i = 0; i < 20; ++i)
    {
        const AABB box(RandomVector(rng), Abs(RandomVector(rng)));
        const Vector3f position = RandomVector(rng);
        const Quaternionf rotation = RandomRotation(rng);

        Matrix4x4f m;
        m.SetTR(position, rotation);
        AABB byMatrix, byRotation;
        TransformAABB(box, m, byMatrix);
        TransformAABBByRotation(box, position, rotation, byRotation);
        EXPECT_TRUE(VectorsNear(byRotation.m_Center, byMatrix.m_Center, 1e-5f));
        EXPECT_TRUE(VectorsNear(byRotation.m_Extent, byMatrix.m_Extent, 1e-5f));

        // The inverse moves the centre back.
        AABB back;
        InverseTransformAABB(byRotation, position, rotation, back);
        EXPECT_TRUE(VectorsNear(back.m_Center, box.m_Center, 1e-4f));
        Matrix4x4f inverse;
        inverse.SetTRInverse(position, rotation);
        AABB byInverseMatrix;
        TransformAABB(byRotation, inverse, byInverseMatrix);
        EXPECT_TRUE(VectorsNear(back.m_Extent, byInverseMatrix.m_Extent, 1e-4f));
    }

    // A quarter turn round trips exactly in extents too.
    const AABB box(Vector3f(1, 2, 3), Vector3f(4, 5, 6));
    AABB turned, back;
    TransformAABBByRotation(box, Vector3f(1, 1, 1), AboutZ(90), turned);
    EXPECT_TRUE(VectorsNear(turned.m_Extent, Vector3f(5, 4, 6), 1e-5f));
    InverseTransformAABB(turned, Vector3f(1, 1, 1), AboutZ(90), back);
    EXPECT_TRUE(VectorsNear(back.m_Center, box.m_Center, 1e-5f));
    EXPECT_TRUE(VectorsNear(back.m_Extent, box.m_Extent, 1e-5f));
}

TEST(AABB, CornersToMinMax)
{
    const MinMaxAABB box(Vector3f(-1, 2, -3), Vector3f(4, 5, 6));
    MinMaxAABB out;
    TransformAABBCornersToMinMax(box, Matrix4x4f::identity, out);
    EXPECT_EQ(out.m_Min, box.m_Min);
    EXPECT_EQ(out.m_Max, box.m_Max);

    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 0, 0), AboutZ(90), Vector3f(2, 1, 1));
    TransformAABBCornersToMinMax(box, m, out);
    // x' = 1 - y, y' = 2x.
    EXPECT_TRUE(VectorsNear(out.m_Min, Vector3f(-4, -2, -3), 1e-5f));
    EXPECT_TRUE(VectorsNear(out.m_Max, Vector3f(-1, 8, 6), 1e-5f));
}

TEST(AABB, IntersectAABBAABB)
{
    struct Case
    {
        std::string name;
        AABB other;
        bool overlaps;
    };
    const std::vector<Case> cases = {
        {"same", kUnitBox, true},
        {"touching on x", AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1)), true},
        {"apart on x", AABB(Vector3f(2.001f, 0, 0), Vector3f(1, 1, 1)), false},
        {"apart on y", AABB(Vector3f(0, -3, 0), Vector3f(1, 1, 1)), false},
        {"apart on z only", AABB(Vector3f(0.5f, 0.5f, 2.5f), Vector3f(1, 1, 1)), false},
        {"contained", AABB(Vector3f(0.2f, 0.1f, 0), Vector3f(0.1f, 0.1f, 0.1f)), true},
        {"point inside", AABB(Vector3f(0.5f, 0.5f, 0.5f), Vector3f(0, 0, 0)), true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(IntersectAABBAABB(kUnitBox, test.other), test.overlaps);
        EXPECT_EQ(IntersectAABBAABB(test.other, kUnitBox), test.overlaps);
    }
}

TEST(AABB, PointPairs)
{
    EXPECT_EQ(sizeof(PointPairEntry), 28u);
    EXPECT_EQ(offsetof(PointPairEntry, first), 4u);
    EXPECT_EQ(offsetof(PointPairEntry, second), 16u);

    const MinMaxAABB empty = CalculateMinMaxOfPointPairs(nullptr, 0);
    EXPECT_EQ(empty.m_Min, Vector3f(kInf, kInf, kInf));
    EXPECT_EQ(empty.m_Max, Vector3f(-kInf, -kInf, -kInf));

    const std::vector<PointPairEntry> entries = {
        {0xFFFFFFFFu, Vector3f(1, 2, 3), Vector3f(-1, 5, 0)},
        {0x7FC00000u, Vector3f(0, -4, 2), Vector3f(3, 0, 9)},
    };
    const MinMaxAABB box = CalculateMinMaxOfPointPairs(entries.data(), int(entries.size()));
    EXPECT_EQ(box.m_Min, Vector3f(-1, -4, 0));
    EXPECT_EQ(box.m_Max, Vector3f(3, 5, 9));

    // The pair (0,0,0)-(2,-2,2) spans centre (1,-1,1), extents (1,1,1).
    const PointPairEntry pair = {0, Vector3f(0, 0, 0), Vector3f(2, -2, 2)};
    struct Case
    {
        std::string name;
        std::vector<AABB> boxes;
        bool hit;
    };
    const std::vector<Case> cases = {
        {"none", {}, false},
        {"far", {AABB(Vector3f(10, 10, 10), Vector3f(1, 1, 1))}, false},
        {"touching", {AABB(Vector3f(3, -1, 1), Vector3f(1, 1, 1))}, true},
        {"just apart", {AABB(Vector3f(3.01f, -1, 1), Vector3f(1, 1, 1))}, false},
        {"second of three",
         {AABB(Vector3f(-5, 0, 0), Vector3f(1, 1, 1)),
          AABB(Vector3f(1, -1.5f, 1), Vector3f(0.1f, 0.1f, 0.1f)),
          AABB(Vector3f(50, 0, 0), Vector3f(1, 1, 1))},
         true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(IntersectAABBWithAny(pair, test.boxes.data(), int(test.boxes.size())), test.hit);
    }
}
} // namespace AABBTestsFile
