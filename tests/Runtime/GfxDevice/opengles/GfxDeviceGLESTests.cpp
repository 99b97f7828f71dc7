// The OpenGL ES device on Mesa through headless EGL: what it logs, clears, draws and reads back.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/BlitProgramGLES.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/GLHeadersGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"
#include "Runtime/GfxDevice/opengles/TextureRecordsGLES.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/GfxDevice/opengles/PngFile.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
void ExpectPixelNear(const uint8_t* pixel, int r, int g, int b, int a, int tolerance, int index)
{
    EXPECT_LE(std::abs(pixel[0] - r), tolerance) << "pixel " << index;
    EXPECT_LE(std::abs(pixel[1] - g), tolerance) << "pixel " << index;
    EXPECT_LE(std::abs(pixel[2] - b), tolerance) << "pixel " << index;
    EXPECT_LE(std::abs(pixel[3] - a), tolerance) << "pixel " << index;
}

void BindBackBuffer(GfxDevice& device)
{
    GfxRenderTargetSetup back;
    back.color[0] = device.GetBackBufferColorSurface();
    back.depth = device.GetBackBufferDepthSurface();
    back.colorCount = 1;
    device.SetRenderTargets(back);
}

bool RefusingPrepare(int)
{
    return false;
}
} // namespace

TEST_F(GLESDeviceTest, StartUpLogsTheLevelCreatedAndTheRenderer)
{
    LogCapture log;
    ASSERT_TRUE(Recreate());
    EXPECT_NE(log.console.find("OPENGL LOG: Creating OpenGL ES 3."), std::string::npos) << log.console;
    EXPECT_NE(log.console.find("Renderer: "), std::string::npos) << log.console;
    EXPECT_NE(log.console.find("Version:  OpenGL ES"), std::string::npos) << log.console;
    EXPECT_EQ(device->GetRenderer(), kGfxRendererOpenGLES3x);
    EXPECT_GE(device->GetContextLevel(), 2);
}

struct LevelCase
{
    int level;
    const char* line;
    GfxDeviceRenderer renderer;
};

class GLESLevelTest : public GLESDeviceTest, public ::testing::WithParamInterface<LevelCase>
{
};

TEST_P(GLESLevelTest, EachLevelLogsTheVersionItRunsAt)
{
    LogCapture log;
    ASSERT_TRUE(Recreate(GetParam().level));
    EXPECT_NE(log.console.find(GetParam().line), std::string::npos) << log.console;
    EXPECT_EQ(device->GetRenderer(), GetParam().renderer);
    EXPECT_EQ(device->GetContextLevel(), GetParam().level);
}

// Level 1 reports 2.0 without asking GL; the ES 3 levels run on the 3.2 context Mesa gives
// for an ES 3 request, which is what the ES 3.1 (compute) level needs.
INSTANTIATE_TEST_SUITE_P(
    Levels, GLESLevelTest,
    ::testing::Values(LevelCase{1, "OPENGL LOG: Creating OpenGL ES 2.0 graphics device\n", kGfxRendererOpenGLES20},
                      LevelCase{2, "OPENGL LOG: Creating OpenGL ES 3.", kGfxRendererOpenGLES3x},
                      LevelCase{3, "OPENGL LOG: Creating OpenGL ES 3.", kGfxRendererOpenGLES3x}));

TEST_F(GLESDeviceTest, NoContextFailsWithTheMessageAndNoDevice)
{
    DestroyDevice();
    ShellGLHooksGLES hooks;
    hooks.prepareShellGLContext = RefusingPrepare;
    SetShellGLHooksGLES(hooks);
    LogCapture log;
    EXPECT_FALSE(Recreate(2));
    EXPECT_EQ(device, nullptr);
    EXPECT_TRUE(log.Contains("OpenGL ES: no GL context for API level 2")) << log.console;
}

TEST_F(GLESDeviceTest, ADesktopLevelOnAnESContextFailsWithTheMessage)
{
    LogCapture log;
    EXPECT_FALSE(Recreate(7));
    EXPECT_EQ(device, nullptr);
    bool found = false;
    for (const std::string& message : log.messages)
        found = found || (message.rfind("OpenGL ES: the context (OpenGL ES", 0) == 0 &&
                          message.find(") cannot serve API level 7") != std::string::npos);
    EXPECT_TRUE(found) << log.console;
    // The headless context is usable again afterwards.
    EXPECT_TRUE(Recreate());
}

