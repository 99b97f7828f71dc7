// The main display's surface on a headless EGL context: what is built for each choice of
// size, samples and depth, that the engine's handles point at the right storage, and that
// a clear into the engine's colour buffer is what the presented picture shows.
#include <gtest/gtest.h>
#include <png.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/OrvexRendering.h"
#include "Classes/RenderingAPISelection.h"
#include "Classes/ShellState.h"
#include "Classes/UI/OrvexView.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/AssertionHandler.h"
#include "Platform/Host/GLContext.h"
#include "Platform/Host/GLESFunctions.h"
#include "Platform/Host/GLLayer.h"
#include "Platform/Host/HeadlessBackEnd.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/Host/SystemVersion.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/iOS/ContextGLES.h"
#include "Runtime/iOS/RenderSurfacesGLES.h"
#include "tests/Classes/ShellDisplayFixture.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
// RGBA rows bottom to top, written top to bottom as a PNG file.
bool WritePng(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = height - 1; y >= 0; --y)
        png_write_row(png, &pixels[size_t(y) * size_t(width) * 4u]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

typedef ShellDisplayFixture DisplaySurfaceTest;
} // namespace

TEST_F(DisplaySurfaceTest, EachChoiceBuildsItsTargetsAndThePresentedPictureIsTheClear)
{
    struct Case
    {
        const char* label;
        RenderingSurfaceParams params;
        bool offScreen;
        bool multisampled;
        bool depth;
        uint8_t colour[4];
    };
    const Case cases[] = {
        {"straight into the system buffer", {0, -1, -1, 0, 0, 0}, false, false, true, {51, 102, 204, 255}},
        {"smaller target blitted up", {0, 32, 24, 0, 0, 0}, true, false, true, {255, 128, 0, 255}},
        {"four samples resolved", {4, -1, -1, 0, 0, 0}, false, true, true, {10, 200, 30, 255}},
        {"one sample is none", {1, -1, -1, 0, 0, 0}, false, false, true, {90, 90, 90, 255}},
        {"no depth and stencil", {0, -1, -1, 0, 1, 0}, false, false, false, {0, 0, 255, 255}},
        {"smaller and multisampled", {4, 16, 12, 0, 0, 0}, true, true, true, {200, 10, 100, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        m_Main->RecreateSurface(c.params);
        OrvexDisplaySurfaceGLES* s = m_Main->GetSurfaceGLES();
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(64u, s->systemWidth);
        EXPECT_EQ(48u, s->systemHeight);
        EXPECT_EQ(c.params.renderWidth > 0 ? uint32_t(c.params.renderWidth) : 64u, s->targetWidth);
        EXPECT_NE(0u, s->systemFramebuffer);
        EXPECT_EQ(c.offScreen, s->targetColorRT != 0);
        EXPECT_EQ(c.multisampled, s->msaaFramebuffer != 0);
        EXPECT_EQ(c.depth, s->depthRenderbuffer != 0);
        EXPECT_EQ(uint32_t(kGLDepth24Stencil8), c.depth ? s->depthFormat : uint32_t(kGLDepth24Stencil8));
        // The system pair exists exactly when the engine renders elsewhere.
        EXPECT_EQ(c.offScreen || c.multisampled, s->systemColorBuffer != nullptr);
        EXPECT_EQ(c.offScreen || c.multisampled, s->systemDepthBuffer != nullptr);
        ASSERT_NE(nullptr, s->engineColorBuffer);
        EXPECT_EQ(int32_t(s->targetWidth), s->engineColorBuffer->width);
        if (c.multisampled)
            EXPECT_EQ(s->msaaColorRenderbuffer, GetSurfaceRenderbuffer(s->engineColorBuffer));
        else if (c.offScreen)
            EXPECT_EQ(s->targetColorRT, GetSurfaceTexture(s->engineColorBuffer));
        else
            EXPECT_EQ(s->systemColorRenderbuffer, GetSurfaceRenderbuffer(s->engineColorBuffer));
        EXPECT_EQ(!c.depth, IsDummySurface(s->engineDepthBuffer));
        MakeContextCurrent(s->context);
        GLint status = 0;
        BindFramebufferForShell(0, FramebufferOfSurface(s->engineColorBuffer));
        status = GLint(GLES().CheckFramebufferStatus(GL_DRAW_FRAMEBUFFER));
        EXPECT_EQ(GL_FRAMEBUFFER_COMPLETE, status);

        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
        // Every step of the present, the drops of contents included, is a valid GL call.
        const std::string console = CaptureLog([&] { pixels = ClearAndPresent(c.colour, width, height); });
        EXPECT_EQ(std::string::npos, console.find("OpenGLES error")) << console;
        ASSERT_EQ(64, width);
        ASSERT_EQ(48, height);
        EXPECT_EQ(0u, CountOtherThan(pixels, c.colour));
        if (&c == &cases[1])
        {
            EXPECT_TRUE(WritePng(TestTempFolder("display_surface") + "/smaller-target.png", pixels, width, height));
        }
    }
}

TEST_F(DisplaySurfaceTest, ASecondRegistryIsReportedAndAResolutionRequestWaitsForThePresent)
{
    const int failures = HostAssertionFailureCount();
    DisplayConnection* before = DisplayManager::Instance().GetMainDisplay();
    DisplayManager::Initialize();
    EXPECT_EQ(failures + 1, HostAssertionFailureCount());
    EXPECT_EQ(before, DisplayManager::Instance().GetMainDisplay());

    m_Main->RecreateSurface({0, -1, -1, 0, 0, 0});
    m_Main->RequestRenderingResolution(40.0f, 30.0f);
    OrvexDisplaySurfaceGLES* s = m_Main->GetSurfaceGLES();
    EXPECT_EQ(64u, s->targetWidth);
    const uint8_t colour[4] = {1, 2, 3, 255};
    int width = 0, height = 0;
    ClearAndPresent(colour, width, height);
    EXPECT_FALSE(m_Main->NeedsRecreateSurface());
    EXPECT_EQ(40u, s->targetWidth);
    EXPECT_EQ(30u, s->targetHeight);
    EXPECT_EQ(40.0f, m_Main->GetRequestedRenderingWidth());
    EXPECT_NE(0u, s->targetColorRT);
    // A width of 0 or less goes back to the system width.
    m_Main->RequestRenderingResolution(0.0f, -5.0f);
    ClearAndPresent(colour, width, height);
    EXPECT_EQ(64u, s->targetWidth);
    EXPECT_EQ(48u, s->targetHeight);
    EXPECT_EQ(0u, s->targetColorRT);
}

TEST_F(DisplaySurfaceTest, WithoutTheMultisampleFlagNoMultisampledObjectsAreMade)
{
    RenderingCapabilities gles2;
    gles2.discardSupported = true;
    SetRenderingCapabilities(gles2);
    m_Main->RecreateSurface({4, -1, -1, 0, 0, 0});
    const OrvexDisplaySurfaceGLES* s = m_Main->GetSurfaceGLES();
    EXPECT_EQ(0, s->sampleCount);
    EXPECT_EQ(0u, s->msaaFramebuffer);
    EXPECT_EQ(uint32_t(kGLDepthComponent24), s->depthFormat);
    const uint8_t colour[4] = {7, 77, 177, 255};
    int width = 0, height = 0;
    EXPECT_EQ(0u, CountOtherThan(ClearAndPresent(colour, width, height), colour));
}

// The multisample flag alone gates the multisampled storage: a driver that cannot discard
// still gets storage for its multisampled target.
TEST_F(DisplaySurfaceTest, MultisampledStorageFollowsTheMultisampleFlagNotTheDiscardFlag)
{
    RenderingCapabilities multisampleOnly;
    multisampleOnly.multisampleSupported = true;
    SetRenderingCapabilities(multisampleOnly);
    m_Main->RecreateSurface({4, -1, -1, 0, 0, 0});
    const OrvexDisplaySurfaceGLES* s = m_Main->GetSurfaceGLES();
    ASSERT_NE(0u, s->msaaColorRenderbuffer);
    MakeContextCurrent(s->context);
    GLES().BindRenderbuffer(GL_RENDERBUFFER, s->msaaColorRenderbuffer);
    GLint samples = 0;
    GLES().GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
    EXPECT_GE(samples, 4);
    const uint8_t colour[4] = {33, 66, 99, 255};
    int width = 0, height = 0;
    EXPECT_EQ(0u, CountOtherThan(ClearAndPresent(colour, width, height), colour));
}

TEST_F(DisplaySurfaceTest, AScreenWithoutADisplayAnswersNothingAndMakesNothing)
{
    HostScreen stranger(10.0f, 10.0f, 1.0f);
    int width = -1, height = -1;
    ShellDisplaySystemSize(&stranger, &width, &height);
    EXPECT_EQ(0, width);
    EXPECT_EQ(0, height);
    RenderSurfaceBase* color = reinterpret_cast<RenderSurfaceBase*>(1);
    RenderSurfaceBase* depth = reinterpret_cast<RenderSurfaceBase*>(1);
    ShellDisplayRenderingBuffers(&stranger, &color, &depth);
    EXPECT_EQ(nullptr, color);
    EXPECT_EQ(nullptr, depth);
    EXPECT_EQ(1, ShellDisplayCount());
    EXPECT_FALSE(ShellDisplayAvailable(&stranger));
}

TEST_F(DisplaySurfaceTest, AnExternalScreenGetsItsViewAndSurfaceOnTheFirstQueryAndIsDetachedOnDisconnect)
{
    HostScreen external(32.0f, 16.0f, 2.0f);
    ConnectHostScreen(&external);
    EXPECT_EQ(2, ShellDisplayCount());
    EXPECT_EQ(2, GetCameraDisplayCount()) << "a camera may target the external display";
    DisplayConnection* display = DisplayManager::Instance().GetDisplay(&external);
    ASSERT_NE(nullptr, display);
    EXPECT_EQ(nullptr, display->GetView());
    EXPECT_EQ(nullptr, display->GetSurface());

    int width = 0, height = 0;
    ShellDisplaySystemSize(&external, &width, &height);
    EXPECT_EQ(64, width);
    EXPECT_EQ(32, height);
    ASSERT_NE(nullptr, display->GetView());
    EXPECT_FALSE(display->GetWindow()->IsHidden());
    EXPECT_EQ(ShellEAGLContext()->GetShareGroup(), display->GetSurfaceGLES()->context->GetShareGroup());

    ShellSetDisplayRenderingResolution(&external, 1280, 720);
    EXPECT_EQ(64u, display->GetSurface()->targetWidth);
    EXPECT_TRUE(display->NeedsRecreateSurface());

    DisconnectHostScreen(&external);
    EXPECT_EQ(1, ShellDisplayCount());
    EXPECT_EQ(1, GetCameraDisplayCount());
    EXPECT_FALSE(ShellDisplayAvailable(&external));
}

// The off-screen picture keeps its layout when it is scaled up: a quarter cleared apart
// at the bottom left of the target covers the bottom left quarter of the screen.
TEST_F(DisplaySurfaceTest, TheBlitScalesTheOffScreenPictureOntoTheWholeScreen)
{
    m_Main->RecreateSurface({0, 32, 24, 0, 0, 0});
    OrvexDisplaySurfaceGLES* s = m_Main->GetSurfaceGLES();
    MakeContextCurrent(s->context);
    StartShellFrame(s->engineColorBuffer, s->engineDepthBuffer);
    const GLESFunctions& gl = GLES();
    gl.Viewport(0, 0, 32, 24);
    gl.ClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(0, 0, 16, 12);
    gl.ClearColor(1.0f, 1.0f, 0.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Disable(GL_SCISSOR_TEST);
    DisplayManager::Instance().Present();
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(s->layer->ReadPresentedPixels(pixels, width, height));
    ASSERT_EQ(64, width);
    const uint8_t blue[4] = {0, 0, 255, 255};
    const uint8_t yellow[4] = {255, 255, 0, 255};
    size_t wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Pixels next to the edge between the two take some of each from the filter.
            if (std::abs(x - 32) <= 1 || std::abs(y - 24) <= 1)
                continue;
            const uint8_t* expected = x < 32 && y < 24 ? yellow : blue;
            wrong += std::memcmp(&pixels[(size_t(y) * size_t(width) + size_t(x)) * 4u], expected, 4) != 0;
        }
    EXPECT_EQ(0u, wrong);
    EXPECT_TRUE(WritePng(TestTempFolder("display_surface") + "/scaled-quarter.png", pixels, width, height));
}
