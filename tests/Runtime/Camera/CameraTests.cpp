// The camera component: defaults, consistency, matrix caches and their flags, pixel rects,
// point conversions and its place in the camera manager.
#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/RenderTextureCameraAccess.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace
{
class CameraComponent : public CameraTest
{
protected:
    static bool Near(const Vector3f& a, const Vector3f& b, float tolerance = 1e-3f)
    {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
               std::fabs(a.z - b.z) <= tolerance;
    }
    static Transform& TransformOf(Camera& camera) { return *camera.GetGameObject().GetTransformPtr(); }
};

TEST_F(CameraComponent, ResetGivesTheStoredDefaults)
{
    Camera& camera = NewCamera();
    EXPECT_EQ(camera.GetNormalizedViewportRect(), Rectf(0, 0, 1, 1));
    EXPECT_NEAR(camera.GetBackgroundColor().r, 0.192157f, 1e-6f);
    EXPECT_NEAR(camera.GetBackgroundColor().g, 0.301961f, 1e-6f);
    EXPECT_NEAR(camera.GetBackgroundColor().b, 0.474510f, 1e-6f);
    EXPECT_NEAR(camera.GetBackgroundColor().a, 0.019608f, 1e-6f);
    EXPECT_FLOAT_EQ(camera.GetNear(), 0.3f);
    EXPECT_FLOAT_EQ(camera.GetFar(), 1000.0f);
    EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera.GetOrthographicSize(), 5.0f);
    EXPECT_EQ(camera.GetClearFlags(), 1u);
    EXPECT_EQ(camera.GetRenderingPath(), -1);
    EXPECT_EQ(camera.GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_FALSE(camera.GetOrthographic());
    EXPECT_TRUE(camera.GetOcclusionCulling());
    EXPECT_FLOAT_EQ(camera.GetStereoSeparation(), 0.022f);
    EXPECT_FLOAT_EQ(camera.GetStereoConvergence(), 10.0f);
}

TEST_F(CameraComponent, CheckConsistencyClampsPathAndPlanes)
{
    struct Case
    {
        int path;
        bool orthographic;
        float nearPlane, farPlane;
        int expectedPath;
        float expectedNear, expectedFar;
    } cases[] = {
        {7, false, 0.3f, 1000.0f, 3, 0.3f, 1000.0f},
        {-5, false, 0.3f, 1000.0f, -1, 0.3f, 1000.0f},
        {1, false, 0.001f, 0.005f, 1, 0.01f, 0.02f},
        {1, true, 0.001f, 0.005f, 1, 0.001f, 0.011f},
        {2, true, -4.0f, 10.0f, 2, -4.0f, 10.0f},
    };
    Camera& camera = NewCamera();
    for (const Case& c : cases)
    {
        camera.SetRenderingPath(c.path);
        camera.SetOrthographic(c.orthographic);
        camera.SetNear(c.nearPlane);
        camera.SetFar(c.farPlane);
        camera.CheckConsistency();
        EXPECT_EQ(camera.GetRenderingPath(), c.expectedPath) << c.path;
        EXPECT_NEAR(camera.GetNear(), c.expectedNear, 1e-6f) << c.nearPlane << " " << c.orthographic;
        EXPECT_NEAR(camera.GetFar(), c.expectedFar, 1e-6f) << c.farPlane << " " << c.orthographic;
    }
}

TEST_F(CameraComponent, ImplicitProjectionFollowsTheParameters)
{
    Camera& camera = NewCamera();
    camera.SetAspect(2.0f);
    Matrix4x4f expected;
    expected.SetPerspective(60.0f, 2.0f, 0.3f, 1000.0f);
    EXPECT_TRUE(CompareApproximately(camera.GetProjectionMatrix(), expected, 1e-6f));
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(3.0f);
    expected.SetOrtho(-6.0f, 6.0f, -3.0f, 3.0f, 0.3f, 1000.0f);
    EXPECT_TRUE(CompareApproximately(camera.GetProjectionMatrix(), expected, 1e-6f));
}

TEST_F(CameraComponent, AnExplicitObliqueProjectionStaysAndKeepsTheSkyboxProjection)
{
    Camera& camera = NewCamera();
    Matrix4x4f plain;
    plain.SetPerspective(50.0f, 1.0f, 1.0f, 100.0f);
    camera.SetProjectionMatrix(plain);
    Matrix4x4f oblique = plain;
    oblique[2] = 0.25f;
    camera.SetProjectionMatrix(oblique);

    const Matrix4x4f before = camera.GetWorldToClipMatrix();
    camera.SetAspect(3.0f);
    EXPECT_TRUE(CompareApproximately(camera.GetProjectionMatrix(), oblique, 0.0f));
    // World-to-clip is rebuilt: the same projection gives the same product.
    EXPECT_TRUE(CompareApproximately(camera.GetWorldToClipMatrix(), before, 1e-6f));

    // The skybox uses the last projection without oblique terms, out to the camera's far plane.
    camera.SetNear(1.0f);
    Matrix4x4f skybox;
    camera.GetSkyboxProjectionMatrix(1.0f, skybox);
    Matrix4x4f expected;
    expected.SetPerspective(50.0f, 1.0f, 1.0f, 1000.0f);
    EXPECT_TRUE(CompareApproximately(skybox, expected, 1e-4f));
    // A nearer plane scales the same frustum.
    camera.GetSkyboxProjectionMatrix(0.5f, skybox);
    expected.SetPerspective(50.0f, 1.0f, 0.5f, 1000.0f);
    EXPECT_TRUE(CompareApproximately(skybox, expected, 1e-4f));
}

TEST_F(CameraComponent, WorldToClipIsRebuiltWhenTheTransformMoves)
{
    Camera& camera = NewCamera();
    camera.SetOrthographic(true);
    const Vector3f point(0, 0, 10);
    Vector3f screen = camera.WorldToScreenPoint(point);
    EXPECT_TRUE(Near(screen, Vector3f(50, 50, 10)));
    TransformOf(camera).SetPosition(Vector3f(2, 0, 0));
    screen = camera.WorldToScreenPoint(point);
    // Size 5, aspect 1 on 100 pixels: 10 pixels per unit.
    EXPECT_TRUE(Near(screen, Vector3f(30, 50, 10))) << screen.x;
}

TEST_F(CameraComponent, ViewportOnTheWindowIsClippedToIt)
{
    Camera& camera = NewCamera();
    camera.SetNormalizedViewportRect(Rectf(0.5f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(camera.GetScreenViewportRect(), Rectf(50, 50, 50, 50));
    camera.SetNormalizedViewportRect(Rectf(-0.5f, 0.25f, 1.0f, 0.5f));
    EXPECT_EQ(camera.GetScreenViewportRect(), Rectf(0, 25, 50, 50));
}

TEST_F(CameraComponent, WindowOffsetMovesTheRectUnlessIgnored)
{
    SetWindow(10, 20, 200, 100);
    Camera& camera = NewCamera();
    camera.SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(camera.GetScreenViewportRect(false), Rectf(110, 20, 100, 100));
    EXPECT_EQ(camera.GetScreenViewportRect(true), Rectf(100, 0, 100, 100));
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.0f);
}

TEST_F(CameraComponent, TheCurrentCamerasPixelRectIsItsWholeIntermediateWhileItDrawsIntoOne)
{
    SetWindow(10, 20, 200, 100);
    Camera& camera = NewCamera();
    camera.SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f));
    GetCameraManager().SetCurrentCamera(&camera);
    // The camera system's own answer, whatever an earlier test installed.
    InstallCameraRenderTextureAccess();
    RectInt rect;
    ASSERT_TRUE(GetCurrentCameraPixelRect(rect));
    EXPECT_EQ(rect, RectInt(110, 20, 100, 100));
    Object* object = Object::Produce(ClassID(RenderTexture), 0, kMemTexture, ObjectCreationMode::Default);
    auto* intermediate = static_cast<RenderTexture*>(object);
    intermediate->SetWidth(100);
    intermediate->SetHeight(100);
    camera.SetCurrentTargetTexture(intermediate);
    ASSERT_TRUE(GetCurrentCameraPixelRect(rect));
    EXPECT_EQ(rect, RectInt(0, 0, 100, 100));
    camera.SetCurrentTargetTexture(nullptr);
    DestroySingleObject(intermediate);
}

