#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Geometry/PolygonClipping.h"

namespace
{
const Vector3f kSquare[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Corners of the box min..max in frustum order (near face at min z).
void BoxCorners(const Vector3f& mn, const Vector3f& mx, Vector3f corners[8])
{
    const MinMaxAABB box(mn, mx);
    box.GetCorners(corners);
}
} // namespace

TEST(PolygonClipping, PolygonAgainstOnePlane)
{
    struct Case
    {
        const char* name;
        Plane plane;
        std::vector<Vector3f> expected;
        int intersections;
    };
    const Case cases[] = {
        {"wholly inside: same vertices, starting after vertex 0", Plane(1, 0, 0, 5),
         {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}}, 0},
        {"wholly outside", Plane(1, 0, 0, -3), {}, 0},
        {"cut in half (x <= 1)", Plane(-1, 0, 0, 1), {{1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}}, 2},
        // x + y <= 0 keeps only vertex 0, on the plane: both its edges cross there.
        {"touching at a vertex", Plane(-1, -1, 0, 0), {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vector3f out[8];
        Vector3f intersections[8];
        uint8_t outCount = 99;
        uint8_t intersectionCount = 0;
        EXPECT_EQ(ClipPolygonByPlane(4, kSquare, c.plane, outCount, out, intersectionCount, intersections),
                  !c.expected.empty());
        ASSERT_EQ(outCount, c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            ExpectNear(out[i], c.expected[i]);
        EXPECT_EQ(intersectionCount, c.intersections);
    }

    // The intersection list is appended to, not restarted, and short polygons give nothing.
    Vector3f out[8];
    Vector3f intersections[8];
    uint8_t outCount = 0;
    uint8_t intersectionCount = 3;
    ClipPolygonByPlane(4, kSquare, Plane(-1, 0, 0, 1), outCount, out, intersectionCount, intersections);
    EXPECT_EQ(intersectionCount, 5);
    ExpectNear(intersections[3], Vector3f(1, 0, 0));
    EXPECT_FALSE(ClipPolygonByPlane(2, kSquare, Plane(1, 0, 0, 5), outCount, out, intersectionCount, intersections));
    EXPECT_EQ(outCount, 0);
}

TEST(PolygonClipping, LargePolygonResultThatWouldNotFitIsRefused)
{
    // A 200-vertex zigzag whose every other vertex lies outside: clipped it would need 300.
    std::vector<Vector3f> zigzag;
    for (int i = 0; i < 200; ++i)
        zigzag.push_back(Vector3f(float(i), (i % 2) ? 1.0f : -1.0f, 0));
    std::vector<Vector3f> out(400);
    std::vector<Vector3f> intersections(256);
    uint8_t outCount = 7;
    uint8_t intersectionCount = 4;
    EXPECT_FALSE(ClipPolygonByPlane(200, zigzag.data(), Plane(0, 1, 0, 0), outCount, out.data(), intersectionCount,
                                    intersections.data()));
    EXPECT_EQ(outCount, 0);
    EXPECT_EQ(intersectionCount, 4);
}

TEST(PolygonClipping, ProjectedBoundsOfACubeInFront)
{
    // A point light's cube of half size 1 at z = -5, seen by an identity view and a 90 degree projection.
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, 1.0f, 100.0f);
    Vector3f corners[8];
    BoxCorners(Vector3f(-1, -1, -6), Vector3f(1, 1, -4), corners);
    static const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 3, 7, 4}, {1, 2, 6, 5}};
    Vector3f points[24];
    uint8_t counts[6];
    for (int f = 0; f < 6; ++f)
    {
        counts[f] = 4;
        for (int c = 0; c < 4; ++c)
            points[f * 4 + c] = corners[faces[f][c]];
    }
    // Camera near plane at z = -1, keeping z <= -1.
    const Plane nearPlane(0, 0, -1, -1);
    MinMaxAABB bounds;
    CalculateClippedPolygonsProjectedBounds(points, counts, 6, nearPlane, projection, bounds);
    // The nearest face (z = -4) spans x and y of +-1/4 on screen.
    EXPECT_NEAR(bounds.m_Min.x, -0.25f, 1e-5f);
    EXPECT_NEAR(bounds.m_Max.x, 0.25f, 1e-5f);
    EXPECT_NEAR(bounds.m_Min.y, -0.25f, 1e-5f);
    EXPECT_NEAR(bounds.m_Max.y, 0.25f, 1e-5f);

