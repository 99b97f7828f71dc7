// Bounds, Rect, Plane and Ray.
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include "Platform/ScriptingRuntime/ScriptTypeTraits.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector4.h"

namespace GeometryValueTestsFile
{
using namespace OrvexEngine;

namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectVector(const Vector3& expected, const Vector3& actual)
{
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.z, actual.z);
}

class BoxOfTwo : public ::testing::Test
{
protected:
    Bounds box{Vector3(0, 0, 0), Vector3(2, 2, 2)};
};

TEST_F(BoxOfTwo, PointQueriesGoThroughTheEngine)
{
    EXPECT_TRUE(box.Contains(Vector3(1, 1, 1))) << "the faces belong to the box";
    EXPECT_FALSE(box.Contains(Vector3(1.01f, 0, 0)));
    EXPECT_EQ(4.0f, box.SqrDistance(Vector3(3, 0, 0)));
    EXPECT_EQ(0.0f, box.SqrDistance(Vector3(0.5f, -0.5f, 1)));
    EXPECT_EQ(3.0f, box.SqrDistance(Vector3(-2, 2, -2)));
    ExpectVector(Vector3(1, 0, 0), box.ClosestPoint(Vector3(3, 0, 0)));
    ExpectVector(Vector3(0.5f, 0, 0), box.ClosestPoint(Vector3(0.5f, 0, 0)));
    ExpectVector(Vector3(-1, 1, 0.25f), box.ClosestPoint(Vector3(-7, 9, 0.25f)));
    EXPECT_TRUE(box.IntersectRay(Ray{Vector3(-5, 0.5f, 0), Vector3(1, 0, 0)}));
    EXPECT_FALSE(box.IntersectRay(Ray{Vector3(-5, 3, 0), Vector3(1, 0, 0)}));
}

TEST_F(BoxOfTwo, SizeMinMaxAndGrowth)
{
    ExpectVector(Vector3(2, 2, 2), box.get_size());
    ExpectVector(Vector3(-1, -1, -1), box.get_min());
    box.Encapsulate(Vector3(5, 0, 0));
    ExpectVector(Vector3(2, 0, 0), box.get_center());
    ExpectVector(Vector3(3, 1, 1), box.get_extents());
    box.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(2, 2, 2)));
    ExpectVector(Vector3(5, 11, 1), box.get_max());
    ExpectVector(Vector3(-1, -1, -1), box.get_min());
    box.Expand(2.0f);
    ExpectVector(Vector3(-2, -2, -2), box.get_min());
    box.Expand(Vector3(0, 0, 4));
    ExpectVector(Vector3(-2, -2, -4), box.get_min());
    box.set_max(Vector3(0, 0, 0));
    ExpectVector(Vector3(-1, -1, -2), box.get_center());
    box.set_size(Vector3(-2, 0, 0));
    // Negative extents stay.
    ExpectVector(Vector3(-1, 0, 0), box.get_extents());
}

