// The delegate's view handling in the least form the start-up needs: the rendering view as
// the window's root, shown when the game starts. Orientation requests, per-orientation
// view controllers and the inactive snapshot land with the view controllers.
#include "Classes/OrvexAppController.h"
#include "Classes/ShellState.h"
#include "Classes/UI/OrvexView.h"
#include "Platform/Host/HostWindow.h"

std::unique_ptr<OrvexView> OrvexAppController::CreateOrvexView()
{
    return OrvexView::InitFromMainScreen();
}

void OrvexAppController::CreateUI()
{
    m_RootView = m_OrvexView.get();
    m_RootController = m_RootView;
}

void OrvexAppController::ShowGameUI()
{
    if (m_Window != nullptr && m_RootView != nullptr)
    {
        m_Window->AddSubview(m_RootView);
        m_Window->MakeKeyAndVisible();
    }
    GetShellState().applicationReady = true;
}

void OrvexAppController::CheckOrientationRequest()
{
}

std::unique_ptr<HostView> OrvexAppController::CreateSnapshotView()
{
    return nullptr;
}