    // Straddling the near plane: clipped at the near plane, screen bounds limited to [-1, 1] but z not.
    BoxCorners(Vector3f(-1, -1, -6), Vector3f(1, 1, 2), corners);
    for (int f = 0; f < 6; ++f)
        for (int c = 0; c < 4; ++c)
            points[f * 4 + c] = corners[faces[f][c]];
    MinMaxAABB straddling;
    CalculateClippedPolygonsProjectedBounds(points, counts, 6, nearPlane, projection, straddling);
    EXPECT_FLOAT_EQ(straddling.m_Min.x, -1.0f);
    EXPECT_FLOAT_EQ(straddling.m_Max.y, 1.0f);
    EXPECT_NEAR(straddling.m_Min.z, -1.0f, 1e-4f);

    // Wholly behind the near plane: the bounds keep their infinities.
    BoxCorners(Vector3f(-1, -1, 1), Vector3f(1, 1, 3), corners);
    for (int f = 0; f < 6; ++f)
        for (int c = 0; c < 4; ++c)
            points[f * 4 + c] = corners[faces[f][c]];
    MinMaxAABB behind;
    CalculateClippedPolygonsProjectedBounds(points, counts, 6, nearPlane, projection, behind);
    EXPECT_EQ(behind.m_Min.z, std::numeric_limits<float>::infinity());
    EXPECT_EQ(behind.m_Max.z, -std::numeric_limits<float>::infinity());
    EXPECT_FALSE(behind.m_Min.x < behind.m_Max.x);
}

TEST(PolygonClipping, FrustumInsideTheBoxKeepsItsFacesAndExtrudes)
{
    Vector3f corners[8];
    BoxCorners(Vector3f(-1, -1, -1), Vector3f(1, 1, 1), corners);
    const MinMaxAABB box(Vector3f(-10, -10, -10), Vector3f(10, 10, 10));
    dynamic_array<Vector3f> out;
    ClipFrustumToBoxAndExtrude(corners, Vector3f(0, 0, 1), box, out);
    static const int faces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4}, {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};
    ASSERT_EQ(out.size(), 48u);
    for (int f = 0; f < 6; ++f)
    {
        for (int k = 0; k < 4; ++k)
        {
            // Six clips by planes that cut nothing turn each face by six corners.
            const Vector3f& corner = corners[faces[f][(k + 6) % 4]];
            const Vector3f& point = out[(f * 4 + k) * 2];
            const Vector3f& extruded = out[(f * 4 + k) * 2 + 1];
            ExpectNear(point, corner);
            // Carried against the direction (towards -z) to the box face behind.
            ExpectNear(extruded, Vector3f(corner.x, corner.y, -10));
        }
    }
}

TEST(PolygonClipping, FrustumCutByTheBoxGetsACap)
{
    // Frustum spans y -1..1; the box starts at y = 0 (its first plane) and is wide otherwise.
    Vector3f corners[8];
    BoxCorners(Vector3f(-1, -1, -1), Vector3f(1, 1, 1), corners);
    const MinMaxAABB box(Vector3f(-10, 0, -10), Vector3f(10, 10, 10));
    dynamic_array<Vector3f> out;
    ClipFrustumToBoxAndExtrude(corners, Vector3f(1, 0, 0), box, out);
    // Four faces cut to quads, the y = 1 face whole, the y = -1 face gone, and a cap of the eight
    // crossings (each crossing edge is met by both its faces): 28 points, each with its extrusion.
    ASSERT_EQ(out.size(), 56u);
    int onCut = 0;
    for (size_t i = 0; i < out.size(); i += 2)
    {
        EXPECT_GE(out[i].y, -1e-6f) << i;
        onCut += std::fabs(out[i].y) < 1e-6f;
        // Carried against +x to the box's x minimum.
        ExpectNear(out[i + 1], Vector3f(-10, out[i].y, out[i].z));
    }
    EXPECT_EQ(onCut, 16);
}

TEST(PolygonClipping, FrustumMissingTheBoxWritesNothing)
{
    Vector3f corners[8];
    BoxCorners(Vector3f(-1, -1, -1), Vector3f(1, 1, 1), corners);
    dynamic_array<Vector3f> out;
    out.push_back(Vector3f(42, 42, 42));
    ClipFrustumToBoxAndExtrude(corners, Vector3f(0, 0, 1), MinMaxAABB(Vector3f(5, 5, 5), Vector3f(6, 6, 6)), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], Vector3f(42, 42, 42));
}
