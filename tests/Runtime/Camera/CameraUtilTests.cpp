// Pixel rounding, rect flipping, projection of points and the projection planes.
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Geometry/Plane.h"

namespace
{
struct RoundCase
{
    Rectf rect;
    RectInt expected;
};

TEST(CameraUtil, RoundRectToPixelsRoundsCornersAndKeepsTheFarEdge)
{
    const RoundCase cases[] = {
        {Rectf(10.4f, 10.6f, 20.2f, 5.0f), {10, 11, 21, 5}},
        {Rectf(-0.6f, 0.0f, 1.0f, 1.0f), {-1, 0, 1, 1}},
        {Rectf(0.5f, 0.49f, 0.0f, 0.0f), {1, 0, 0, 0}},
        // A negative far edge truncates to 0, so the width is measured from the corner to 0.
        {Rectf(-3.2f, -3.2f, 1.0f, 1.0f), {-3, -3, 3, 3}},
        {Rectf(0.0f, 0.0f, 64.0f, 64.0f), {0, 0, 64, 64}},
    };
    for (const RoundCase& c : cases)
    {
        const RectInt r = RoundRectToPixels(c.rect);
        EXPECT_EQ(r.x, c.expected.x) << c.rect.x;
        EXPECT_EQ(r.y, c.expected.y) << c.rect.y;
        EXPECT_EQ(r.width, c.expected.width) << c.rect.x << " " << c.rect.width;
        EXPECT_EQ(r.height, c.expected.height) << c.rect.y << " " << c.rect.height;
    }
}

TEST(CameraUtil, RoundRectToPixelsSaturatesValuesBeyondTheIntRange)
{
    // Corners and edges too large for an int stop at its ends; NaN counts as zero.
    const RectInt huge = RoundRectToPixels(Rectf(2e29f, -2e29f, 1.0f, 4e29f));
    EXPECT_EQ(INT_MAX, huge.x);
    EXPECT_EQ(INT_MIN, huge.y);
    EXPECT_EQ(0, huge.width);
    EXPECT_EQ(INT_MAX, huge.height);
    const float nan = std::nanf("");
    const RectInt unknown = RoundRectToPixels(Rectf(nan, 3.0f, 5.0f, nan));
    EXPECT_EQ(0, unknown.x);
    EXPECT_EQ(3, unknown.y);
    EXPECT_EQ(0, unknown.width);
    EXPECT_EQ(-3, unknown.height);
    const RectInt wide = RoundRectToPixels(Rectf(-3e9f, 0.0f, 6e9f, 2.0f));
    EXPECT_EQ(INT_MIN, wide.x);
    EXPECT_EQ(INT_MAX, wide.width);
    EXPECT_EQ(2, wide.height);
}

TEST(CameraUtil, FlipKeepsExtremeRectsWithinTheIntRange)
{
    RectInt r = {0, INT_MIN, 10, INT_MAX};
    FlipScreenRect(INT_MAX, r);
    EXPECT_EQ(0, r.y);
    EXPECT_EQ(INT_MAX, r.height);
    RectInt low = {0, INT_MAX, 10, INT_MIN};
    FlipScreenRect(-10, low);
    EXPECT_EQ(0, low.y);
    EXPECT_EQ(0, low.height);
}

TEST(CameraUtil, FlipMirrorsAboutTheWindowHeightAndClipsAtZero)
{
    struct Case
    {
        RectInt rect;
        int height;
        RectInt expected;
    } cases[] = {
        {{0, 0, 100, 50}, 480, {0, 430, 100, 50}},
        {{0, 430, 100, 50}, 480, {0, 0, 100, 50}},
        // Reaching above the window: the part beyond is cut.
        {{0, 460, 100, 50}, 480, {0, 0, 100, 20}},
        // A negative height still gives a well-formed rect.
        {{5, 10, 20, -30}, 100, {5, 90, 20, 30}},
    };
    for (const Case& c : cases)
    {
        RectInt r = c.rect;
        FlipScreenRect(c.height, r);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y) << c.rect.y;
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height) << c.rect.y;
    }
}

// A camera at (1, 2, 3) looking down world -z with a 90 degree field of view and aspect 1.
struct ProjectionSetup
{
    Matrix4x4f cameraToWorld;
    Matrix4x4f worldToClip;
    Matrix4x4f clipToWorld;
    RectInt viewport = {10, 20, 200, 100};

    explicit ProjectionSetup(bool orthographic)
    {
        cameraToWorld.SetTranslate(Vector3f(1, 2, 3));
        Matrix4x4f worldToCamera;
        worldToCamera.SetTranslate(Vector3f(-1, -2, -3));
        Matrix4x4f projection;
        if (orthographic)
            projection.SetOrtho(-4, 4, -2, 2, 0.5f, 100);
        else
            projection.SetPerspective(90.0f, 2.0f, 0.5f, 100);
        MultiplyMatrices4x4(&projection, &worldToCamera, &worldToClip);
        InvertMatrix4x4Full(worldToClip.GetPtr(), clipToWorld.GetPtr());
        // The camera looks along -z: its third column points backwards.
        cameraToWorld[8] = 0;
        cameraToWorld[9] = 0;
        cameraToWorld[10] = 1;
    }
};

