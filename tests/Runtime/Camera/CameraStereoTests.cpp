#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/StereoRendering.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GI/ShadowMapCache.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace
{
std::vector<std::string> gLog;
Camera* gWatched = nullptr;

// Records each step, and what the camera looks like when an eye is rendered.
class FakeStereoModule : public StereoRenderingModule
{
public:
    void BeginStereoRendering(Camera& camera) override
    {
        gLog.push_back("begin");
        // The module binds its eye texture; the camera stays stereo with it.
        if (eyeTexture != nullptr)
        {
            camera.SetTargetTexture(eyeTexture);
            gLog.push_back(camera.GetStereoEnabled() ? "stereo with eye texture" : "mono with eye texture");
        }
    }
    void GetCullingMatrices(Camera&, Matrix4x4f& view, Matrix4x4f& projection) override
    {
        gLog.push_back("cull matrices");
        view = Matrix4x4f::identity;
        projection = Matrix4x4f::identity;
    }
    void SetActiveEye(int eye) override { gLog.push_back("eye " + std::to_string(eye)); }
    void GetEyeMatrices(Camera&, int eye, Matrix4x4f& view, Matrix4x4f& projection, float& fieldOfView,
                        float& aspect) override
    {
        gLog.push_back("matrices " + std::to_string(eye));
        view = Matrix4x4f::identity;
        view.m_Data[12] = eye == 0 ? -0.03f : 0.03f;
        projection = Matrix4x4f::identity;
        fieldOfView = 90.0f;
        aspect = 0.9f;
    }
    void EndEye(Camera& camera, int eye) override
    {
        gLog.push_back("end eye " + std::to_string(eye));
        // A shadow map the first eye rendered, which the second eye must still find.
        if (cacheShadowMap && eye == 0)
        {
            CachedShadowMap record;
            record.light = reinterpret_cast<const Light*>(&camera);
            ShadowMapCacheInsert(*camera.GetShadowMapCache(), record, record.light);
        }
        if (cacheShadowMap)
            gLog.push_back("cached " + std::to_string(GetShadowMapCacheSize(*camera.GetShadowMapCache())));
    }
    void EndStereoRendering(Camera&) override { gLog.push_back("end"); }
    bool IsStereoOutputActive() const override { return active; }
    bool active = true;
    RenderTexture* eyeTexture = nullptr;
    bool cacheShadowMap = false;
};

void RecordRender(Camera& camera)
{
    if (&camera != gWatched)
        return;
    gLog.push_back(std::string("render ") + (camera.IsRenderingStereo() ? "stereo" : "mono") + " x " +
                   std::to_string(camera.GetWorldToCameraMatrix().m_Data[12]).substr(0, 5) + " with " +
                   std::to_string(camera.GetIntermediateRenderers().GetRendererCount()));
}

class CameraStereo : public CameraTest
{
protected:
    void SetUp() override
    {
        m_Previous = ActiveGraphicsDeviceUnchecked();
        SetActiveGraphicsDevice(&m_Device);
        CameraTest::SetUp();
        gLog.clear();
        GetGlobalCallbacks().beforeCameraRender.Register(&RecordRender);
    }
    void TearDown() override
    {
        GetGlobalCallbacks().beforeCameraRender.Unregister(&RecordRender);
        SetStereoRenderingModule(nullptr);
        gWatched = nullptr;
        CameraTest::TearDown();
        if (m_Device.IsInsideFrame())
            m_Device.EndFrame();
        SetActiveGraphicsDevice(m_Previous);
    }
    GfxDeviceNull m_Device;
    FakeStereoModule module;

private:
    GfxDevice* m_Previous = nullptr;
};

// One intermediate renderer on the camera, which the eyes' renders either keep or clear.
void AddIntermediateRenderer(Camera& camera)
{
    const AABB bounds(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    AddMeshIntermediateRenderer(Matrix4x4f::identity, nullptr, 0, bounds, PPtr<Material>(), 0, false, false, 0,
                                &camera.GetIntermediateRenderers());
}

TEST_F(CameraStereo, EachEyeRendersWithItsOwnMatrices)
{
    Camera& camera = NewCamera();
    gWatched = &camera;
    EXPECT_FALSE(camera.GetStereoEnabled()) << "no module";
    SetStereoRenderingModule(&module);
    ASSERT_TRUE(camera.GetStereoEnabled());
    AddIntermediateRenderer(camera);
    camera.StereoRender(kRenderFlagSetRenderTarget);
    // The intermediate renderer stays for the second eye and is cleared after it.
    const std::vector<std::string> expected = {
        "begin",       "cull matrices", "eye 0", "matrices 0", "render stereo x -0.03 with 1", "end eye 0",
        "eye 1",       "matrices 1",    "render stereo x 0.030 with 1", "end eye 1", "eye 0", "end"};
    EXPECT_EQ(gLog, expected);
    EXPECT_EQ(camera.GetIntermediateRenderers().GetRendererCount(), 0u);
    // Back to its own matrices and the back buffer.
    EXPECT_FALSE(camera.IsRenderingStereo());
    EXPECT_TRUE(camera.IsWorldToCameraImplicit());
    EXPECT_TRUE(camera.IsProjectionImplicit());
    EXPECT_EQ(camera.GetTargetTexture(), nullptr);
}

TEST_F(CameraStereo, MirrorModeRendersTheFirstEyeOnly)
{
    Camera& camera = NewCamera();
    gWatched = &camera;
    camera.SetStereoMirrorMode(true);
    SetStereoRenderingModule(&module);
    AddIntermediateRenderer(camera);
    camera.StereoRender(kRenderFlagSetRenderTarget);
    const std::vector<std::string> expected = {"begin", "cull matrices", "eye 0", "matrices 0",
                                               "render stereo x -0.03 with 1", "end eye 0", "eye 1", "eye 0", "end"};
    EXPECT_EQ(gLog, expected);
    EXPECT_EQ(camera.GetIntermediateRenderers().GetRendererCount(), 0u);
}

TEST_F(CameraStereo, ATargetTextureIsStereoOnlyInsideAStereoRenderAndIsDroppedAfterIt)
{
    Camera& camera = NewCamera();
    gWatched = &camera;
    SetStereoRenderingModule(&module);
    Object* object = Object::Produce(ClassID(RenderTexture), 0, kMemTexture, ObjectCreationMode::Default);
    RenderTexture* texture = static_cast<RenderTexture*>(object);
    texture->SetWidth(32);
    texture->SetHeight(32);
    texture->AfterLoad(AfterLoadMode::Default);

    camera.SetTargetTexture(texture);
    EXPECT_FALSE(camera.GetStereoEnabled());
    camera.SetTargetTexture(nullptr);
    module.eyeTexture = texture;
    camera.StereoRender(kRenderFlagSetRenderTarget);
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "stereo with eye texture"), gLog.end());
    EXPECT_EQ(std::find(gLog.begin(), gLog.end(), "mono with eye texture"), gLog.end());
    // The eyes' texture is not left on the camera.
    EXPECT_EQ(camera.GetTargetTexture(), nullptr);
    EXPECT_TRUE(camera.GetStereoEnabled());
    RenderTexture::SetActive(nullptr);
    DestroySingleObject(texture);
}

