// Rendering a camera into a cube texture: the textures refused before anything changes, and
// the camera given back as it was.
#include <gtest/gtest.h>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class RenderToCubemap : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        SetUpRenderTextureClasses();
        CameraTestObjects::SetUpSuite();
    }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        CreateTempRenderTexturePool();
        objects.Begin();
    }
    void TearDown() override
    {
        for (Object* object : m_Made)
            DestroySingleObject(object);
        objects.End();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        RenderTexture::ClearActive();
        GLESDeviceTest::TearDown();
    }
    Object* Make(int classID)
    {
        Object* object = Object::Produce(classID, 0, kMemTexture, ObjectCreationMode::Default);
        m_Made.push_back(object);
        return object;
    }
    Cubemap* MakeCubemap(TextureFormat format, bool readable)
    {
        Cubemap* cubemap = static_cast<Cubemap*>(Make(ClassID(Cubemap)));
        EXPECT_TRUE(cubemap->InitTexture(16, 16, format, 0));
        cubemap->SetIsReadable(readable);
        return cubemap;
    }

    CameraTestObjects objects;

private:
    std::vector<Object*> m_Made;
};
} // namespace

TEST_F(RenderToCubemap, RefusesWhatItCannotFillWithItsMessage)
{
    Camera& camera = objects.NewCamera();
    RenderTexture* flat = static_cast<RenderTexture*>(Make(ClassID(RenderTexture)));
    flat->SetWidth(16);
    flat->SetHeight(16);
    Texture2D* plain = static_cast<Texture2D*>(Make(ClassID(Texture2D)));
    const struct
    {
        Texture* texture;
        const char* message;
    } rows[] = {
        {MakeCubemap(kTexFormatARGB32, false), "Unable to render to cubemap, make sure it's marked as'Readable'"},
        {MakeCubemap(kTexFormatRGBA32, true), "Unsupported cubemap format - needs to be ARGB32 or RGB24"},
        {flat, "Render texture must be a cubemap"},
        {plain, "A valid Cubemap texture or render texture must be provided"},
        {nullptr, "A valid Cubemap texture or render texture must be provided"},
    };
    for (const auto& row : rows)
    {
        LogCapture log;
        EXPECT_FALSE(camera.RenderToCubemap(row.texture, 63)) << row.message;
        EXPECT_TRUE(log.Contains(row.message)) << log.console;
    }
}

TEST_F(RenderToCubemap, FaceMaskZeroRendersNothingAndGivesTheCameraBack)
{
    Camera& camera = objects.NewCamera();
    camera.SetFieldOfView(40.0f);
    camera.SetRenderingPath(kRenderPathDeferred);
    camera.SetOrthographic(true);
    const bool implicitAspect = camera.IsAspectImplicit();
    const float aspect = camera.GetAspect();
    Cubemap* cubemap = MakeCubemap(kTexFormatARGB32, true);
    LogCapture log;
    EXPECT_TRUE(camera.RenderToCubemap(cubemap, 0));
    EXPECT_TRUE(log.messages.empty()) << log.console;
    EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 40.0f);
    EXPECT_EQ(camera.GetRenderingPath(), kRenderPathDeferred);
    EXPECT_TRUE(camera.GetOrthographic());
    EXPECT_EQ(camera.IsAspectImplicit(), implicitAspect);
    EXPECT_FLOAT_EQ(camera.GetAspect(), aspect);
    EXPECT_EQ(camera.GetTargetTexture(), nullptr);
    EXPECT_TRUE(camera.IsWorldToCameraImplicit());
}

namespace
{
// The same render on the recording null device, which keeps the sRGB-write state the ES
// device has no use for.
class RenderToCubemapNull : public RenderTextureTest
{
protected:
    static void SetUpTestSuite()
    {
        SetUpRenderTextureClasses();
        CameraTestObjects::SetUpSuite();
    }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    void SetUp() override
    {
        RenderTextureTest::SetUp();
        CreateTempRenderTexturePool();
        objects.Begin();
    }
    void TearDown() override
    {
        if (m_Cubemap != nullptr)
            DestroySingleObject(m_Cubemap);
        objects.End();
        GetTempRenderTexturePool()->Clear();
        DestroyTempRenderTexturePool();
        RenderTextureTest::TearDown();
    }
    Cubemap* MakeCubemap()
    {
        m_Cubemap = static_cast<Cubemap*>(Object::Produce(ClassID(Cubemap), 0, kMemTexture, ObjectCreationMode::Default));
        EXPECT_TRUE(m_Cubemap->InitTexture(16, 16, kTexFormatARGB32, 0));
        m_Cubemap->SetIsReadable(true);
        return m_Cubemap;
    }

    CameraTestObjects objects;

private:
    Cubemap* m_Cubemap = nullptr;
};
} // namespace

TEST_F(RenderToCubemapNull, RenderedFacesGiveTheDeviceStateBack)
{
    Camera& camera = objects.NewCamera();
    Cubemap* cubemap = MakeCubemap();
    // A linear-space frame writes sRGB; the caller's setting comes back after the faces.
    ScopedColorSpace linear(1);
    device->SetSRGBWrite(false);
    const RectInt viewport{1, 2, 30, 40};
    device->SetViewport(viewport);
    LogCapture log;
    EXPECT_TRUE(camera.RenderToCubemap(cubemap, 1 | 8)) << log.console;
    EXPECT_FALSE(device->GetSRGBWrite());
    const RectInt after = device->GetViewport();
    EXPECT_EQ(after.x, viewport.x);
    EXPECT_EQ(after.y, viewport.y);
    EXPECT_EQ(after.width, viewport.width);
    EXPECT_EQ(after.height, viewport.height);
    EXPECT_EQ(camera.GetTargetTexture(), nullptr);
    EXPECT_TRUE(camera.IsWorldToCameraImplicit());
}
