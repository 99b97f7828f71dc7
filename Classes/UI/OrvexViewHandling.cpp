#include "Classes/UI/OrvexViewHandling.h"
#include "Classes/Orvex/ShellAssert.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/KeyboardDelegate.h"
#include "Classes/UI/MainScreen.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/OrvexViewController.h"
#include "Classes/UI/ShellWindow.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/HostAnimations.h"
#include "Platform/Host/HostStatusBar.h"
#include "Platform/Host/InfoDictionary.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/ScreenManagerIPhone.h"

namespace
{
OrvexViewHandling* gViewHandling = nullptr;

enum
{
    kResizeWithParent = 18,
};
} // namespace

OrvexViewHandling* GetOrvexViewHandling()
{
    return gViewHandling;
}

void SetOrvexViewHandling(OrvexViewHandling* handling)
{
    gViewHandling = handling;
}

OrvexViewHandling::OrvexViewHandling(OrvexViewHandlingHost& host) : m_Host(host)
{
}

OrvexViewHandling::~OrvexViewHandling()
{
    if (gViewHandling == this)
        gViewHandling = nullptr;
    if (_window && _window->GetRootViewController() == _rootController)
        _window->SetRootViewController(nullptr);
}

HostViewRef OrvexViewHandling::CreateOrvexView()
{
    return m_Host.CreateRenderingView();
}

void OrvexViewHandling::SetOrvexView(const HostViewRef& view)
{
    _orvexView = view;
}

std::unique_ptr<OrvexViewControllerBase> OrvexViewHandling::CreateAutorotatingOrvexViewController()
{
    return std::unique_ptr<OrvexViewControllerBase>(new OrvexDefaultViewController());
}

std::unique_ptr<OrvexViewControllerBase> OrvexViewHandling::CreateOrvexViewControllerForOrientation(int orientation)
{
    switch (orientation)
    {
    case kInterfaceOrientationPortrait:
        return std::unique_ptr<OrvexViewControllerBase>(new OrvexPortraitOnlyViewController());
    case kInterfaceOrientationPortraitUpsideDown:
        return std::unique_ptr<OrvexViewControllerBase>(new OrvexPortraitUpsideDownOnlyViewController());
    case kInterfaceOrientationLandscapeRight:
        return std::unique_ptr<OrvexViewControllerBase>(new OrvexLandscapeRightOnlyViewController());
    case kInterfaceOrientationLandscapeLeft:
        return std::unique_ptr<OrvexViewControllerBase>(new OrvexLandscapeLeftOnlyViewController());
    default:
        ShellAssert(false, "bad UIInterfaceOrientation provided");
        return nullptr;
    }
}

OrvexViewControllerBase* OrvexViewHandling::CreateRootViewControllerForOrientation(int orientation)
{
    if (!ShellAssert(orientation != 0, "Bad UIInterfaceOrientation provided"))
        return nullptr;
    if (orientation < 0 || orientation > 4)
    {
        CreateOrvexViewControllerForOrientation(orientation);
        return nullptr;
    }
    if (!_viewControllerForOrientation[orientation])
        _viewControllerForOrientation[orientation] = CreateOrvexViewControllerForOrientation(orientation);
    return _viewControllerForOrientation[orientation].get();
}

OrvexViewControllerBase* OrvexViewHandling::CreateRootViewController()
{
    OrvexViewControllerBase* controller = nullptr;
    if (IsAutoRotating())
    {
        if (!_viewControllerForOrientation[0])
            _viewControllerForOrientation[0] = CreateAutorotatingOrvexViewController();
        controller = _viewControllerForOrientation[0].get();
    }
    else
        controller = CreateRootViewControllerForOrientation(ScreenOrientationToInterfaceOrientation(EffectiveScreenOrientation()));
    if (_curOrientation == 0 && controller != nullptr)
        UpdateAppOrientation(controller->GetInterfaceOrientation());
    return controller;
}

void OrvexViewHandling::WillStartWithViewController(OrvexViewControllerBase* controller)
{
    _orvexView->SetContentScaleFactor(GetMainScreenNativeScale());
    _orvexView->autoresizingMask = kResizeWithParent;
    _rootView = _orvexView;
    if (controller != nullptr)
    {
        controller->SetView(_rootView);
        controller->SetWantsFullScreenLayout(true);
    }
}

