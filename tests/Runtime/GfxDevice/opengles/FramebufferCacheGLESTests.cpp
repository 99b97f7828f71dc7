// Render surfaces and the framebuffers made for them, seen through what reads back.
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/FramebufferCacheGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
void SetTarget(GfxDevice& device, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GfxRenderTargetSetup setup;
    setup.color[0] = color;
    setup.depth = depth;
    setup.colorCount = 1;
    device.SetRenderTargets(setup);
}

void BindBackBuffer(GfxDevice& device)
{
    SetTarget(device, device.GetBackBufferColorSurface(), device.GetBackBufferDepthSurface());
}

void ExpectAll(const std::vector<uint8_t>& rgba, int r, int g, int b)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    {
        EXPECT_LE(std::abs(rgba[i] - r), 1) << "pixel " << i / 4;
        EXPECT_LE(std::abs(rgba[i + 1] - g), 1) << "pixel " << i / 4;
        EXPECT_LE(std::abs(rgba[i + 2] - b), 1) << "pixel " << i / 4;
    }
}

std::vector<uint8_t> Readback(GfxDevice& device, int width, int height)
{
    std::vector<uint8_t> rgba(size_t(width) * height * 4, 7);
    ImageReference image(width, height, width * 4, kTexFormatRGBA32, rgba.data());
    EXPECT_TRUE(device.ReadbackImage(image, RectInt{0, 0, width, height}, 0, 0));
    return rgba;
}

TEST_F(GLESDeviceTest, AMultisampledTargetReadsAndCopiesThroughAResolve)
{
    // As render textures make them: a multisampled renderbuffer, resolved into a texture.
    RenderSurfaceDesc desc;
    desc.width = 4;
    desc.height = 4;
    desc.samples = 4;
    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, desc, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, desc, kTexDim2D, 2, 0);
    ASSERT_GT(color->samples, 1) << "no multisampling on this device";
    RenderSurfaceDesc single = desc;
    single.samples = 1;
    RenderSurfaceBase* copy = device->CreateRenderColorSurface(TestTextureID(21), single, kTexDim2D, kRTFormatARGB32, 0);

    SetTarget(*device, color, depth);
    device->Clear(kGfxClearAll, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    {
        SCOPED_TRACE("the multisampled target");
        ExpectAll(Readback(*device, 4, 4), 255, 0, 0);
    }
    device->GrabIntoRenderTexture(copy, nullptr, RectInt{0, 0, 4, 4});
    SetTarget(*device, copy, nullptr);
    {
        SCOPED_TRACE("the copy");
        ExpectAll(Readback(*device, 4, 4), 255, 0, 0);
    }

    BindBackBuffer(*device);
    device->DestroyRenderSurface(copy);
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
}

TEST_F(GLESDeviceTest, ATextureSurfaceReportsTheSamplesItsStorageHas)
{
    RenderSurfaceDesc desc;
    desc.width = 4;
    desc.height = 4;
    desc.samples = 4;
    RenderSurfaceBase* color = device->CreateRenderColorSurface(TestTextureID(20), desc, kTexDim2D, kRTFormatARGB32, 0);
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const bool multisampled = caps.hasMultisampledRenderToTexture || caps.hasMultisampleTexture;
    EXPECT_EQ(color->samples > 1, multisampled && caps.maxSamples > 1);
    device->DestroyRenderSurface(color);
}