TEST_F(CameraComponent, AnExplicitAspectSurvivesViewportChanges)
{
    Camera& camera = NewCamera();
    camera.SetAspect(3.0f);
    camera.SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(camera.GetAspect(), 3.0f);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.GetAspect(), 0.5f);
    EXPECT_TRUE(camera.IsAspectImplicit());
}

TEST_F(CameraComponent, AZeroPixelHeightGivesAspectOne)
{
    SetWindow(0, 0, 100, 0);
    Camera& camera = NewCamera();
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.0f);
}

TEST_F(CameraComponent, ValidToRenderRefusesDegenerateViews)
{
    struct Case
    {
        Rectf viewport;
        bool orthographic;
        float nearPlane, farPlane, fov, size;
        bool valid;
    } cases[] = {
        {Rectf(0, 0, 1, 1), false, 0.3f, 1000, 60, 5, true},
        {Rectf(0, 0, 0.000005f, 1), false, 0.3f, 1000, 60, 5, false},
        {Rectf(1, 0, 1, 1), false, 0.3f, 1000, 60, 5, false},
        {Rectf(-1, 0, 1, 1), false, 0.3f, 1000, 60, 5, false},
        {Rectf(0, 0, 1, 1), false, 10, 10, 60, 5, false},
        {Rectf(0, 0, 1, 1), false, 0, 10, 60, 5, false},
        {Rectf(0, 0, 1, 1), true, 0, 10, 60, 5, true},
        {Rectf(0, 0, 1, 1), true, 0, 10, 60, 0, false},
        {Rectf(0, 0, 1, 1), false, 0.3f, 10, 0, 5, false},
    };
    Camera& camera = NewCamera();
    for (const Case& c : cases)
    {
        camera.SetNormalizedViewportRect(c.viewport);
        camera.SetOrthographic(c.orthographic);
        camera.SetNear(c.nearPlane);
        camera.SetFar(c.farPlane);
        camera.SetFieldOfView(c.fov);
        camera.SetOrthographicSize(c.size);
        EXPECT_EQ(IsValidToRender(camera), c.valid)
            << c.viewport.x << " " << c.viewport.width << " " << c.orthographic << " " << c.nearPlane;
    }
}