TEST_F(CameraStereo, WithoutAModuleNothingRendersAndTheFlagClears)
{
    Camera& camera = NewCamera();
    gWatched = &camera;
    camera.StereoRender(kRenderFlagSetRenderTarget);
    EXPECT_TRUE(gLog.empty());
    EXPECT_FALSE(camera.IsRenderingStereo());
}

TEST_F(CameraStereo, StereoNeedsActiveOutput)
{
    Camera& camera = NewCamera();
    SetStereoRenderingModule(&module);
    module.active = false;
    EXPECT_FALSE(camera.GetStereoEnabled());
}

TEST_F(CameraStereo, TheManagerTakesTheStereoPathForScreenCameras)
{
    Camera& camera = NewCamera();
    gWatched = &camera;
    SetStereoRenderingModule(&module);
    GetCameraManager().RenderOnscreenCameras();
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "begin"), 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "end eye 1"), 1);
}
TEST_F(CameraStereo, ShadowMapsStayForTheSecondEyeAndAreDroppedAfterTheStereoRender)
{
    Camera& camera = NewCamera();
    SetStereoRenderingModule(&module);
    module.cacheShadowMap = true;
    camera.StereoRender(kRenderFlagSetRenderTarget);
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "cached 1"), gLog.end());
    EXPECT_EQ(std::find(gLog.begin(), gLog.end(), "cached 0"), gLog.end());
    EXPECT_EQ(GetShadowMapCacheSize(*camera.GetShadowMapCache()), 0);
}
} // namespace