TEST_F(GLESDeviceTest, TheSameSetupTwiceUsesOneFramebuffer)
{
    RenderSurfaceDesc desc;
    desc.width = 4;
    desc.height = 4;
    RenderSurfaceBase* a = device->CreateRenderColorSurface(TestTextureID(22), desc, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceBase* b = device->CreateRenderColorSurface(TestTextureID(23), desc, kTexDim2D, kRTFormatARGB32, 0);
    FramebufferCacheGLES& cache = device->GetCurrentContext();
    const size_t before = cache.GetFramebufferCount();
    SetTarget(*device, a, nullptr);
    SetTarget(*device, b, nullptr);
    SetTarget(*device, a, nullptr);
    EXPECT_EQ(cache.GetFramebufferCount(), before + 2);

    // Destroying the current target warns and goes back to the default framebuffer.
    LogCapture log;
    device->DestroyRenderSurface(a);
    EXPECT_TRUE(log.Contains("RenderTexture warning: Destroying active render texture. Switching to main context."));
    EXPECT_EQ(cache.GetFramebufferCount(), before + 1);
    EXPECT_TRUE(cache.GetCurrentSetup().SameTargets(cache.GetDefaultSetup()));
    device->DestroyRenderSurface(b);
    EXPECT_EQ(cache.GetFramebufferCount(), before);
}

TEST_F(GLESDeviceTest, ReadingRGB24ConvertsFromTheTarget)
{
    device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 1.0f, 0.5f, 1.0f), 1.0f, 0);
    std::vector<uint8_t> rgb(3 * 3 * 2, 7);
    ImageReference image(3, 2, 3 * 3, kTexFormatRGB24, rgb.data());
    ASSERT_TRUE(device->ReadbackImage(image, RectInt{0, 0, 2, 2}, 1, 0));
    for (int row = 0; row < 2; ++row)
    {
        EXPECT_EQ(rgb[size_t(row) * 9 + 0], 7) << "left of the rectangle untouched";
        for (int x = 1; x < 3; ++x)
        {
            const uint8_t* p = &rgb[size_t(row) * 9 + size_t(x) * 3];
            EXPECT_EQ(p[0], 0);
            EXPECT_EQ(p[1], 255);
            EXPECT_LE(std::abs(p[2] - 128), 1);
        }
    }
}
} // namespace

namespace
{
TEST_F(GLESDeviceTest, AFramebufferTakesTheLabelItsSurfacesShare)
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    if (!caps.hasDebugKHR && !caps.hasDebugLabel)
        GTEST_SKIP() << "no debug labels on this context";
    RenderSurfaceDesc desc;
    desc.width = 4;
    desc.height = 4;
    RenderSurfaceBase* color = device->CreateRenderColorSurface(TestTextureID(24), desc, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, desc, kTexDim2D, 2, 0);
    RenderSurfaceBase* other = device->CreateRenderDepthSurface(0, desc, kTexDim2D, 2, 0);
    device->SetRenderSurfaceName(color, "Minimap");
    device->SetRenderSurfaceName(depth, "Minimap");
    device->SetRenderSurfaceName(other, "Shadow");
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    FramebufferCacheGLES& cache = device->GetCurrentContext();

    SetTarget(*device, color, depth);
    cache.PrepareForDraw();
    EXPECT_EQ(api.GetObjectLabel(10, cache.GetActiveFramebuffer()), "Minimap");
    SetTarget(*device, color, other);
    cache.PrepareForDraw();
    EXPECT_EQ(api.GetObjectLabel(10, cache.GetActiveFramebuffer()), "");

    BindBackBuffer(*device);
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
    device->DestroyRenderSurface(other);
}
} // namespace

namespace
{
TEST_F(GLESDeviceTest, AMultisampledTextureTargetRendersAndReadsThroughAResolve)
{
    // ES 3.1 brings multisampled textures.
    ASSERT_TRUE(Recreate(3));
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    if (!caps.hasMultisampleTexture || caps.hasMultisampledRenderToTexture)
        GTEST_SKIP() << "no multisampled texture storage on this context";
    RenderSurfaceDesc desc;
    desc.width = 4;
    desc.height = 4;
    desc.samples = 4;
    RenderSurfaceBase* color = device->CreateRenderColorSurface(TestTextureID(25), desc, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, desc, kTexDim2D, 2, 0);
    ASSERT_GT(color->samples, 1);
    SetTarget(*device, color, depth);
    device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0);
    ExpectAll(Readback(*device, 4, 4), 0, 0, 255);
    BindBackBuffer(*device);
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
}
} // namespace
