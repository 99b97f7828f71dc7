#pragma once
// The main display of the shell over a headless EGL context at OpenGL ES 3: a 64x48 main
// screen, the window and the rendering view adopted by the main display. Every global the
// set-up touches goes back in the tear-down.
#include <gtest/gtest.h>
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
#include "Platform/Host/GLContext.h"
#include "Platform/Host/GLESFunctions.h"
#include "Platform/Host/GLLayer.h"
#include "Platform/Host/HeadlessBackEnd.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/Host/SystemVersion.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "Runtime/iOS/ContextGLES.h"
#include "Runtime/iOS/RenderSurfacesGLES.h"

// The RGBA pixels that differ from the colour.
inline size_t CountOtherThan(const std::vector<uint8_t>& pixels, const uint8_t colour[4])
{
    size_t wrong = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        wrong += std::memcmp(&pixels[i], colour, 4) != 0;
    return wrong;
}

class ShellDisplayFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedScreenState = GetIPhoneScreenState();
        std::string error;
        ASSERT_TRUE(m_BackEnd.Open(&error)) << error;
        SetApplicationBackEnd(&m_BackEnd);
        SetMainHostScreen(&m_Screen);
        SetHostSystemVersion("9.3");
        CheckSystemVersion();
        const int32_t gles3[] = {11};
        ASSERT_EQ(apiOpenGLES3, SelectShellRenderingAPI(gles3, 1));
        OrvexRenderingView::InitializeForAPI(apiOpenGLES3);
        InitRenderingGLES();
        m_Window = std::make_shared<HostWindow>(64.0f, 48.0f);
        m_View = std::make_shared<OrvexView>(64.0f, 48.0f, 1.0f);
        ASSERT_NE(nullptr, m_View->GetLayer());
        DisplayManager::Initialize();
        m_Main = DisplayManager::Instance().GetMainDisplay();
        ASSERT_NE(nullptr, m_Main);
        m_Main->CreateWithWindowAndView(m_Window.get(), m_View.get());
        MakeContextCurrent(ShellEAGLContext());
    }
    void TearDown() override
    {
        DisplayManager::Destroy();
        m_View.reset();
        m_Window.reset();
        ReleaseBackBufferBlit();
        ResetContextGLES();
        ResetShellRenderingRecord();
        SetRenderingCapabilities(RenderingCapabilities());
        OrvexRenderingView::InitializeForAPI(apiNone);
        SetHostSystemVersion("");
        ResetShellState();
        GLContext::SetCurrent(nullptr);
        SetMainHostScreen(nullptr);
        SetApplicationBackEnd(nullptr);
        m_BackEnd.Close();
        GetIPhoneScreenState() = m_SavedScreenState;
    }

    // Clears the engine's colour buffer as the engine's frame would, then presents.
    std::vector<uint8_t> ClearAndPresent(const uint8_t colour[4], int& width, int& height)
    {
        OrvexDisplaySurfaceGLES* s = m_Main->GetSurfaceGLES();
        MakeContextCurrent(s->context);
        StartShellFrame(s->engineColorBuffer, s->engineDepthBuffer);
        const GLESFunctions& gl = GLES();
        gl.Viewport(0, 0, GLsizei(s->targetWidth), GLsizei(s->targetHeight));
        gl.ClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, colour[3] / 255.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DisplayManager::Instance().Present();
        std::vector<uint8_t> pixels;
        EXPECT_TRUE(s->layer->ReadPresentedPixels(pixels, width, height));
        return pixels;
    }

    HeadlessBackEnd m_BackEnd;
    HostScreen m_Screen{64.0f, 48.0f, 1.0f};
    std::shared_ptr<HostWindow> m_Window;
    std::shared_ptr<OrvexView> m_View;
    DisplayConnection* m_Main = nullptr;
    IPhoneScreenState m_SavedScreenState;
};
