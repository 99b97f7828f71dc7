// The OpenGL ES device made over the shell's hooks draws on the main display's context into
// the main display's engine targets, so its clear is what the presented picture shows, for
// every kind of target the display builds, also after the display rebuilt its surface in place.
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSelection.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/ProgramBinaryCacheGLES.h"
#include "Runtime/iOS/ShellGLHooks.h"
#include "tests/Classes/ShellDisplayFixture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
class ShellGLHooksTest : public ShellDisplayFixture
{
protected:
    void SetUp() override
    {
        ShellDisplayFixture::SetUp();
        m_Selection = GetGfxDeviceSelection();
        m_Caps = GetGraphicsCaps();
        m_Active = ActiveGraphicsDeviceUnchecked();
        m_CacheFolder = TestTempFolder("shell_gl_hooks") + "/cache";
        std::filesystem::remove_all(m_CacheFolder);
        SetProgramBinaryCacheFolderSetting(m_CacheFolder.c_str());
        InstallShellGLHooks();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            SetActiveGraphicsDevice(m_Active);
            ORVEX_DELETE(m_Device, kMemGfxDevice);
        }
        RemoveShellGLHooks();
        SetProgramBinaryCacheFolderSetting(nullptr);
        GetGfxDeviceSelection() = m_Selection;
        GetGraphicsCaps() = m_Caps;
        ShellDisplayFixture::TearDown();
    }

    // The view's layout hands the new engine targets over, as after every rebuild.
    void HandOverTargets()
    {
        const OrvexDisplaySurfaceGLES* s = m_Main->GetSurfaceGLES();
        SetMainRenderTargets(s->engineColorBuffer, s->engineDepthBuffer);
    }

    std::vector<uint8_t> ClearOnDeviceAndPresent(const uint8_t colour[4], int& width, int& height)
    {
        const ColorRGBAf c(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, colour[3] / 255.0f);
        m_Device->Clear(kGfxClearAll, c, 1.0f, 0);
        DisplayManager::Instance().Present();
        std::vector<uint8_t> pixels;
        EXPECT_TRUE(m_Main->GetSurfaceGLES()->layer->ReadPresentedPixels(pixels, width, height));
        return pixels;
    }

    GfxDeviceGLES* m_Device = nullptr;

private:
    GfxDeviceSelection m_Selection;
    GraphicsCaps m_Caps;
    GfxDevice* m_Active = nullptr;
    std::string m_CacheFolder;
};
} // namespace

TEST_F(ShellGLHooksTest, TheDeviceDrawsOnTheMainDisplaysContextIntoWhatThePresentShows)
{
    m_Device = CreateGfxDeviceGLES(5);
    ASSERT_NE(nullptr, m_Device);
    SetActiveGraphicsDevice(m_Device);
    // The shell chose OpenGL ES 3; the device took the shell's surface context, not one of its own.
    EXPECT_EQ(2, m_Device->GetContextLevel());
    ASSERT_NE(nullptr, ShellMainDisplayContextForEngine());
    EXPECT_EQ(ShellMainDisplayContextForEngine(), CurrentContextForEngine());

    struct Case
    {
        const char* label;
        RenderingSurfaceParams params;
        uint8_t colour[4];
    };
    const Case cases[] = {
        {"straight into the system buffer", {0, -1, -1, 0, 0, 0}, {51, 102, 204, 255}},
        {"smaller target blitted up", {0, 32, 24, 0, 0, 0}, {255, 128, 0, 255}},
        {"four samples resolved", {4, -1, -1, 0, 0, 0}, {10, 200, 30, 255}},
        {"no depth and stencil", {0, -1, -1, 0, 1, 0}, {0, 0, 255, 255}},
        {"smaller and multisampled", {4, 16, 12, 0, 0, 0}, {200, 10, 100, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        m_Main->RecreateSurface(c.params);
        // The view hands the first targets over; later rebuilds keep the records, and the
        // device follows their new framebuffers by itself (as after a present's rebuild).
        if (&c == &cases[0])
            HandOverTargets();
        EXPECT_EQ(m_Main->GetSurfaceGLES()->engineColorBuffer, m_Device->GetBackBufferColorSurface());
        int width = 0, height = 0;
        const std::vector<uint8_t> pixels = ClearOnDeviceAndPresent(c.colour, width, height);
        ASSERT_EQ(64, width);
        ASSERT_EQ(48, height);
        EXPECT_EQ(0u, CountOtherThan(pixels, c.colour));
    }
}
