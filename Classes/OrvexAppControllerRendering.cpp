// The delegate's rendering side: the rendering-API choice, the frame timer and the
// graphics device's callbacks.
#include <cstdio>
#include <string>
#include <vector>
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/OrvexRendering.h"
#include "Classes/Orvex/RenderPluginDelegate.h"
#include "Classes/RenderingAPISelection.h"
#include "Classes/Orvex/ScriptedInputPlayer.h"
#include "Classes/ShellState.h"
#include "Classes/UI/OrvexView.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/AssertionHandler.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/GLContext.h"
#include "Platform/Host/HostScreen.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/Screenshot.h"
#include "Runtime/iOS/EngineLifeCycle.h"
#include "Runtime/iOS/KeyboardOnScreen.h"
#include "Runtime/iOS/RenderSurfacesGLES.h"
#include "Runtime/iOS/ShellSettingsQueries.h"
#include "Runtime/iOS/TargetResolution.h"

namespace
{
const char kMetalFrameworkPath[] = "/System/Library/Frameworks/Metal.framework";
const long kFramePictureInterval = 30;

// The folder's picture of the n-th frame run (from 1).
std::string FramePicturePath(const std::string& folder, long frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), "/frame-%06ld.png", frame);
    return folder + name;
}

struct RenderingRecord
{
    int32_t api = apiNone;
    bool selected = false;
    bool metalFrameworkLoaded = false;
    void* metalDevice = nullptr;
    std::shared_ptr<GLContext> context;
};

RenderingRecord gRendering;
ShellMetalSupport gMetal;

bool TryMetal()
{
    if (gMetal.loadFramework == nullptr || !gMetal.loadFramework(kMetalFrameworkPath))
        return false;
    gRendering.metalFrameworkLoaded = true;
    gRendering.metalDevice = gMetal.createSystemDefaultDevice != nullptr ? gMetal.createSystemDefaultDevice() : nullptr;
    if (gRendering.metalDevice != nullptr)
        return true;
    if (gMetal.unloadFramework != nullptr)
        gMetal.unloadFramework();
    gRendering.metalFrameworkLoaded = false;
    return false;
}
} // namespace

void SetShellMetalSupport(const ShellMetalSupport& support)
{
    gMetal = support;
}

void ResetShellRenderingRecord()
{
    gRendering = RenderingRecord();
}

int SelectShellRenderingAPI(const int32_t* graphicsAPIs, size_t count)
{
    if (gRendering.selected)
    {
        HostAssertionFailure("[OrvexAppController selectRenderingApi] called twice");
        return gRendering.api;
    }
    gRendering.selected = true;
    int32_t preferred[3];
    const int preferredCount = GetPreferredRenderingAPIs(graphicsAPIs, count, preferred);
    const ShellState& state = GetShellState();
    for (int i = 0; i < preferredCount && gRendering.api == apiNone; ++i)
    {
        switch (preferred[i])
        {
        case apiOpenGLES2:
            if ((gRendering.context = GLContext::Create(2)) != nullptr)
                gRendering.api = apiOpenGLES2;
            break;
        case apiOpenGLES3:
            if (state.osAtLeast70 && (gRendering.context = GLContext::Create(3)) != nullptr)
                gRendering.api = apiOpenGLES3;
            break;
        case apiMetal:
            if (state.osAtLeast80 && TryMetal())
                gRendering.api = apiMetal;
            break;
        }
    }
    return gRendering.api;
}

void OrvexAppController::SelectRenderingAPI()
{
    const BuildSettings* settings = GetBuildSettingsPtr();
    if (settings != nullptr)
        SelectShellRenderingAPI(settings->GetGraphicsAPIs().data(), settings->GetGraphicsAPIs().size());
    else
        SelectShellRenderingAPI(nullptr, 0);
}

int OrvexAppController::GetRenderingAPI() const
{
    if (gRendering.api == apiNone)
        HostAssertionFailure("[OrvexAppController renderingAPI] called before [OrvexAppController selectRenderingApi]");
    return gRendering.api;
}

void OrvexAppController::CreateDisplayLink()
{
    const int interval = DisplayLinkIntervalForCreation(GetDisplayLinkFrameRate());
    if (interval < 1)
        HostAssertionFailure("animationFrameInterval >= 1");
    m_DisplayLink = std::make_unique<DisplayLink>([this] { RepaintDisplayLink(); });
    m_DisplayLink->SetFrameInterval(interval);
    m_DisplayLink->AddToRunLoop();
}

void OrvexAppController::CallbackFramerateChange(int targetFrameRate)
{
    if (m_DisplayLink != nullptr)
        m_DisplayLink->SetFrameInterval(DisplayLinkIntervalForRateChange(targetFrameRate));
}

void OrvexAppController::RepaintDisplayLink()
{
    // At most one frame step waits on the main queue.
    m_DisplayLink->SetPaused(true);
    DispatchToMainQueue([this] {
        if (!GetShellState().inactive)
            Repaint();
        if (m_DisplayLink != nullptr)
            m_DisplayLink->SetPaused(false);
    });
}

void OrvexAppController::Repaint()
{
    CheckOrientationRequest();
    if (m_OrvexView != nullptr)
        m_OrvexView->RecreateGLESSurfaceIfNeeded();
    ShowPendingKeyboard();
    if (GetPlayerPause() != kPlayerPausedRenderingStopped)
        RunShellFrame();
}

