#pragma once
// The application delegate's view handling: the rendering view and the root view
// controllers (one autorotating, four fixed, each made on first use and kept), the window's
// content at launch and when the game is shown, and, once per frame, the orientation the
// engine asks for. The delegate owns one and sets it as the process's; the delegate's own
// work (the frame step, the repaint, the ready and present-suppression flags, the render
// thread) is reached through the host interface. Main thread only.
#include <memory>
#include "Platform/Host/HostView.h"

class OrvexViewControllerBase;
class ShellWindow;

class OrvexViewHandlingHost
{
public:
    virtual ~OrvexViewHandlingHost() {}
    // A new rendering view over the main screen.
    virtual HostViewRef CreateRenderingView() = 0;
    // The rendering view's rotation, surface and layout operations.
    virtual void RenderingViewWillRotate(int toOrientation, int fromOrientation) = 0;
    virtual void RenderingViewDidRotate() = 0;
    virtual void RecreateRenderingSurface() = 0;
    virtual void LayoutRenderingView() = 0;
    // Until every command given to the render thread so far has run.
    virtual void FinishRendering() = 0;
    virtual bool IsApplicationReady() const = 0;
    virtual void SetApplicationReady() = 0;
    virtual void SetPresentSuppressed(bool suppressed) = 0;
    // One frame step (renders, presents unless suppressed), and one repaint.
    virtual void RunFrameStep() = 0;
    virtual void Repaint() = 0;
};

class OrvexViewHandling
{
public:
    explicit OrvexViewHandling(OrvexViewHandlingHost& host);
    ~OrvexViewHandling();
    OrvexViewHandling(const OrvexViewHandling&) = delete;
    OrvexViewHandling& operator=(const OrvexViewHandling&) = delete;

    HostViewRef CreateOrvexView();
    std::unique_ptr<OrvexViewControllerBase> CreateAutorotatingOrvexViewController();
    // Null, with an assertion, outside 1 to 4.
    std::unique_ptr<OrvexViewControllerBase> CreateOrvexViewControllerForOrientation(int orientation);
    OrvexViewControllerBase* CreateRootViewControllerForOrientation(int orientation);
    OrvexViewControllerBase* CreateRootViewController();

    void WillStartWithViewController(OrvexViewControllerBase* controller);
    void WillTransitionToViewController(OrvexViewControllerBase* to, OrvexViewControllerBase* from);
    void TransitionToViewController(OrvexViewControllerBase* controller);

    void InterfaceWillChangeOrientationTo(int orientation);
    void InterfaceDidChangeOrientationFrom(int orientation);
    void UpdateAppOrientation(int orientation);

    void OrientInterface(int interfaceOrientation);
    void OrientOrvex(int screenOrientation);
    // First thing of every frame step.
    void CheckOrientationRequest();

    // A picture of the root view while the application is inactive; null on this host,
    // whose views cannot take snapshots.
    HostViewRef CreateSnapshotView();

    void CreateUI();
    void ShowGameUI();

    // Lays the root view out again.
    void LayoutRootView();

    void SetOrvexView(const HostViewRef& view);
    void SetWindow(const std::shared_ptr<ShellWindow>& window) { _window = window; }
    const HostViewRef& GetOrvexView() const { return _orvexView; }
    const std::shared_ptr<ShellWindow>& GetWindow() const { return _window; }
    const HostViewRef& GetRootView() const { return _rootView; }
    OrvexViewControllerBase* GetRootController() const { return _rootController; }
    int GetCurrentOrientation() const { return _curOrientation; }

private:
    OrvexViewHandlingHost& m_Host;
    HostViewRef _orvexView;
    std::shared_ptr<ShellWindow> _window;
    HostViewRef _rootView;
    OrvexViewControllerBase* _rootController = nullptr;
    HostViewRef _snapshotView;
    std::unique_ptr<OrvexViewControllerBase> _viewControllerForOrientation[5];
    int _curOrientation = 0;
};

// The process's view handling, for the view controllers; null when there is none.
OrvexViewHandling* GetOrvexViewHandling();
void SetOrvexViewHandling(OrvexViewHandling* handling);
