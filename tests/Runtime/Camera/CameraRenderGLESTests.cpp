// A camera clearing its render texture on the real OpenGL ES device (llvmpipe): target, viewport
// and clear colour as the pixels show them.
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"

namespace
{
int gColorSpace = 0;
int TestColorSpace(const Object&)
{
    return gColorSpace;
}

class CameraOnGLES : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        CameraTestObjects::SetUpSuite();
        Texture::InitializeClass();
    }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        CreateTempRenderTexturePool();
        objects.Begin();
        m_PreviousSettings = OptionalManagerByIndex(kPlayerSettings);
    }
    void TearDown() override
    {
        objects.End();
        SetManagerByIndex(kPlayerSettings, m_PreviousSettings);
        SetEffectiveColorSpaceFunction(nullptr);
        if (m_Settings != nullptr)
            DestroySingleObject(m_Settings);
        for (RenderTexture* texture : m_Textures)
            DestroySingleObject(texture);
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        GLESDeviceTest::TearDown();
    }
    // Stands in for the player settings, answering the colour space asked for.
    void UseColorSpace(int colorSpace)
    {
        gColorSpace = colorSpace;
        if (m_Settings == nullptr)
            m_Settings = Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, ObjectCreationMode::Default);
        SetManagerByIndex(kPlayerSettings, m_Settings);
        SetEffectiveColorSpaceFunction(&TestColorSpace);
    }
    RenderTexture& NewTexture(int width, int height)
    {
        RenderTexture* texture = static_cast<RenderTexture*>(
            Object::Produce(ClassID(RenderTexture), 0, kMemBaseObject, ObjectCreationMode::Default));
        texture->Reset();
        texture->SetWidth(width);
        texture->SetHeight(height);
        texture->SetColorFormat(kRTFormatARGB32);
        texture->SetDepthFormat(kDepthFormat24);
        m_Textures.push_back(texture);
        return *texture;
    }
    std::vector<uint8_t> Pixels(RenderTexture& texture)
    {
        EXPECT_TRUE(RenderTexture::SetActive(&texture));
        return ReadPixels(texture.GetWidth(), texture.GetHeight());
    }
    static void ExpectPixel(const std::vector<uint8_t>& pixels, int width, int x, int y, int r, int g, int b, int a,
                            int tolerance = 1)
    {
        const size_t i = size_t(y * width + x) * 4;
        ASSERT_LT(i + 3, pixels.size());
        const int expected[4] = {r, g, b, a};
        for (int c = 0; c < 4; ++c)
            EXPECT_LE(std::abs(int(pixels[i + size_t(c)]) - expected[c]), tolerance)
                << "pixel (" << x << ", " << y << ") component " << c << " is " << int(pixels[i + size_t(c)]);
    }

    CameraTestObjects objects;

private:
    Object* m_PreviousSettings = nullptr;
    Object* m_Settings = nullptr;
    std::vector<RenderTexture*> m_Textures;
};

TEST_F(CameraOnGLES, InLinearSpaceTheBackgroundClearsConverted)
{
    UseColorSpace(1);
    RenderTexture& target = NewTexture(8, 8);
    Camera& camera = objects.NewCamera();
    camera.SetTargetTexture(&target);
    camera.SetClearFlags(kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
    camera.SetupRender(GetGlobalShaderState(), kRenderFlagSetRenderTarget);
    camera.Clear();
    // 0.214 of 255.
    ExpectPixel(Pixels(target), 8, 3, 3, 55, 55, 55, 255);
}

TEST_F(CameraOnGLES, InGammaSpaceTheBackgroundClearsAsItIs)
{
    UseColorSpace(0);
    RenderTexture& target = NewTexture(8, 8);
    Camera& camera = objects.NewCamera();
    camera.SetTargetTexture(&target);
    camera.SetClearFlags(kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    camera.SetupRender(GetGlobalShaderState(), kRenderFlagSetRenderTarget);
    camera.Clear();
    const std::vector<uint8_t> pixels = Pixels(target);
    ExpectPixel(pixels, 8, 0, 0, 64, 128, 191, 255);
    ExpectPixel(pixels, 8, 7, 7, 64, 128, 191, 255);
}

TEST_F(CameraOnGLES, AViewportCameraClearsOnlyItsPartOfTheTarget)
{
    UseColorSpace(0);
    RenderTexture& target = NewTexture(8, 8);
    Camera& whole = objects.NewCamera("whole");
    whole.SetTargetTexture(&target);
    whole.SetClearFlags(kClearSolidColor);
    whole.SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
    whole.SetupRender(GetGlobalShaderState(), kRenderFlagSetRenderTarget);
    whole.Clear();

    Camera& right = objects.NewCamera("right");
    right.SetTargetTexture(&target);
    right.SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f));
    right.SetClearFlags(kClearSolidColor);
    right.SetBackgroundColor(ColorRGBAf(1, 0, 0, 1));
    right.SetupRender(GetGlobalShaderState(), kRenderFlagSetRenderTarget);
    EXPECT_EQ(device->GetViewport(), (RectInt{4, 0, 4, 8}));
    right.Clear();

    const std::vector<uint8_t> pixels = Pixels(target);
    ExpectPixel(pixels, 8, 3, 4, 0, 0, 255, 255);
    ExpectPixel(pixels, 8, 4, 4, 255, 0, 0, 255);
    ExpectPixel(pixels, 8, 7, 0, 255, 0, 0, 255);
}

TEST_F(CameraOnGLES, DepthOnlyAndNothingLeaveTheColourAlone)
{
    UseColorSpace(0);
    RenderTexture& target = NewTexture(4, 4);
    Camera& camera = objects.NewCamera();
    camera.SetTargetTexture(&target);
    camera.SetClearFlags(kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0, 1, 0, 1));
    camera.SetupRender(GetGlobalShaderState(), kRenderFlagSetRenderTarget);
    camera.Clear();
    camera.SetBackgroundColor(ColorRGBAf(1, 0, 0, 1));
    for (uint32_t flags : {uint32_t(kClearDepthOnly), uint32_t(kClearNothing)})
    {
        camera.SetClearFlags(flags);
        camera.Clear();
        ExpectPixel(Pixels(target), 4, 1, 1, 0, 255, 0, 255);
    }
}
} // namespace