void OrvexAppController::RunShellFrame()
{
    if (m_FrameLimit >= 0 && m_FramesRun >= m_FrameLimit)
    {
        RequestApplicationTermination();
        return;
    }
    // Recorded input keys on the frame step's index, at the run loop's time; its end ends
    // the run as a frame limit does.
    if (!ApplyScriptedInputFrame(uint32_t(m_FramesRun), GetRunLoopTime()))
    {
        LogPrintf("OrvexPlayer: the recorded input ends\n");
        RequestApplicationTermination();
        return;
    }
    UpdateInputForShellFrame();
    const OrvexDisplaySurfaceBase* surface = m_MainDisplay != nullptr ? m_MainDisplay->GetSurface() : nullptr;
    if (surface != nullptr)
        StartShellFrame(surface->engineColorBuffer, surface->engineDepthBuffer);
    // Captured by this frame's present; one picture a frame, so -screenshot has the last.
    const bool lastFrame = m_FramesRun + 1 == m_FrameLimit || ScriptedInputEndsAfter(uint32_t(m_FramesRun));
    if (!m_LastFrameScreenshot.empty() && m_FramesRun + 1 == m_FrameLimit)
        RequestScreenshot(m_LastFrameScreenshot.c_str(), 1);
    else if (!m_FramePictures.empty() && ((m_FramesRun + 1) % kFramePictureInterval == 0 || lastFrame))
    {
        m_RequestedPictures.push_back(FramePicturePath(m_FramePictures, m_FramesRun + 1));
        RequestScreenshot(m_RequestedPictures.back().c_str(), 1);
    }
    RunEngineFrame();
    DisplayManager::Instance().EndFrameRendering();
    EndShellFrame();
    ++m_FramesRun;
    if (m_FrameLimit >= 0 && m_FramesRun >= m_FrameLimit)
        RequestApplicationTermination();
}

void OrvexAppController::CallbackGfxInited()
{
    if (gRendering.api == apiMetal)
        InitMetalCapabilities();
    else if (gRendering.api != apiNone)
        InitRenderingGLES();
    else
        // No context asked for the main display's rendering size: the engine's screen still
        // has the size the display's surface would have.
        ShellInitMainDisplayRendering(nullptr, nullptr);
    GetShellState().graphicsInitialized = true;
    ShouldAttachRenderDelegate();
    OrvexDisplaySurfaceBase* surface = nullptr;
    if (m_MainDisplay != nullptr)
    {
        m_MainDisplay->InitRendering();
        surface = m_MainDisplay->GetSurface();
    }
    if (m_RenderDelegate != nullptr && m_RenderDelegate->Answers(kRenderDelegateMainDisplayInited))
        m_RenderDelegate->MainDisplayInited(surface);
    if (m_OrvexView != nullptr)
        m_OrvexView->RecreateGLESSurface();
    if (m_MainDisplay != nullptr)
        if (OrvexDisplaySurfaceBase* main = m_MainDisplay->GetSurface())
            main->screenshotEnabled = 1;
}

void OrvexAppController::CallbackPresent(const OrvexFrameStats*)
{
    const ShellState& state = GetShellState();
    if (!state.inactive && !state.presentSuppressed)
        DisplayManager::Instance().Present();
}

int OrvexSelectedRenderingAPI()
{
    return gRendering.api;
}

void ShellGfxInited()
{
    if (OrvexAppController* controller = GetAppController())
        controller->CallbackGfxInited();
}

void ShellPresent(const OrvexFrameStats* stats)
{
    if (OrvexAppController* controller = GetAppController())
        controller->CallbackPresent(stats);
}

void ShellFramerateChange(int targetFrameRate)
{
    if (OrvexAppController* controller = GetAppController())
        controller->CallbackFramerateChange(targetFrameRate);
}

void ShellInitMainDisplayRendering(int* width, int* height)
{
    int w = 0, h = 0;
    GetTargetResolutionSize(&w, &h);
    RequestRenderingResolution(unsigned(w), unsigned(h));
    if (DisplayConnection* main = DisplayManager::Instance().GetMainDisplay())
        main->InitRendering();
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
}

void* ShellMetalFramework()
{
    return gRendering.metalFrameworkLoaded ? const_cast<char*>(kMetalFrameworkPath) : nullptr;
}

void* ShellMetalDevice()
{
    return gRendering.metalDevice;
}

std::shared_ptr<GLContext> ShellEAGLContext()
{
    return gRendering.context;
}

void* ShellMainDisplayCommandQueue()
{
    // Metal surfaces have a queue; none draws on this host.
    return nullptr;
}

RenderSurfaceBase* ShellMainDisplayColorBuffer()
{
    DisplayConnection* main = DisplayManager::Instance().GetMainDisplay();
    const OrvexDisplaySurfaceBase* surface = main != nullptr ? main->GetSurface() : nullptr;
    return surface != nullptr ? surface->engineColorBuffer : nullptr;
}

RenderSurfaceBase* ShellMainDisplayDepthBuffer()
{
    DisplayConnection* main = DisplayManager::Instance().GetMainDisplay();
    const OrvexDisplaySurfaceBase* surface = main != nullptr ? main->GetSurface() : nullptr;
    return surface != nullptr ? surface->engineDepthBuffer : nullptr;
}
