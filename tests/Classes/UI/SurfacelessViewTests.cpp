// The rendering view and the main display without a rendering API, as in batch runs: no layer
// and no surface is made, yet the engine's screen has the size a surface would have had.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/RenderPluginDelegate.h"
#include "Classes/RenderingAPISelection.h"
#include "Classes/ShellState.h"
#include "Classes/UI/OrvexView.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/HeadlessBackEnd.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostWindow.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace
{
// Counts the rebuilds it is told of before they happen.
class RebuildCounter : public RenderDelegateReceiver
{
public:
    bool Answers(RenderDelegateOperation operation) const override
    {
        return operation == kRenderDelegateOnBeforeMainDisplaySurfaceRecreate;
    }
    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams*) override { ++rebuilds; }
    int rebuilds = 0;
};

// A 64x48 point main screen at two pixels a point, its window and a view without a layer
// adopted by the main display. Every global the set-up touches goes back in the tear-down.
class SurfacelessViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedScreenState = GetIPhoneScreenState();
        std::string error;
        ASSERT_TRUE(m_BackEnd.Open(&error)) << error;
        SetApplicationBackEnd(&m_BackEnd);
        SetMainHostScreen(&m_Screen);
        OrvexRenderingView::InitializeForAPI(apiNone);
        m_Window = std::make_shared<HostWindow>(64.0f, 48.0f);
        m_View = std::make_shared<OrvexView>(64.0f, 48.0f, 2.0f);
        DisplayManager::Initialize();
        m_Main = DisplayManager::Instance().GetMainDisplay();
        ASSERT_NE(nullptr, m_Main);
        m_Main->CreateWithWindowAndView(m_Window.get(), m_View.get());
        GetShellState().graphicsInitialized = true;
    }
    void TearDown() override
    {
        DisplayManager::Destroy();
        m_View.reset();
        m_Window.reset();
        ResetShellRenderingRecord();
        ResetShellState();
        SetMainHostScreen(nullptr);
        SetApplicationBackEnd(nullptr);
        m_BackEnd.Close();
        GetIPhoneScreenState() = m_SavedScreenState;
    }

    static HeadlessBackEnd::Options NoGraphics()
    {
        HeadlessBackEnd::Options options;
        options.graphics = false;
        return options;
    }

    HeadlessBackEnd m_BackEnd{NoGraphics()};
    HostScreen m_Screen{64.0f, 48.0f, 2.0f};
    std::shared_ptr<HostWindow> m_Window;
    std::shared_ptr<OrvexView> m_View;
    DisplayConnection* m_Main = nullptr;
    IPhoneScreenState m_SavedScreenState;
};
} // namespace

TEST_F(SurfacelessViewTest, TheMainDisplayHasItsViewsSizeInPixels)
{
    EXPECT_EQ(nullptr, m_View->GetLayer());
    EXPECT_EQ(128.0f, m_Main->GetScreenWidth());
    EXPECT_EQ(96.0f, m_Main->GetScreenHeight());
}

// The display's rendering is set up as a context's start would: the resolution of the
// display is asked for, though no surface comes of it.
TEST_F(SurfacelessViewTest, TheGraphicsStartAsksForTheDisplaysResolution)
{
    OrvexAppController controller;
    ConsoleCapture console;
    controller.CallbackGfxInited();
    const std::string output = console.Stop();
    EXPECT_NE(std::string::npos, output.find("Requesting Resolution: 128x96\n")) << output;
    EXPECT_EQ(nullptr, m_Main->GetSurface());
}

// A rebuild makes no surface but gives the engine the size the surface would have: the one
// asked for. The check rebuilds only when that size changed or a layout asked for it.
TEST_F(SurfacelessViewTest, ARebuildGivesTheEngineTheSizeASurfaceWouldHave)
{
    OrvexAppController controller;
    auto counter = std::make_shared<RebuildCounter>();
    controller.SetRenderDelegate(counter);
    IPhoneScreenState& screen = GetIPhoneScreenState();
    screen.requestedWidth = 128;
    screen.requestedHeight = 96;
    m_View->RecreateGLESSurface();
    EXPECT_EQ(1, counter->rebuilds);
    EXPECT_EQ(nullptr, m_Main->GetSurface());
    EXPECT_FALSE(m_View->NeedsRecreateView());
    EXPECT_EQ(128, screen.renderingWidth);
    EXPECT_EQ(96, screen.renderingHeight);

    m_View->RecreateGLESSurfaceIfNeeded();
    EXPECT_EQ(1, counter->rebuilds);

    screen.requestedWidth = 32;
    screen.requestedHeight = 24;
    m_View->RecreateGLESSurfaceIfNeeded();
    EXPECT_EQ(2, counter->rebuilds);
    EXPECT_EQ(32, screen.renderingWidth);
    EXPECT_EQ(24, screen.renderingHeight);
    m_View->RecreateGLESSurfaceIfNeeded();
    EXPECT_EQ(2, counter->rebuilds);

    // A layout to another size marks a rebuild, which the check then does.
    m_View->SetBoundsSize(48.0f, 64.0f);
    m_View->LayoutIfNeeded();
    ASSERT_TRUE(m_View->NeedsRecreateView());
    m_View->RecreateGLESSurfaceIfNeeded();
    EXPECT_EQ(3, counter->rebuilds);
    EXPECT_FALSE(m_View->NeedsRecreateView());
}