TEST_F(GLESDeviceTest, ClearFillsEveryPixelWithTheColour)
{
    device->Clear(kGfxClearAll, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f), 1.0f, 0);
    const std::vector<uint8_t> pixels = ReadPixels(4, 4);
    for (int i = 0; i < 16; ++i)
        ExpectPixelNear(&pixels[size_t(i) * 4], 64, 128, 191, 255, 1, i);
}

TEST_F(GLESDeviceTest, ATexturedQuadShowsItsFourTexelsInPlace)
{
    // Rows bottom-up: red, green / blue, white.
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    device->UploadTexture2D(TestTextureID(1), kTexDim2D, texels, sizeof(texels), 2, 2, kTexFormatRGBA32, 1, 0, 0);
    device->SetTextureParams(TestTextureID(1), kTexDim2D, 0, 1, 1, false, 0);
    CreateGpuProgramOutput output;
    GpuProgram* program = BuildProgram(kTexturedQuadProgram, output);
    ASSERT_NE(program, nullptr);
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    UseProgram(program, output.GetParams());
    device->SetTexture(kShaderFragment, 0, 0, TestTextureID(1), kTexDim2D, 0.0f);
    device->ResetStats();
    DrawQuad(*output.GetChannelAssigns());
    EXPECT_EQ(device->GetFrameStats().GetDrawStats().calls, 1);
    EXPECT_EQ(device->GetFrameStats().GetDrawStats().primitives, 2);

    const std::vector<uint8_t> pixels = ReadPixels(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const uint8_t* expected = &texels[((y / 2) * 2 + x / 2) * 4];
            ExpectPixelNear(&pixels[size_t(y * 4 + x) * 4], expected[0], expected[1], expected[2], expected[3], 1,
                            y * 4 + x);
        }
    device->DeleteTexture(TestTextureID(1));
    delete program;
}

TEST_F(GLESDeviceTest, RenderSurfacesClearAndReadBack)
{
    RenderSurfaceDesc desc;
    desc.width = 8;
    desc.height = 2;
    RenderSurfaceBase* color = device->CreateRenderColorSurface(TestTextureID(2), desc, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, desc, kTexDim2D, 2, 0);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    GfxRenderTargetSetup setup;
    setup.color[0] = color;
    setup.depth = depth;
    setup.colorCount = 1;
    device->SetRenderTargets(setup);
    device->SetViewport(RectInt{0, 0, 8, 2});
    device->Clear(kGfxClearAll, ColorRGBAf(1.0f, 0.0f, 0.5f, 1.0f), 1.0f, 0);

    std::vector<uint8_t> rgba(8 * 2 * 4, 0);
    ImageReference image(8, 2, 8 * 4, kTexFormatRGBA32, rgba.data());
    ASSERT_TRUE(device->ReadbackImage(image, RectInt{0, 0, 8, 2}, 0, 0));
    for (int i = 0; i < 16; ++i)
        ExpectPixelNear(&rgba[size_t(i) * 4], 255, 0, 128, 255, 1, i);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), color);

    // Back to the back buffer, which kept its own contents.
    BindBackBuffer(*device);
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
}

TEST_F(GLESDeviceTest, ScreenCaptureReadsTheTargetAndAnswersFalseWhenItCannot)
{
    device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
    std::vector<uint8_t> pixels(2 * 2 * 4, 7);
    ASSERT_TRUE(device->CaptureScreenshot(RectInt{1, 1, 2, 2}, pixels.data()));
    for (int i = 0; i < 4; ++i)
        ExpectPixelNear(&pixels[size_t(i) * 4], 0, 255, 0, 255, 0, i);

    // An unresolved multisampled target cannot be read with glReadPixels.
    RenderSurfaceDesc desc;
    desc.width = 4;
    desc.height = 4;
    desc.samples = 4;
    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, desc, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, desc, kTexDim2D, 2, 0);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    ASSERT_GT(color->samples, 1) << "no multisampling on this device";
    GfxRenderTargetSetup setup;
    setup.color[0] = color;
    setup.depth = depth;
    setup.colorCount = 1;
    device->SetRenderTargets(setup);
    device->Clear(kGfxClearAll, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    EXPECT_FALSE(device->CaptureScreenshot(RectInt{0, 0, 4, 4}, pixels.data()));

    BindBackBuffer(*device);
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
    // The failure left nothing behind: the next read works.
    EXPECT_TRUE(device->CaptureScreenshot(RectInt{0, 0, 2, 2}, pixels.data()));
}