TEST_F(BoxOfTwo, IntersectionCountsTouchingAndRefusesNaN)
{
    EXPECT_TRUE(box.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(box.Intersects(Bounds(Vector3(2.01f, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(box.Intersects(Bounds(Vector3(0, 0, 3), Vector3(2, 2, 2))));
    EXPECT_FALSE(box.Intersects(Bounds(Vector3(kNaN, 0, 0), Vector3(2, 2, 2))));
}

TEST_F(BoxOfTwo, EqualityAndText)
{
    EXPECT_TRUE(box == Bounds(Vector3(0, 0, 1e-6f), Vector3(2, 2, 2)));
    EXPECT_FALSE(box.Equals(ScriptTypeTraits<Bounds>::ToValue(Bounds(Vector3(0, 0, 1e-6f), Vector3(2, 2, 2)))));
    EXPECT_TRUE(box != Bounds(Vector3(0, 0, 0), Vector3(2, 2, 2.1f)));
    EXPECT_TRUE(box.Equals(ScriptTypeTraits<Bounds>::ToValue(box)));
    EXPECT_EQ(box.m_Center.GetHashCode() ^ (box.m_Extents.GetHashCode() << 2), box.GetHashCode());
    EXPECT_EQ("Center: (0.0, 0.0, 0.0), Extents: (1.0, 1.0, 1.0)", std::string(box.ToString().View()));
    EXPECT_EQ("Center: (0.00, 0.00, 0.00), Extents: (1.00, 1.00, 1.00)", std::string(box.ToString("F2").View()));
}

TEST(Rects, ContainmentTakesTheLeftAndTopEdgesOnly)
{
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Contains(Vector2(0, 0)));
    EXPECT_TRUE(r.Contains(Vector2(9.99f, 5)));
    EXPECT_FALSE(r.Contains(Vector2(10, 5)));
    EXPECT_FALSE(r.Contains(Vector2(5, 10)));
    EXPECT_TRUE(r.Contains(Vector3(5, 5, -100)));
}

TEST(Rects, EdgeSettersKeepTheOppositeEdge)
{
    Rect r(2, 0, 6, 1);
    r.set_xMin(4);
    EXPECT_EQ(4.0f, r.get_x());
    EXPECT_EQ(4.0f, r.get_width());
    EXPECT_EQ(8.0f, r.get_xMax());
    r.set_xMax(1);
    EXPECT_EQ(-3.0f, r.get_width()) << "stored unchanged";
    r.set_yMin(-1);
    EXPECT_EQ(2.0f, r.get_height());
    EXPECT_EQ(1.0f, r.get_yMax());
    r.set_yMax(5);
    EXPECT_EQ(6.0f, r.get_height());

    const Rect minMax = Rect::MinMaxRect(1, 2, 4, 8);
    EXPECT_FALSE(minMax != Rect(1, 2, 3, 6));
    EXPECT_TRUE(minMax != Rect(1, 2, 3, 6.5f));
    const Rect broken(kNaN, 0, 0, 0);
    EXPECT_TRUE(broken != broken);
    EXPECT_TRUE(broken.Equals(ScriptTypeTraits<Rect>::ToValue(broken)));
    EXPECT_FALSE(minMax.Equals(ScriptTypeTraits<Vector4>::ToValue(Vector4(1, 2, 3, 6))));
}

TEST(Rects, TextAndHash)
{
    EXPECT_EQ("(x:1.00, y:2.50, width:3.00, height:-4.13)", std::string(Rect(1, 2.5f, 3, -4.125f).ToString().View()));
    // 1.0f is 0x3F800000, 2.0f 0x40000000, 3.0f 0x40400000, 4.0f 0x40800000.
    EXPECT_EQ(int32_t(0x3F800000) ^ (int32_t(0x40400000) << 2) ^ (int32_t(0x40000000) >> 2) ^ (int32_t(0x40800000) >> 1),
              Rect(1, 2, 3, 4).GetHashCode());
}

TEST(Planes, ConstructorsNormaliseAndPlaceThePoints)
{
    const Plane byDistance(Vector3(0, 0, -5), 2.0f);
    ExpectVector(Vector3(0, 0, -1), byDistance.get_normal());
    EXPECT_EQ(2.0f, byDistance.get_distance());

    const Plane byPoints(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
    ExpectVector(Vector3(0, 1, 0), byPoints.get_normal());
    EXPECT_EQ(-1.0f, byPoints.get_distance());

    const Plane collinear(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2));
    ExpectVector(Vector3(0, 0, 0), collinear.get_normal());
    float enter = 5.0f;
    EXPECT_FALSE(collinear.Raycast(Ray{Vector3(0, 5, 0), Vector3(0, -1, 0)}, enter));
    EXPECT_EQ(0.0f, enter);
}

TEST(Rays, PointsAlongAndText)
{
    const Ray ray{Vector3(1, 2, 3), Vector3(0, 0, -2)};
    ExpectVector(Vector3(1, 2, -3), ray.GetPoint(3.0f));
    ExpectVector(Vector3(1, 2, 3), ray.get_origin());
    ExpectVector(Vector3(0, 0, -2), ray.get_direction());
    EXPECT_EQ("Origin: (1.0, 2.0, 3.0), Dir: (0.0, 0.0, -2.0)", std::string(ray.ToString().View()));
}
} // namespace
} // namespace GeometryValueTestsFile
