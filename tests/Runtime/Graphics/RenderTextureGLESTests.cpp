// Render textures and the temporary pool on the real OpenGL ES device (llvmpipe): drawn into,
// read back, then sampled onto the back buffer.
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class RenderTextureOnGLES : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite() { SetUpRenderTextureClasses(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        CreateTempRenderTexturePool();
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        GLESDeviceTest::TearDown();
    }

    // The texture drawn over the whole back buffer; its 4 x 4 pixels.
    std::vector<uint8_t> SampleOntoBackBuffer(const RenderTexture& texture)
    {
        EXPECT_TRUE(RenderTexture::SetActive(nullptr));
        device->SetViewport(RectInt{0, 0, 4, 4});
        device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
        CreateGpuProgramOutput output;
        GpuProgram* program = BuildProgram(kTexturedQuadProgram, output);
        if (program == nullptr)
            return {};
        UseProgram(program, output.GetParams());
        device->SetTexture(kShaderFragment, 0, 0, texture.GetTextureID(), kTexDim2D, 0.0f);
        DrawQuad(*output.GetChannelAssigns());
        std::vector<uint8_t> pixels = ReadPixels(4, 4);
        delete program;
        return pixels;
    }
};

void ExpectAllNear(const std::vector<uint8_t>& pixels, int r, int g, int b, int a, int tolerance)
{
    ASSERT_FALSE(pixels.empty());
    const int expected[4] = {r, g, b, a};
    for (size_t i = 0; i < pixels.size(); ++i)
        ASSERT_LE(std::abs(int(pixels[i]) - expected[i % 4]), tolerance)
            << "pixel " << i / 4 << " component " << i % 4 << " is " << int(pixels[i]);
}
} // namespace

TEST_F(RenderTextureOnGLES, ThePoolsTextureIsDrawnIntoReadBackAndSampled)
{
    ASSERT_TRUE(RenderTexture::IsEnabled());
    RenderTexture* texture = GetTempRenderTexturePool()->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32);
    ASSERT_NE(texture, nullptr);
    LogCapture log;
    ASSERT_TRUE(RenderTexture::SetActive(texture)) << log.console;
    EXPECT_EQ(device->GetViewport(), (RectInt{0, 0, 64, 64}));
    device->Clear(kGfxClearAll, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f), 1.0f, 0);
    ExpectAllNear(ReadPixels(64, 64), 64, 128, 191, 255, 1);
    ExpectAllNear(SampleOntoBackBuffer(*texture), 64, 128, 191, 255, 1);
    EXPECT_TRUE(log.messages.empty()) << log.console;
    EXPECT_EQ(device->GetFrameStats().GetRenderTextureBytes(), uint64_t(64 * 64 * 8));

    // Given back and borrowed again, the same surfaces still hold the picture.
    GetTempRenderTexturePool()->ReleaseTempBuffer(texture);
    GetTempRenderTexturePool()->GarbageCollect(15);
    RenderSurfaceBase* color = texture->GetColorSurface();
    ASSERT_EQ(GetTempRenderTexturePool()->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32), texture);
    EXPECT_EQ(texture->GetColorSurface(), color);
    ExpectAllNear(SampleOntoBackBuffer(*texture), 64, 128, 191, 255, 1);
}

TEST_F(RenderTextureOnGLES, AMultisampledTextureIsResolvedWhenTheTargetChanges)
{
    if (!GetGraphicsCaps().hasMultiSample)
        GTEST_SKIP() << "no multisampling on this device";
    RenderTexture* texture = GetTempRenderTexturePool()->GetTempBuffer(32, 32, kDepthFormat24, kRTFormatARGB32, 0,
                                                                      kTempBufferReadWriteLinear, 4);
    ASSERT_NE(texture, nullptr);
    LogCapture log;
    ASSERT_TRUE(RenderTexture::SetActive(texture)) << log.console;
    EXPECT_GT(texture->GetCreatedSamples(), 1);
    ASSERT_NE(texture->GetResolveSurface(), nullptr);
    device->Clear(kGfxClearAll, ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f), 1.0f, 0);
    ExpectAllNear(SampleOntoBackBuffer(*texture), 255, 128, 0, 255, 1);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

TEST_F(RenderTextureOnGLES, TheDeviceFillsTheRenderTextureCapabilities)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    EXPECT_TRUE(caps.hasRenderToTexture);
    EXPECT_TRUE(caps.hasRenderToCubemap);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[kRTFormatARGB32]);
    EXPECT_EQ(caps.supportedColorSampleCounts[kRTFormatARGB32] & 1, 1);
    EXPECT_GE(caps.maxRenderTextureSize, 1024);
}

TEST_F(RenderTextureOnGLES, ACubeTextureRendersIntoAFace)
{
    RenderTexture* cube = GetTempRenderTexturePool()->GetTempBuffer(16, 16, kDepthFormat24, kRTFormatARGB32,
                                                                   kTempBufferCubemap);
    ASSERT_NE(cube, nullptr);
    LogCapture log;
    ASSERT_TRUE(RenderTexture::SetActive(cube, 0, 2)) << log.console;
    device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
    ExpectAllNear(ReadPixels(16, 16), 0, 255, 0, 255, 1);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}
