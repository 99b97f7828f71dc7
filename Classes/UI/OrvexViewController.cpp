#include "Classes/UI/OrvexViewController.h"
#include <functional>
#include "Classes/Orvex/ShellAssert.h"
#include "Classes/Orvex/SystemVersion.h"
#include "Classes/UI/KeyboardDelegate.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/OrvexViewHandling.h"
#include "Platform/Host/HostAnimations.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostTransitionCoordinator.h"
#include "Platform/Host/InfoDictionary.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/ScreenManagerIPhone.h"

const char kOrvexViewWillAppear[] = "kOrvexViewWillAppear";
const char kOrvexViewDidAppear[] = "kOrvexViewDidAppear";
const char kOrvexViewWillDisappear[] = "kOrvexViewWillDisappear";
const char kOrvexViewDidDisappear[] = "kOrvexViewDidDisappear";
const char kOrvexInterfaceWillChangeOrientation[] = "kOrvexInterfaceWillChangeOrientation";
const char kOrvexInterfaceDidChangeOrientation[] = "kOrvexInterfaceDidChangeOrientation";

namespace
{
struct StatusBarCache
{
    bool hiddenRead = false;
    bool hidden = true;
    bool styleRead = false;
    int style = 0;
};

StatusBarCache gStatusBar;
int gRotationAttempts = 0;

bool UseOSAutorotation()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->GetUseOSAutorotation();
}

OrvexViewHandling* Delegate()
{
    return GetOrvexViewHandling();
}
} // namespace

OrvexViewControllerBase::OrvexViewControllerBase()
{
}

OrvexViewControllerBase::~OrvexViewControllerBase()
{
}

bool OrvexViewControllerBase::PrefersStatusBarHidden() const
{
    if (!gStatusBar.hiddenRead)
    {
        bool hidden = true;
        gStatusBar.hidden = GetMainBundleInfo().GetBool("UIStatusBarHidden", hidden) ? hidden : true;
        gStatusBar.hiddenRead = true;
    }
    return gStatusBar.hidden;
}

int OrvexViewControllerBase::PreferredStatusBarStyle() const
{
    if (!gStatusBar.styleRead)
    {
        std::string style;
        const bool present = GetMainBundleInfo().GetString("UIStatusBarStyle", style);
        gStatusBar.style =
            present && (style == "UIStatusBarStyleBlackOpaque" || style == "UIStatusBarStyleBlackTranslucent") ? 1 : 0;
        gStatusBar.styleRead = true;
    }
    return gStatusBar.style;
}

int OrvexViewControllerBase::SupportedInterfaceOrientations() const
{
    return (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4);
}

void OrvexViewControllerBase::Post(const char* name) const
{
    OrvexViewHandling* handling = Delegate();
    const void* sender = handling != nullptr ? handling->GetRootController() : nullptr;
    GetDefaultNotificationCenter().Post(name, sender);
}

void OrvexViewControllerBase::LayoutView() const
{
    if (OrvexViewHandling* handling = Delegate())
        handling->LayoutRootView();
}

void OrvexViewControllerBase::ViewWillAppear(bool)
{
    Post(kOrvexViewWillAppear);
}

void OrvexViewControllerBase::ViewDidAppear(bool)
{
    Post(kOrvexViewDidAppear);
}

void OrvexViewControllerBase::ViewWillDisappear(bool)
{
    Post(kOrvexViewWillDisappear);
}

void OrvexViewControllerBase::ViewDidDisappear(bool)
{
    Post(kOrvexViewDidDisappear);
}

void OrvexViewControllerBase::WillRotateToInterfaceOrientation(int orientation, double)
{
    if (IsShellSystemVersionAtLeast(8, 0))
        return;
    SetViewAnimationsEnabled(UseOSAutorotation());
    if (OrvexViewHandling* handling = Delegate())
        handling->InterfaceWillChangeOrientationTo(orientation);
    KeyboardDelegate::StartReorientation();
    Post(kOrvexInterfaceWillChangeOrientation);
}

void OrvexViewControllerBase::DidRotateFromInterfaceOrientation(int fromOrientation)
{
    if (IsShellSystemVersionAtLeast(8, 0))
        return;
    LayoutView();
    if (OrvexViewHandling* handling = Delegate())
        handling->InterfaceDidChangeOrientationFrom(fromOrientation);
    KeyboardDelegate::FinishReorientation();
    SetViewAnimationsEnabled(true);
    Post(kOrvexInterfaceDidChangeOrientation);
}