TEST_F(CameraComponent, ScreenToWorldUndoesWorldToScreen)
{
    Camera& camera = NewCamera();
    TransformOf(camera).SetPosition(Vector3f(1, 2, 3));
    for (bool orthographic : {false, true})
    {
        camera.SetOrthographic(orthographic);
        const Vector3f world(1.5f, 2.5f, 12.0f);
        bool ok = false;
        const Vector3f screen = camera.WorldToScreenPoint(world, &ok);
        ASSERT_TRUE(ok);
        EXPECT_NEAR(screen.z, 9.0f, 1e-3f);
        EXPECT_TRUE(Near(camera.ScreenToWorldPoint(screen), world, 1e-2f)) << orthographic;
        const Vector3f viewport = camera.WorldToViewportPoint(world);
        EXPECT_TRUE(Near(camera.ViewportToWorldPoint(viewport), world, 1e-2f)) << orthographic;
    }
}

TEST_F(CameraComponent, ScreenPointToRayStartsAtTheNearPlane)
{
    Camera& camera = NewCamera();
    const Ray perspective = camera.ScreenPointToRay(Vector3f(50, 50, 0));
    EXPECT_TRUE(Near(perspective.origin, Vector3f(0, 0, 0.3f)));
    EXPECT_TRUE(Near(perspective.direction, Vector3f(0, 0, 1)));
    camera.SetOrthographic(true);
    const Ray orthographic = camera.ScreenPointToRay(Vector3f(100, 50, 0));
    EXPECT_TRUE(Near(orthographic.origin, Vector3f(5, 0, 0.3f)));
    EXPECT_TRUE(Near(orthographic.direction, Vector3f(0, 0, 1)));
}

TEST_F(CameraComponent, AnUnusableProjectionGivesTheFallbackRay)
{
    Camera& camera = NewCamera();
    TransformOf(camera).SetPosition(Vector3f(4, 5, 6));
    Matrix4x4f zero{};
    camera.SetProjectionMatrix(zero);
    const Ray ray = camera.ScreenPointToRay(Vector3f(10, 10, 0));
    EXPECT_TRUE(Near(ray.origin, Vector3f(4, 5, 6)));
    EXPECT_TRUE(Near(ray.direction, Vector3f(0, 0, 1)));
}

