#pragma once
// The application's window: the host window with the root view controller whose view it
// shows.
#include "Platform/Host/HostWindow.h"

class OrvexViewControllerBase;

class ShellWindow : public HostWindow
{
public:
    explicit ShellWindow(const HostRect& frame) : HostWindow(frame) {}

    OrvexViewControllerBase* GetRootViewController() const { return m_RootViewController; }
    void SetRootViewController(OrvexViewControllerBase* controller) { m_RootViewController = controller; }
    bool IsKeyAndVisible() const { return IsKeyWindow() && !IsHidden(); }

private:
    OrvexViewControllerBase* m_RootViewController = nullptr;
};