TEST(CameraUtil, ProjectGivesPixelsAndDistanceInFront)
{
    ProjectionSetup setup(false);
    Vector3f out;
    ASSERT_TRUE(CameraProject(Vector3f(1, 2, -7), setup.cameraToWorld, setup.worldToClip, setup.viewport, out));
    EXPECT_NEAR(out.x, 110.0f, 1e-3f);
    EXPECT_NEAR(out.y, 70.0f, 1e-3f);
    EXPECT_NEAR(out.z, 10.0f, 1e-4f);
}

TEST(CameraUtil, ProjectOfAPointInTheCameraPlaneFailsWithZeros)
{
    ProjectionSetup setup(false);
    Vector3f out(5, 5, 5);
    EXPECT_FALSE(CameraProject(Vector3f(4, 2, 3), setup.cameraToWorld, setup.worldToClip, setup.viewport, out));
    EXPECT_EQ(out, Vector3f(0, 0, 0));
}

TEST(CameraUtil, UnprojectOfTheViewportCentreLiesStraightAhead)
{
    for (bool orthographic : {false, true})
    {
        ProjectionSetup setup(orthographic);
        Vector3f out;
        ASSERT_TRUE(CameraUnProject(Vector3f(110, 70, 10), setup.cameraToWorld, setup.clipToWorld, setup.viewport, out));
        EXPECT_NEAR(out.x, 1.0f, 1e-3f) << orthographic;
        EXPECT_NEAR(out.y, 2.0f, 1e-3f) << orthographic;
        EXPECT_NEAR(out.z, -7.0f, 1e-3f) << orthographic;
    }
}

TEST(CameraUtil, UnprojectUndoesProject)
{
    for (bool orthographic : {false, true})
    {
        ProjectionSetup setup(orthographic);
        const Vector3f world(2.5f, 1.25f, -20.0f);
        Vector3f screen, back;
        ASSERT_TRUE(CameraProject(world, setup.cameraToWorld, setup.worldToClip, setup.viewport, screen));
        ASSERT_TRUE(CameraUnProject(screen, setup.cameraToWorld, setup.clipToWorld, setup.viewport, back));
        EXPECT_NEAR(back.x, world.x, 1e-2f) << orthographic;
        EXPECT_NEAR(back.y, world.y, 1e-2f) << orthographic;
        EXPECT_NEAR(back.z, world.z, 1e-2f) << orthographic;
    }
}

TEST(CameraUtil, ProjectionPlanesOfTheIdentityBoundTheUnitCube)
{
    Plane planes[6];
    ASSERT_TRUE(ExtractProjectionPlanes(Matrix4x4f::identity, planes));
    const Vector3f normals[6] = {Vector3f(1, 0, 0),  Vector3f(-1, 0, 0), Vector3f(0, 1, 0),
                                 Vector3f(0, -1, 0), Vector3f(0, 0, 1),  Vector3f(0, 0, -1)};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(planes[i].normal, normals[i]) << i;
        EXPECT_FLOAT_EQ(planes[i].d, 1.0f) << i;
    }
    EXPECT_GE(planes[0].GetDistanceToPoint(Vector3f(0.9f, 0, 0)), 0.0f);
    EXPECT_LT(planes[1].GetDistanceToPoint(Vector3f(1.1f, 0, 0)), 0.0f);
}

TEST(CameraUtil, AProjectionPlaneWithoutDirectionIsReportedNotDividedByZero)
{
    // Rows 0 and 3 equal: the right plane (row3 - row0) has a zero normal.
    Matrix4x4f m = Matrix4x4f::identity;
    m.Get(3, 0) = 1.0f;
    m.Get(3, 3) = 0.0f;
    Plane planes[6];
    EXPECT_FALSE(ExtractProjectionPlanes(m, planes));
    for (const Plane& plane : planes)
    {
        EXPECT_TRUE(std::isfinite(plane.normal.x) && std::isfinite(plane.normal.y) && std::isfinite(plane.normal.z));
        EXPECT_TRUE(std::isfinite(plane.d));
    }
    EXPECT_EQ(planes[1].normal, Vector3f(0, 0, 0));
}

TEST(CameraUtil, OrthoMatrixForRectMapsTheRectOntoClipSpace)
{
    Matrix4x4f m;
    OrthoMatrixForRect(Rectf(10, 20, 100, 50), m);
    const Vector3f lowerLeft = m.MultiplyPoint3(Vector3f(10, 20, 0));
    const Vector3f upperRight = m.MultiplyPoint3(Vector3f(110, 70, 0));
    EXPECT_NEAR(lowerLeft.x, -1.0f, 1e-5f);
    EXPECT_NEAR(lowerLeft.y, -1.0f, 1e-5f);
    EXPECT_NEAR(upperRight.x, 1.0f, 1e-5f);
    EXPECT_NEAR(upperRight.y, 1.0f, 1e-5f);
}
} // namespace
