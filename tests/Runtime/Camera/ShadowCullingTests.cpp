// The camera's shadow culling record: the culling sphere by projection setting and field of
// view, the fade parameters, the oblique-projection fallback, and caster culling per light.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Camera/CullingJobsTestSupport.h"
#include "tests/Runtime/Camera/ShadowTestSupport.h"
#include "tests/Runtime/Core/Jobs/ScopedJobQueue.h"

namespace
{
class ShadowCullingTest : public CameraTest
{
protected:
    ShadowCullingData Setup(Camera& camera)
    {
        ShadowCullingData data;
        SetupShadowCullingData(camera, camera.GetPosition(), nullptr, -1, nullptr, data);
        return data;
    }
};

TEST_F(ShadowCullingTest, CloseFitLeavesTheSphereOffAtItsHugeRadius)
{
    ScopedShadowQuality quality;
    quality.Level().shadowProjection = 0;
    Camera& camera = NewCamera();
    const ShadowCullingData data = Setup(camera);
    EXPECT_FALSE(data.useSphereCulling);
    EXPECT_EQ(0.0f, data.cullSphereCenter.x);
    EXPECT_EQ(0.0f, data.cullSphereCenter.y);
    EXPECT_EQ(0.0f, data.cullSphereCenter.z);
    EXPECT_FLOAT_EQ(1.0e15f, data.cullSphereRadius);
    EXPECT_FLOAT_EQ(1.0e30f, data.cullSphereSqrRadius);
}

TEST_F(ShadowCullingTest, StableFitMovesTheSphereAlongTheViewAndShrinksIt)
{
    ScopedShadowQuality quality;
    quality.Level().shadowProjection = 1;
    quality.Level().shadowDistance = 50.0f;
    Camera& camera = NewCamera();
    camera.SetFieldOfView(90.0f);
    camera.SetFar(100.0f);
    camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    const ShadowCullingData data = Setup(camera);
    ASSERT_TRUE(data.useSphereCulling);
    // fov 90: t = 0.4 x 0.5; the camera looks down +z of its transform.
    const float t = 0.2f;
    EXPECT_NEAR(50.0f * (1.0f - t), data.cullSphereRadius, 1e-3f);
    EXPECT_NEAR(1.0f, data.cullSphereCenter.x, 1e-4f);
    EXPECT_NEAR(2.0f, data.cullSphereCenter.y, 1e-4f);
    EXPECT_NEAR(3.0f + t * 50.0f, data.cullSphereCenter.z, 1e-3f);
    EXPECT_NEAR(50.0f, data.shadowDistance, 1e-5f);
    EXPECT_NEAR(0.5f, data.farPlaneScale, 1e-5f);
    EXPECT_NEAR(1.0f, data.viewDirection.z, 1e-5f);
}

TEST_F(ShadowCullingTest, SphereFractionByFieldOfView)
{
    Camera& camera = NewCamera();
    struct Case
    {
        bool orthographic;
        float fov;
        float expected;
    };
    for (const Case& c : {Case{true, 60.0f, 0.4f}, Case{false, 180.0f, 0.0f}, Case{false, 200.0f, 0.0f},
                          Case{false, 90.0f, 0.2f}, Case{false, 1.0f, 0.4f * (1.0f - 1.0f / 180.0f)}})
    {
        camera.SetOrthographic(c.orthographic);
        camera.SetFieldOfView(c.fov);
        EXPECT_NEAR(c.expected, GetShadowSphereFraction(camera), 1e-6f) << c.fov;
    }
}

TEST_F(ShadowCullingTest, FadeWithoutDistanceIsOffAndWithDistanceRampsToTheFadeDistance)
{
    Camera& camera = NewCamera();
    camera.SetFar(200.0f);
    for (float fade : {0.0f, -3.0f})
    {
        Vector4f out;
        CalculateLightShadowFade(camera, 0.75f, 40.0f, fade, out);
        EXPECT_FLOAT_EQ(0.25f, out.x);
        EXPECT_EQ(std::numeric_limits<float>::infinity(), out.y);
        EXPECT_EQ(0.0f, out.z);
        EXPECT_EQ(1.0f, out.w);
    }
    Vector4f out;
    CalculateLightShadowFade(camera, 1.0f, 40.0f, 30.0f, out);
    EXPECT_FLOAT_EQ(0.0f, out.x);
    EXPECT_FLOAT_EQ(5.0f, out.y);
    // saturate(d z + w): 0 at 30 - 8, 1 at 30.
    EXPECT_NEAR(0.0f, 22.0f * out.z + out.w, 1e-5f);
    EXPECT_NEAR(1.0f, 30.0f * out.z + out.w, 1e-5f);
}

TEST_F(ShadowCullingTest, FadeCentreFollowsTheSphereOnlyWhenItIsUsed)
{
    ScopedShadowQuality quality;
    quality.Level().shadowDistance = 30.0f;
    Camera& camera = NewCamera();
    camera.SetFieldOfView(90.0f);
    for (int projection : {0, 1})
    {
        quality.Level().shadowProjection = projection;
        Vector4f center;
        float distance = 0.0f, fade = 0.0f;
        const bool ok = GetShadowFadeCenterAndType(camera, center, distance, fade);
        EXPECT_EQ(projection == 1, ok);
        EXPECT_FLOAT_EQ(30.0f, distance);
        EXPECT_FLOAT_EQ(projection == 1 ? 24.0f : 30.0f, fade);
        EXPECT_FLOAT_EQ(projection == 1 ? 1.0f : 0.0f, center.w);
        EXPECT_NEAR(projection == 1 ? 6.0f : 0.0f, center.z, 1e-4f);
    }
}

TEST_F(ShadowCullingTest, AnObliqueProjectionFallsBackToTheImplicitOne)
{
    ScopedShadowQuality quality;
    Camera& camera = NewCamera();
    Matrix4x4f oblique = camera.GetProjectionMatrix();
    // A clip plane tilted into the near plane, as reflection cameras make.
    oblique.Get(2, 0) = 0.3f;
    oblique.Get(2, 1) = 0.2f;
    camera.SetProjectionMatrix(oblique);
    const ShadowCullingData data = Setup(camera);
    Matrix4x4f implicitProjection, expected;
    camera.GetImplicitProjectionMatrix(camera.GetNear(), camera.GetFar(), implicitProjection);
    MultiplyMatrices4x4(&implicitProjection, &camera.GetWorldToCameraMatrix(), &expected);
    EXPECT_TRUE(CompareApproximately(expected, data.shadowWorldToClip, 1e-5f));
    EXPECT_FALSE(CompareApproximately(data.cameraWorldToClip, data.shadowWorldToClip, 1e-3f));

    camera.ResetProjectionMatrix();
    const ShadowCullingData plain = Setup(camera);
    EXPECT_TRUE(CompareApproximately(plain.cameraWorldToClip, plain.shadowWorldToClip, 0.0f));
}
TEST_F(ShadowCullingTest, ALightWithoutRenderersGetsNoJobsAndEmptyLists)
{
    ScopedShadowQuality quality;
    Camera& camera = NewCamera();
    CameraCullingResults results;
    ASSERT_NE(CreateShadowCullingData(camera, results), nullptr);
    results.shadowedLights.reserve(1);
    ShadowedLightEntry* entry = results.shadowedLights.emplace_back();
    ASSERT_NE(entry, nullptr);
    ShadowCasterLight light;
    light.type = 1;
    light.lightVector = Vector3f(0.0f, -1.0f, 0.0f);
    ScheduleShadowCasterCullingRange(0, 1, &light, entry, results);
    EXPECT_EQ(nullptr, entry->jobFence.group);
    for (const IndexList& list : entry->casterLists)
        EXPECT_EQ(0, list.count);
    // The light's planes went into its own parameters, not the camera's.
    EXPECT_GT(entry->cullingParameters.cullingPlaneCount, 0);
    EXPECT_LE(entry->cullingParameters.cullingPlaneCount, 10);
}

TEST_F(ShadowCullingTest, CasterJobsKeepOnlyRenderersThatCanShadowTheView)
{
    ScopedShadowQuality quality;
    Camera& camera = NewCamera();
    // Without a job queue the work is done at once.
    for (const int workers : {-1, 2})
    {
        std::unique_ptr<ScopedJobQueue> queue = workers >= 0 ? std::make_unique<ScopedJobQueue>(workers) : nullptr;
        CameraCullingResults results;
        ASSERT_NE(CreateShadowCullingData(camera, results), nullptr);
        TestRendererList list;
        // The camera at the origin looks along +z.
        list.Add(Vector3f(0, 0, 5));                 // in view
        list.Add(Vector3f(0, 0, 5)).SetCastShadows(0);
        list.Add(Vector3f(0, 0, -50));               // behind the camera: its shadow falls away from the view
        list.Add(Vector3f(0, 0, 5), 3);              // on a layer the light leaves out
        list.Add(Vector3f(0, 20, 10));               // above the view: its shadow falls into it
        results.sceneCullingParameters.renderers[kCullListDynamic] = list.CullData();
        results.sceneCullingParameters.cullingMask = ~0u;
        results.shadowedLights.reserve(1);
        ShadowedLightEntry* entry = results.shadowedLights.emplace_back();
        ASSERT_NE(entry, nullptr);
        ShadowCasterLight light;
        light.type = 1;
        light.lightVector = Vector3f(0.0f, -1.0f, 0.0f);
        light.cullingMask = ~(1u << 3);
        ScheduleShadowCasterCulling(1, &light, entry, results);
        SyncFence(entry->jobFence);
        const IndexList& casters = entry->casterLists[kCullListDynamic];
        EXPECT_EQ((std::vector<int>{0, 4}), std::vector<int>(casters.indices, casters.indices + casters.count))
            << workers << " workers";
    }
}
} // namespace
