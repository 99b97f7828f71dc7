// The camera's side of culling: which cameras cull, the refused nested cull, the culling
// parameters handed to scene culling and the unusable frustum.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Geometry/Plane.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
std::vector<CameraScriptEvent> gEvents;
Camera* gNestedCullCamera = nullptr;

void RecordEvent(CameraScriptEvent event, Camera& camera)
{
    gEvents.push_back(event);
    if (event == kCameraScriptPreCull && &camera == gNestedCullCamera)
    {
        CameraCullingResults nested;
        camera.Cull(nested);
        EXPECT_FALSE(nested.isValid);
    }
}

class CameraCulling : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        gEvents.clear();
        gNestedCullCamera = nullptr;
        SetCameraScriptEventFunction(&RecordEvent);
    }
    void TearDown() override
    {
        SetCameraScriptEventFunction(nullptr);
        gNestedCullCamera = nullptr;
        CameraTest::TearDown();
    }
};

TEST_F(CameraCulling, AnEnabledCameraCullsAndRunsItsPreCullEvent)
{
    Camera& camera = NewCamera();
    CameraCullingResults results;
    camera.Cull(results);
    EXPECT_TRUE(results.isValid);
    ASSERT_EQ(gEvents.size(), 1u);
    EXPECT_EQ(gEvents[0], kCameraScriptPreCull);
    EXPECT_EQ(results.sceneCullingParameters.cullingPlaneCount, 6);
    EXPECT_EQ(results.sceneCullingParameters.cullingMask, 0xFFFFFFFFu);
    EXPECT_EQ(results.sceneCullingParameters.renderingPath, 1);
    EXPECT_EQ(results.sceneCullingParameters.cullLights, 1);
    EXPECT_EQ(results.sceneCullingParameters.cameraPixelHeight, 100);
    EXPECT_EQ(results.replacementShader, nullptr);
    EXPECT_EQ(results.replacementTag, -1);
}

TEST_F(CameraCulling, ADisabledCameraCullsOnlyWhenForced)
{
    Camera& camera = NewCamera();
    camera.SetEnabled(false);
    CameraCullingResults frame;
    camera.Cull(frame);
    EXPECT_FALSE(frame.isValid);
    // The callbacks before culling still ran.
    EXPECT_EQ(gEvents.size(), 1u);
    CameraCullingResults standalone;
    camera.CullWithReplacement(nullptr, "", standalone);
    EXPECT_TRUE(standalone.isValid);
    EXPECT_EQ(standalone.replacementTag, -1);
}

TEST_F(CameraCulling, AnUnusableViewportIsNeitherCulledNorAnnounced)
{
    Camera& camera = NewCamera();
    camera.SetNormalizedViewportRect(Rectf(0, 0, 0.000005f, 1));
    CameraCullingResults results;
    camera.Cull(results);
    EXPECT_FALSE(results.isValid);
    EXPECT_TRUE(gEvents.empty());
}

TEST_F(CameraCulling, ANestedCullOfTheSameCameraIsRefused)
{
    Camera& camera = NewCamera();
    gNestedCullCamera = &camera;
    LogCapture log;
    CameraCullingResults results;
    camera.Cull(results);
    EXPECT_TRUE(results.isValid);
    EXPECT_TRUE(log.Contains("Recursive culling with the same camera is not possible."));
    EXPECT_FALSE(camera.IsCulling());
}

TEST_F(CameraCulling, PlanarLayerDistancesStartAtTheCameraAlongTheView)
{
    Camera& camera = NewCamera();
    camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, 5));
    float distances[kLayerCount] = {};
    distances[3] = 40.0f;
    camera.SetLayerCullDistances(distances);
    CameraCullingResults results;
    camera.Cull(results);
    const SceneCullingParameters& parameters = results.sceneCullingParameters;
    EXPECT_EQ(parameters.layerCullMode, kLayerCullPlanar);
    EXPECT_NEAR(parameters.layerCullDistances[0], 1005.0f, 1e-2f);
    EXPECT_NEAR(parameters.layerCullDistances[3], 45.0f, 1e-3f);
    // The far plane is rebuilt exactly from the camera: 1000 beyond it along +z.
    const Plane& far = parameters.cullingPlanes[5];
    EXPECT_NEAR(far.GetDistanceToPoint(Vector3f(0, 0, 1004.0f)), 1.0f, 1e-2f);
    EXPECT_NEAR(far.GetDistanceToPoint(Vector3f(0, 0, 1006.0f)), -1.0f, 1e-2f);
}

TEST_F(CameraCulling, SphericalLayerDistancesAreCopiedAsTheyAre)
{
    Camera& camera = NewCamera();
    camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, 5));
    float distances[kLayerCount] = {};
    distances[7] = 12.0f;
    camera.SetLayerCullDistances(distances);
    camera.SetLayerCullSpherical(true);
    CameraCullingResults results;
    camera.Cull(results);
    EXPECT_EQ(results.sceneCullingParameters.layerCullMode, kLayerCullSpherical);
    EXPECT_EQ(results.sceneCullingParameters.layerCullDistances[7], 12.0f);
    EXPECT_EQ(results.sceneCullingParameters.layerCullDistances[0], 0.0f);
}

TEST_F(CameraCulling, WithoutOcclusionCullingNoOcclusionDataIsUsed)
{
    Camera& camera = NewCamera();
    camera.SetOcclusionCulling(false);
    CameraCullingResults results;
    camera.Cull(results);
    EXPECT_TRUE(results.isValid);
    EXPECT_EQ(results.sceneCullingParameters.occlusionData, nullptr);
    EXPECT_EQ(results.useOcclusionCulling, 0);
}

TEST_F(CameraCulling, AProjectionWithADirectionlessPlaneMakesTheCameraUnusable)
{
    Camera& camera = NewCamera();
    // Rows 0 and 3 alike: the right plane has no normal.
    Matrix4x4f projection = Matrix4x4f::identity;
    projection.Get(3, 0) = 1.0f;
    projection.Get(3, 3) = 0.0f;
    camera.SetProjectionMatrix(projection);
    CameraCullingResults results;
    camera.Cull(results);
    EXPECT_FALSE(results.isValid);
    for (int i = 0; i < results.sceneCullingParameters.cullingPlaneCount; ++i)
    {
        const Plane& plane = results.sceneCullingParameters.cullingPlanes[i];
        EXPECT_FALSE(std::isnan(plane.normal.x) || std::isnan(plane.normal.y) || std::isnan(plane.normal.z) ||
                     std::isnan(plane.d))
            << i;
    }
    EXPECT_FALSE(camera.IsCulling());
}
} // namespace