void OrvexViewControllerBase::ViewWillTransitionToSize(float, float, HostTransitionCoordinator* coordinator)
{
    if (!IsShellSystemVersionAtLeast(8, 0))
        return;
    const int current = InterfaceOrientationToScreenOrientation(GetInterfaceOrientation());
    AffineTransform transform;
    transform.a = transform.b = transform.c = transform.d = 0.0f;
    if (coordinator != nullptr)
        coordinator->GetTargetTransform(transform.a, transform.b, transform.c, transform.d);
    const int target = OrientationAfterTransform(current, transform);
    const int targetInterface = ScreenOrientationToInterfaceOrientation(target);
    if ((SupportedInterfaceOrientations() & (1 << targetInterface)) == 0)
        return;

    SetViewAnimationsEnabled(UseOSAutorotation());
    KeyboardDelegate::StartReorientation();
    if (OrvexViewHandling* handling = Delegate())
        handling->InterfaceWillChangeOrientationTo(targetInterface);
    if (coordinator == nullptr)
        return;
    const int from = ScreenOrientationToInterfaceOrientation(current);
    coordinator->AnimateAlongside(std::function<void()>(), [this, from]() {
        LayoutView();
        if (OrvexViewHandling* handling = Delegate())
            handling->InterfaceDidChangeOrientationFrom(from);
        KeyboardDelegate::FinishReorientation();
        SetViewAnimationsEnabled(true);
    });
}

int OrvexDefaultViewController::SupportedInterfaceOrientations() const
{
    ShellAssert(IsAutoRotating(), "OrvexDefaultViewController should be used only if orvex is set to autorotate");
    int mask = 0;
    for (int orientation = 1; orientation <= 4; ++orientation)
        if (IsOrientationEnabled(orientation))
            mask |= 1 << orientation;
    return mask;
}

OrvexFixedOrientationViewController::OrvexFixedOrientationViewController(int orientation) : m_Orientation(orientation)
{
    SetInterfaceOrientation(orientation);
}

int OrvexFixedOrientationViewController::SupportedInterfaceOrientations() const
{
    return 1 << m_Orientation;
}

void OrvexFixedOrientationViewController::ViewWillAppear(bool animated)
{
    if (OrvexViewHandling* handling = Delegate())
        handling->UpdateAppOrientation(m_Orientation);
    OrvexViewControllerBase::ViewWillAppear(animated);
}

OrvexPortraitOnlyViewController::OrvexPortraitOnlyViewController()
    : OrvexFixedOrientationViewController(kInterfaceOrientationPortrait)
{
}

OrvexPortraitUpsideDownOnlyViewController::OrvexPortraitUpsideDownOnlyViewController()
    : OrvexFixedOrientationViewController(kInterfaceOrientationPortraitUpsideDown)
{
}

OrvexLandscapeLeftOnlyViewController::OrvexLandscapeLeftOnlyViewController()
    : OrvexFixedOrientationViewController(kInterfaceOrientationLandscapeLeft)
{
}

OrvexLandscapeRightOnlyViewController::OrvexLandscapeRightOnlyViewController()
    : OrvexFixedOrientationViewController(kInterfaceOrientationLandscapeRight)
{
}

void RegisterViewControllerListener(const ViewControllerListener* listener)
{
    if (listener == nullptr)
        return;
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    const struct
    {
        const char* name;
        const std::function<void()>* callback;
    } entries[] = {
        {kOrvexViewWillAppear, &listener->viewWillAppear},
        {kOrvexViewDidAppear, &listener->viewDidAppear},
        {kOrvexViewWillDisappear, &listener->viewWillDisappear},
        {kOrvexViewDidDisappear, &listener->viewDidDisappear},
        {kOrvexInterfaceWillChangeOrientation, &listener->interfaceWillChangeOrientation},
        {kOrvexInterfaceDidChangeOrientation, &listener->interfaceDidChangeOrientation},
    };
    for (const auto& entry : entries)
    {
        if (!*entry.callback)
            continue;
        const std::function<void()> callback = *entry.callback;
        center.AddObserver(listener, entry.name, [callback](const void*) { callback(); });
    }
}

void UnregisterViewControllerListener(const ViewControllerListener* listener)
{
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    const char* names[] = {kOrvexViewWillAppear,
                           kOrvexViewDidAppear,
                           kOrvexViewWillDisappear,
                           kOrvexViewDidDisappear,
                           kOrvexInterfaceWillChangeOrientation,
                           kOrvexInterfaceDidChangeOrientation};
    for (const char* name : names)
        center.RemoveObserver(listener, name);
}

void ResetViewControllerStatusBarCache()
{
    gStatusBar = StatusBarCache();
    gRotationAttempts = 0;
}

void AttemptRotationToDeviceOrientation()
{
    ++gRotationAttempts;
}

int GetRotationAttemptCount()
{
    return gRotationAttempts;
}