TEST_F(GLESDeviceTest, AnOverSizeSurfaceIsClampedToTheDeviceLimit)
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const int limit = caps.maxRenderbufferSize < caps.maxTextureSize ? caps.maxRenderbufferSize : caps.maxTextureSize;
    EXPECT_FALSE(device->IsRenderTargetSizeSupported(limit + 1, 4));
    EXPECT_TRUE(device->IsRenderTargetSizeSupported(limit, 4));
    RenderSurfaceDesc desc;
    desc.width = limit * 2;
    desc.height = 4;
    LogCapture log;
    RenderSurfaceBase* color = device->CreateRenderColorSurface(TestTextureID(3), desc, kTexDim2D, kRTFormatARGB32, 0);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->width, limit);
    EXPECT_EQ(color->height, 4);
    device->DestroyRenderSurface(color);
}

class GLESFrameTest : public GLESDeviceTest
{
protected:
    int BackBufferSize() const override { return 64; }
};

TEST_F(GLESFrameTest, AFrameWrittenToPngReadsBackTheSame)
{
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    device->UploadTexture2D(TestTextureID(4), kTexDim2D, texels, sizeof(texels), 2, 2, kTexFormatRGBA32, 1, 0, 0);
    device->SetTextureParams(TestTextureID(4), kTexDim2D, 1, 1, 1, false, 0);
    CreateGpuProgramOutput output;
    GpuProgram* program = BuildProgram(kTexturedQuadProgram, output);
    ASSERT_NE(program, nullptr);
    device->Clear(kGfxClearAll, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f), 1.0f, 0);
    // The quad fills the middle half of the frame, bilinear between the texels.
    device->SetViewport(RectInt{16, 16, 32, 32});
    UseProgram(program, output.GetParams());
    device->SetTexture(kShaderFragment, 0, 0, TestTextureID(4), kTexDim2D, 0.0f);
    DrawQuad(*output.GetChannelAssigns());
    const std::vector<uint8_t> pixels = ReadPixels(64, 64);
    const std::string path = TestTempFolder("gles") + "/frame.png";
    ASSERT_TRUE(WritePngFile(path, 64, 64, pixels));
    int width = 0, height = 0;
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadPngFile(path, &width, &height, &read));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
    EXPECT_EQ(read, pixels);
    // The frame's corner is the clear colour, the quad's bottom-left the red texel.
    ExpectPixelNear(&pixels[0], 64, 128, 191, 255, 1, 0);
    ExpectPixelNear(&pixels[size_t(16 * 64 + 16) * 4], 255, 0, 0, 255, 1, 16 * 64 + 16);
    device->DeleteTexture(TestTextureID(4));
    delete program;
}

TEST_F(GLESDeviceTest, TheShellBlitCopiesATextureOpaqueWhateverTheDeviceState)
{
    // Half-transparent texels: the copy must come out opaque.
    const uint8_t texels[16] = {255, 0, 0, 0, 0, 255, 0, 64, 0, 0, 255, 128, 255, 255, 255, 255};
    device->UploadTexture2D(TestTextureID(6), kTexDim2D, texels, sizeof(texels), 2, 2, kTexFormatRGBA32, 1, 0, 0);
    device->SetTextureParams(TestTextureID(6), kTexDim2D, 0, 1, 1, false, 0);
    BlitProgramGLES& blit = GetBlitProgramGLES();
    ASSERT_TRUE(blit.Init(*device));
    ASSERT_TRUE(blit.Init(*device));

    // State that would hide any ordinary draw: no colour writes, depth never passes, all faces culled.
    GfxBlendState noWrites;
    noWrites.renderTargetWriteMask = 0;
    GfxDepthState never;
    never.depthFunc = 1;
    GfxRasterState cullFront;
    cullFront.cullMode = kCullFront;
    const DeviceBlendState* hidden = device->CreateBlendState(noWrites);
    device->SetBlendState(hidden, 0.0f);
    device->SetDepthState(device->CreateDepthState(never));
    device->SetRasterState(device->CreateRasterState(cullFront));
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
    blit.Draw(*device, TestTextureID(6));
    std::vector<uint8_t> pixels = ReadPixels(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const uint8_t* expected = &texels[((y / 2) * 2 + x / 2) * 4];
            ExpectPixelNear(&pixels[size_t(y * 4 + x) * 4], expected[0], expected[1], expected[2], 255, 1, y * 4 + x);
        }

    // The device knows the blit changed its state: asking for front culling again applies it, so
    // a front-facing quad drawn with the ordinary program leaves the picture alone.
    GfxBlendState writes;
    device->SetBlendState(device->CreateBlendState(writes), 0.0f);
    device->SetDepthState(device->CreateDepthState(GfxDepthState()));
    device->SetRasterState(device->CreateRasterState(cullFront));
    CreateGpuProgramOutput output;
    GpuProgram* program = BuildProgram(kVertexColorProgram, output);
    ASSERT_NE(program, nullptr);
    UseProgram(program, output.GetParams());
    const uint8_t colors[16] = {9, 9, 9, 255, 9, 9, 9, 255, 9, 9, 9, 255, 9, 9, 9, 255};
    DrawQuad(*output.GetChannelAssigns(), 0.0f, colors);
    EXPECT_EQ(ReadPixels(4, 4), pixels);
    delete program;
    blit.Release();
    EXPECT_FALSE(blit.IsInitialized());
    device->DeleteTexture(TestTextureID(6));
}