TEST_F(CameraComponent, ProjectionNearAndFarOfAnExplicitMatrix)
{
    Camera& camera = NewCamera();
    Matrix4x4f projection;
    projection.SetOrtho(-1, 1, -1, 1, 2.0f, 50.0f);
    camera.SetProjectionMatrix(projection);
    EXPECT_NEAR(camera.GetProjectionNear(), 2.0f, 1e-4f);
    EXPECT_NEAR(camera.GetProjectionFar(), 50.0f, 1e-3f);
    projection.SetPerspective(60.0f, 1.0f, 0.5f, 20.0f);
    camera.SetProjectionMatrix(projection);
    EXPECT_NEAR(camera.GetProjectionNear(), 0.5f, 1e-4f);
    EXPECT_NEAR(camera.GetProjectionFar(), 20.0f, 1e-2f);
}

TEST_F(CameraComponent, MatrixStateRestoresMatricesAndFlags)
{
    Camera& camera = NewCamera();
    Camera::MatrixState saved;
    camera.GetProjectionMatrix();
    camera.GetMatrixState(saved);
    Matrix4x4f other;
    other.SetOrtho(-1, 1, -1, 1, 0, 1);
    camera.SetProjectionMatrix(other);
    EXPECT_FALSE(camera.IsProjectionImplicit());
    camera.SetMatrixState(saved);
    EXPECT_TRUE(camera.IsProjectionImplicit());
    Matrix4x4f expected;
    expected.SetPerspective(60.0f, 1.0f, 0.3f, 1000.0f);
    EXPECT_TRUE(CompareApproximately(camera.GetProjectionMatrix(), expected, 1e-6f));
}

TEST_F(CameraComponent, ATargetDisplayBeyondTheScreensDisablesTheCamera)
{
    Camera& camera = NewCamera();
    camera.SetEnabled(false);
    camera.SetTargetDisplay(1);
    camera.SetEnabled(true);
    EXPECT_FALSE(camera.GetEnabled());
    camera.SetTargetDisplay(0);
    camera.SetEnabled(true);
    EXPECT_TRUE(camera.GetEnabled());
}

TEST_F(CameraComponent, EnabledCamerasAreInTheManagerInDepthOrder)
{
    Camera& late = NewCamera("late");
    Camera& early = NewCamera("early");
    late.SetDepth(5);
    early.SetDepth(-1);
    const dynamic_array<InstanceID>& ids = GetCameraManager().GetOnscreenCameraIDs();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], early.GetInstanceID());
    EXPECT_EQ(ids[1], late.GetInstanceID());
    early.SetEnabled(false);
    ASSERT_EQ(GetCameraManager().GetOnscreenCameraIDs().size(), 1u);
    EXPECT_EQ(GetCameraManager().GetOnscreenCameraIDs()[0], late.GetInstanceID());
}

TEST_F(CameraComponent, TheVelocityStartsAtZeroWhenAdded)
{
    Camera& camera = NewCamera();
    EXPECT_EQ(camera.GetVelocity(), Vector3f(0, 0, 0));
}

TEST_F(CameraComponent, LinearClearColourFollowsTheTransferCurve)
{
    const ColorRGBAf half = ConvertClearColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f), true);
    EXPECT_NEAR(half.r, 0.214f, 0.001f);
    EXPECT_NEAR(half.g, 0.214f, 0.001f);
    EXPECT_NEAR(half.b, 0.214f, 0.001f);
    EXPECT_FLOAT_EQ(half.a, 1.0f);
    const ColorRGBAf bright = ConvertClearColor(ColorRGBAf(1.2f, 0.01f, 0.0f, 0.3f), true);
    EXPECT_NEAR(bright.r, std::pow(1.2f, 2.2f), 1e-5f);
    EXPECT_NEAR(bright.g, 0.01f / 12.92f, 1e-7f);
    EXPECT_FLOAT_EQ(bright.a, 0.3f);
    const ColorRGBAf gamma = ConvertClearColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f), false);
    EXPECT_FLOAT_EQ(gamma.r, 0.5f);
}

TEST_F(CameraComponent, TheRenderingPathResolvesToABuiltPath)
{
    Camera& camera = NewCamera();
    struct Case
    {
        int path;
        int expected;
    } cases[] = {{-1, 1}, {0, 0}, {1, 1}, {2, 1}, {3, 1}};
    for (const Case& c : cases)
    {
        camera.SetRenderingPath(c.path);
        EXPECT_EQ(CalculateRenderingPath(camera), c.expected) << c.path;
    }
}
} // namespace
