#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Geometry/FrustumGeometry.h"

namespace
{
const Vector3f kClipCube[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                               {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A symmetric frustum box: near square of half size n at z = 0, far square of half size f at z = depth.
void Frustum(float n, float f, float depth, Vector3f corners[8])
{
    const float s[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i)
    {
        corners[i] = Vector3f(s[i][0] * n, s[i][1] * n, 0);
        corners[i + 4] = Vector3f(s[i][0] * f, s[i][1] * f, depth);
    }
}
} // namespace

TEST(FrustumGeometry, IdentityGivesTheClipCubeInOrder)
{
    Vector3f corners[8];
    GetFrustumPoints(Matrix4x4f::identity, corners);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], kClipCube[i]) << i;
}

TEST(FrustumGeometry, PerspectiveCornersFromTheInverseProjection)
{
    // 90 degrees, square: the near square has half size near, the far square half size far.
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, 1.0f, 10.0f);
    Matrix4x4f clipToView;
    ASSERT_TRUE(InvertMatrix4x4Full(projection.GetPtr(), clipToView.GetPtr()));
    Vector3f corners[8];
    GetFrustumPoints(clipToView, corners);
    for (int i = 0; i < 8; ++i)
    {
        const float depth = i < 4 ? 1.0f : 10.0f;
        ExpectNear(corners[i], Vector3f(kClipCube[i].x * depth, kClipCube[i].y * depth, -depth), 1e-3f);
    }

    // A matrix that sends every point to w = 0 gives the origin.
    Matrix4x4f flat{};
    flat[0] = 1.0f;
    GetFrustumPoints(flat, corners);
    for (const Vector3f& c : corners)
        EXPECT_EQ(c, Vector3f(0, 0, 0));
}

TEST(FrustumGeometry, PortionSlicesAndExtrapolates)
{
    Vector3f corners[8];
    Frustum(1, 3, 10, corners);
    Vector3f portion[8];
    GetFrustumPortion(corners, 0.0f, 1.0f, portion);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(portion[i], corners[i]);

    GetFrustumPortion(corners, 0.5f, 2.0f, portion);
    ExpectNear(portion[0], Vector3f(-2, -2, 5), 1e-6f);
    ExpectNear(portion[6], Vector3f(5, 5, 20), 1e-6f);
}

TEST(FrustumGeometry, BoundingSphereCases)
{
    struct Case
    {
        const char* name;
        float nearHalf, farHalf, depth;
    };
    const Case cases[] = {
        {"wide and shallow: the far diagonal's sphere", 1.0f, 10.0f, 1.0f},
        {"short box: neither diagonal sphere holds the other pair", 1.0f, 1.0f, 0.5f},
        {"long and narrow: through all eight corners", 1.0f, 2.0f, 20.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vector3f corners[8];
        Frustum(c.nearHalf, c.farHalf, c.depth, corners);
        Vector3f centre;
        float radius = 0.0f;
        CalculateFrustumBoundingSphere(corners, centre, radius);
        for (int i = 0; i < 8; ++i)
            EXPECT_LE(Magnitude(corners[i] - centre), radius * 1.0001f) << i;
        if (c.depth == 1.0f)
        {
            ExpectNear(centre, (corners[5] + corners[7]) * 0.5f, 1e-6f);
            EXPECT_NEAR(radius, Magnitude(corners[5] - corners[7]) * 0.5f, 1e-5f);
        }
        if (c.depth == 20.0f)
        {
            for (int i = 0; i < 8; ++i)
                EXPECT_NEAR(Magnitude(corners[i] - centre), radius, 1e-3f) << i;
            // Neither diagonal's midpoint.
            EXPECT_GT(Magnitude(centre - (corners[5] + corners[7]) * 0.5f), 1.0f);
        }
    }
}

TEST(FrustumGeometry, SphereThroughFourPoints)
{
    const Vector3f centre(1, -2, 3);
    const float r = 2.5f;
    const Vector3f points[4] = {centre + Vector3f(r, 0, 0), centre + Vector3f(0, r, 0), centre + Vector3f(0, 0, -r),
                                centre + Vector3f(-r * 0.6f, -r * 0.8f, 0)};
    Vector3f c;
    float radius;
    CalculateSphereFrom4Points(points, c, radius);
    ExpectNear(c, centre, 1e-4f);
    EXPECT_NEAR(radius, r, 1e-4f);

    const Vector3f coplanar[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    CalculateSphereFrom4Points(coplanar, c, radius);
    EXPECT_FALSE(std::isfinite(c.x) && std::isfinite(radius));
}

TEST(FrustumGeometry, SpotLightPyramid)
{
    // Light at (1, 2, 3) looking down +x (forward = column 2), right = +z, up = +y.
    Matrix4x4f m;
    m.SetPositionAndAxes(Vector3f(1, 2, 3), Vector3f(0, 0, 1), Vector3f(0, 1, 0), Vector3f(1, 0, 0));
    Vector3f points[5];
    // k = 2: half size of the far square is range / 2.
    CalculateSpotLightPyramidPoints(10.0f, 2.0f, m, points);
    EXPECT_EQ(points[0], Vector3f(1, 2, 3));
    ExpectNear(points[1], Vector3f(11, -3, -2), 1e-5f);
    ExpectNear(points[2], Vector3f(11, -3, 8), 1e-5f);
    ExpectNear(points[3], Vector3f(11, 7, 8), 1e-5f);
    ExpectNear(points[4], Vector3f(11, 7, -2), 1e-5f);
}