TEST_F(GLESDeviceTest, AStencilReferenceAloneReachesTheStencilStateInForce)
{
    CreateGpuProgramOutput output;
    GpuProgram* program = BuildProgram(kVertexColorProgram, output);
    ASSERT_NE(program, nullptr);
    UseProgram(program, output.GetParams());
    GfxRasterState noCull;
    noCull.cullMode = kCullOff;
    device->SetRasterState(device->CreateRasterState(noCull));
    device->SetDepthState(device->CreateDepthState(GfxDepthState()));
    device->SetBlendState(device->CreateBlendState(GfxBlendState()), 0.0f);
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);

    // Write the reference everywhere: state first with 0, then the reference alone.
    GfxStencilState write;
    write.stencilEnable = 1;
    write.stencilPassOpFront = write.stencilPassOpBack = 2;
    device->SetStencilState(device->CreateStencilState(write), 0);
    device->SetStencilReference(7);
    const uint8_t red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    DrawQuad(*output.GetChannelAssigns(), 0.0f, red);

    // Only where the stencil holds 7 does green land.
    GfxStencilState equal;
    equal.stencilEnable = 1;
    equal.stencilFuncFront = equal.stencilFuncBack = 3;
    const DeviceStencilState* equalState = device->CreateStencilState(equal);
    device->SetStencilState(equalState, 7);
    const uint8_t green[16] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    DrawQuad(*output.GetChannelAssigns(), 0.0f, green);
    std::vector<uint8_t> pixels = ReadPixels(4, 4);
    for (int i = 0; i < 16; ++i)
        ExpectPixelNear(&pixels[size_t(i) * 4], 0, 255, 0, 255, 0, i);

    // Another reference alone keeps the equal test in force: nothing passes.
    device->SetStencilReference(3);
    const uint8_t blue[16] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    DrawQuad(*output.GetChannelAssigns(), 0.0f, blue);
    EXPECT_EQ(ReadPixels(4, 4), pixels);

    device->SetStencilState(device->CreateStencilState(GfxStencilState()), 0);
    delete program;
}

TEST_F(GLESDeviceTest, TextureRecordsLiveInTheTextureIdMapAndNativePointersResolveThroughIt)
{
    const uint8_t texel[4] = {1, 2, 3, 4};
    const TextureID uploaded = TestTextureID(20), registered = TestTextureID(21);
    device->UploadTexture2D(uploaded, kTexDim2D, texel, sizeof(texel), 1, 1, kTexFormatRGBA32, 1, 0, 0);
    const TextureRecordGLES* record = static_cast<const TextureRecordGLES*>(TextureIdMap::Find(uploaded));
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->texture, 0u);
    EXPECT_EQ(device->GetNativeTexturePointer(uploaded), reinterpret_cast<void*>(uintptr_t(record->texture)));

    // A GL texture made elsewhere, registered under an ID of its own.
    const GLuint native = GetCurrentApiLayerGLES()->CreateTexture();
    device->RegisterNativeTexture(registered, native);
    ASSERT_NE(TextureIdMap::Find(registered), nullptr);
    EXPECT_EQ(device->GetNativeTexturePointer(registered), reinterpret_cast<void*>(uintptr_t(native)));
    device->UnregisterNativeTexture(registered);
    EXPECT_EQ(TextureIdMap::Find(registered), nullptr);
    EXPECT_EQ(device->GetNativeTexturePointer(registered), nullptr);
    GetCurrentApiLayerGLES()->DeleteTexture(native);

    device->DeleteTexture(uploaded);
    EXPECT_EQ(TextureIdMap::Find(uploaded), nullptr);
    EXPECT_EQ(device->GetNativeTexturePointer(uploaded), nullptr);

    // The device's destruction takes its records out of the map.
    device->UploadTexture2D(uploaded, kTexDim2D, texel, sizeof(texel), 1, 1, kTexFormatRGBA32, 1, 0, 0);
    const size_t withTexture = TextureIdMap::Size();
    DestroyDevice();
    EXPECT_EQ(TextureIdMap::Find(uploaded), nullptr);
    EXPECT_EQ(TextureIdMap::Size(), withTexture - 1);
}

