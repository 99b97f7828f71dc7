// The delegate's view handling: the view-handling object does the work, the delegate
// answers for the rendering view, the frame step and the shell's flags.
#include <memory>
#include "Classes/OrvexAppController.h"
#include "Classes/ShellState.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/ShellWindow.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

std::shared_ptr<OrvexView> OrvexAppController::CreateOrvexView()
{
    return std::static_pointer_cast<OrvexView>(m_ViewHandling->CreateOrvexView());
}

void OrvexAppController::CreateUI()
{
    m_ViewHandling->CreateUI();
}

void OrvexAppController::ShowGameUI()
{
    m_ViewHandling->ShowGameUI();
}

void OrvexAppController::CheckOrientationRequest()
{
    m_ViewHandling->CheckOrientationRequest();
}

std::shared_ptr<HostView> OrvexAppController::CreateSnapshotView()
{
    return m_ViewHandling->CreateSnapshotView();
}

HostViewRef OrvexAppController::CreateRenderingView()
{
    return OrvexView::InitFromMainScreen();
}

void OrvexAppController::RenderingViewWillRotate(int toOrientation, int fromOrientation)
{
    if (m_OrvexView != nullptr)
        m_OrvexView->WillRotateToOrientation(toOrientation, fromOrientation);
}

void OrvexAppController::RenderingViewDidRotate()
{
    if (m_OrvexView != nullptr)
        m_OrvexView->DidRotate();
}

void OrvexAppController::RecreateRenderingSurface()
{
    if (m_OrvexView != nullptr)
        m_OrvexView->RecreateGLESSurface();
}

void OrvexAppController::LayoutRenderingView()
{
    if (m_OrvexView != nullptr)
        m_OrvexView->LayoutIfNeeded();
}

void OrvexAppController::FinishRendering()
{
    if (GfxDevice* device = ActiveGraphicsDevice())
        device->FinishRendering();
}

bool OrvexAppController::IsApplicationReady() const
{
    return GetShellState().applicationReady;
}

void OrvexAppController::SetApplicationReady()
{
    GetShellState().applicationReady = true;
}

void OrvexAppController::SetPresentSuppressed(bool suppressed)
{
    GetShellState().presentSuppressed = suppressed;
}

void OrvexAppController::RunFrameStep()
{
    RunShellFrame();
}
