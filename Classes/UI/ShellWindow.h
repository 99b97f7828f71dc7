#pragma once
// The application's window: the top of the view tree, with the root view controller whose
// view it shows and a key-and-visible state.
#include "Platform/Host/HostView.h"

class OrvexViewControllerBase;

class ShellWindow : public HostView
{
public:
    explicit ShellWindow(const HostRect& frame) : HostView(frame) {}

    OrvexViewControllerBase* GetRootViewController() const { return m_RootViewController; }
    void SetRootViewController(OrvexViewControllerBase* controller) { m_RootViewController = controller; }
    void MakeKeyAndVisible() { m_KeyAndVisible = true; }
    bool IsKeyAndVisible() const { return m_KeyAndVisible; }
    // Moves a subview to the top.
    void BringSubviewToFront(const HostViewRef& view) { AddSubview(view); }

private:
    OrvexViewControllerBase* m_RootViewController = nullptr;
    bool m_KeyAndVisible = false;
};