TEST_F(GLESDeviceTest, EveryStartLogsTheStringsAndTheExtensionListOnlyWhenItDiffersFromTheLastLogged)
{
    auto count = [](const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };
    // The ES 2 context lists its extensions in one string, the ES 3 one name by name.
    ASSERT_TRUE(Recreate(1));
    const std::string es2 = GetGraphicsCapsGLES().extensions;
    LogCapture log;
    ASSERT_TRUE(Recreate(2));
    const std::string es3 = GetGraphicsCapsGLES().extensions;
    ASSERT_NE(es2, es3);
    ASSERT_GT(es3.size(), 64u);
    const std::string listStart = es3.substr(0, 64);
    EXPECT_EQ(count(log.console, listStart), 1) << log.console;
    ASSERT_TRUE(Recreate(2));
    EXPECT_EQ(count(log.console, "Renderer: "), 2);
    EXPECT_EQ(count(log.console, "GLES:     3\n"), 2);
    EXPECT_EQ(count(log.console, listStart), 1) << "the same list again";
}

TEST_F(GLESDeviceTest, ADeviceMadeAfterOneOfAnotherLevelSendsItsOwnContextsEnumerants)
{
    // Half-float vertex data is named differently by ES 2 and ES 3 contexts.
    ASSERT_TRUE(Recreate(1));
    EXPECT_EQ(GetCurrentApiLayerGLES()->GetEnums().vertexFormat[1], 0x8D61u);
    ASSERT_TRUE(Recreate(2));
    EXPECT_EQ(GetCurrentApiLayerGLES()->GetEnums().vertexFormat[1], uint32_t(GL_HALF_FLOAT));
    EXPECT_EQ(GetCurrentApiLayerGLES()->GetEnums().drawFramebuffer, uint32_t(GL_DRAW_FRAMEBUFFER));
    ASSERT_TRUE(Recreate(1));
    EXPECT_EQ(GetCurrentApiLayerGLES()->GetEnums().vertexFormat[1], 0x8D61u);
}

TEST_F(GLESDeviceTest, AVertexDeclarationStaysValidForTheDeviceMadeAfterItsOwn)
{
    // Callers keep declarations per device, and the next device may stand at the same address.
    VertexChannelsLayout layout;
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    layout.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 12, kChannelFormatFloat, 2};
    VertexDeclaration* first = device->GetVertexDeclaration(layout);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Recreate());
    EXPECT_EQ(std::memcmp(&static_cast<VertexDeclarationGLES*>(first)->layout, &layout, sizeof(layout)), 0);
    EXPECT_EQ(device->GetVertexDeclaration(layout), first);
    VertexChannelsLayout other = layout;
    other.channels[kShaderChannelTexCoord0].dimension = 4;
    EXPECT_NE(device->GetVertexDeclaration(other), first);
}

namespace
{
int gReloadedTextures = 0;
void CountTextureReload()
{
    ++gReloadedTextures;
}
bool gShellResourcesLost = false;
bool AnswerResourcesLost(bool* lost)
{
    *lost = gShellResourcesLost;
    return true;
}
} // namespace

// Textures, shaders and render textures lived in the lost context: the engine's lists rebuild
// them, and only when the shell says the resources are gone.
TEST_F(GLESDeviceTest, LostShellResourcesAskTheEngineToReloadItsGraphicsResources)
{
    ShellGLHooksGLES hooks;
    hooks.queryShellGLResourcesLost = &AnswerResourcesLost;
    SetShellGLHooksGLES(hooks);
    GetGraphicsDeviceHookLists().reloadTextures.Register(&CountTextureReload);
    gReloadedTextures = 0;
    for (const bool lost : {false, true})
    {
        gShellResourcesLost = lost;
        EXPECT_TRUE(device->HandleInvalidState());
        EXPECT_EQ(lost ? 1 : 0, gReloadedTextures) << "lost " << lost;
    }
    GetGraphicsDeviceHookLists().reloadTextures.Unregister(&CountTextureReload);
    ResetShellGLHooksGLES();
}