void OrvexViewHandling::WillTransitionToViewController(OrvexViewControllerBase* to, OrvexViewControllerBase* from)
{
    if (from != nullptr)
        from->SetView(nullptr);
    if (to != nullptr)
        to->SetView(_rootView);
}

void OrvexViewHandling::TransitionToViewController(OrvexViewControllerBase* controller)
{
    WillTransitionToViewController(controller, _rootController);
    _rootController = controller;
    if (_window)
        _window->SetRootViewController(controller);
    LayoutRootView();
}

void OrvexViewHandling::InterfaceWillChangeOrientationTo(int orientation)
{
    const int old = _curOrientation;
    _curOrientation = orientation;
    m_Host.RenderingViewWillRotate(orientation, old);
}

void OrvexViewHandling::InterfaceDidChangeOrientationFrom(int)
{
    m_Host.RenderingViewDidRotate();
}

void OrvexViewHandling::UpdateAppOrientation(int orientation)
{
    _curOrientation = orientation;
    m_Host.RenderingViewWillRotate(orientation, 0);
    m_Host.RenderingViewDidRotate();
}

void OrvexViewHandling::OrientInterface(int orientation)
{
    const bool autorotatingRoot = _rootController != nullptr && _rootController == _viewControllerForOrientation[0].get();
    if (orientation == _curOrientation && !autorotatingRoot)
        return;
    // An orientation without a controller (unknown) would leave the window without a root.
    if (orientation < 1 || orientation > 4)
    {
        CreateRootViewControllerForOrientation(orientation);
        return;
    }
    if (m_Host.IsApplicationReady())
        m_Host.FinishRendering();
    KeyboardDelegate::StartReorientation();
    BeginAnimationTransaction();
    const int old = _curOrientation;
    InterfaceWillChangeOrientationTo(orientation);
    TransitionToViewController(CreateRootViewControllerForOrientation(orientation));
    InterfaceDidChangeOrientationFrom(old);
    GetHostStatusBar().orientation = orientation;
    CommitAnimationTransaction();
    KeyboardDelegate::FinishReorientation();
}

void OrvexViewHandling::OrientOrvex(int screenOrientation)
{
    OrientInterface(ScreenOrientationToInterfaceOrientation(screenOrientation));
}

void OrvexViewHandling::CheckOrientationRequest()
{
    if (IsAutoRotating())
    {
        if (_rootController != nullptr && _rootController == _viewControllerForOrientation[0].get())
            return;
        TransitionToViewController(CreateRootViewController());
        AttemptRotationToDeviceOrientation();
        return;
    }
    OrientOrvex(EffectiveScreenOrientation());
}

HostViewRef OrvexViewHandling::CreateSnapshotView()
{
    return HostViewRef();
}

void OrvexViewHandling::CreateUI()
{
    const bool haveView = ShellAssert(_orvexView != nullptr, "_orvexView should be inited at this point");
    const bool haveWindow = ShellAssert(_window != nullptr, "_window should be inited at this point");
    if (!haveView || !haveWindow)
        return;
    _rootController = CreateRootViewController();
    WillStartWithViewController(_rootController);
    ShellAssert(_rootView != nullptr, "_rootView  should be inited at this point");
    ShellAssert(_rootController != nullptr, "_rootController should be inited at this point");

    _window->MakeKeyAndVisible();
    SetViewAnimationsEnabled(false);
    ShowSplashScreen(_window);
    int style = -1;
    if (!GetMainBundleInfo().GetInt("Orvex_LoadingActivityIndicatorStyle", style))
        style = -1;
    ShowActivityIndicator(GetSplashScreenView(), style);
}

void OrvexViewHandling::ShowGameUI()
{
    HideActivityIndicator();
    HideSplashScreen();
    m_Host.RecreateRenderingSurface();
    if (_window && _rootView)
    {
        _window->AddSubview(_rootView);
        _window->SetRootViewController(_rootController);
        _window->BringSubviewToFront(_rootView);
    }
    m_Host.SetApplicationReady();
    m_Host.SetPresentSuppressed(true);
    if (GetPlayerPause() != kPlayerPausedRenderingStopped)
        m_Host.RunFrameStep();
    m_Host.SetPresentSuppressed(false);
    m_Host.Repaint();
    SetViewAnimationsEnabled(true);
}

void OrvexViewHandling::LayoutRootView()
{
    m_Host.LayoutRenderingView();
}
