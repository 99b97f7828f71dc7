#pragma once
// The root view controllers of the window: the autorotating one lets the platform turn the
// interface among the orientations the engine enables; the four fixed ones each hold one
// orientation. All post the shell's appearance notifications and report rotations to the
// application delegate's view handling, the keyboard and the listeners. Main thread only.
#include <functional>
#include <string>
#include "Platform/Host/HostView.h"

class HostTransitionCoordinator;

// Posted on the default notification centre; the sender is the root view controller.
extern const char kOrvexViewWillAppear[];
extern const char kOrvexViewDidAppear[];
extern const char kOrvexViewWillDisappear[];
extern const char kOrvexViewDidDisappear[];
extern const char kOrvexInterfaceWillChangeOrientation[];
extern const char kOrvexInterfaceDidChangeOrientation[];

class OrvexViewControllerBase
{
public:
    OrvexViewControllerBase();
    virtual ~OrvexViewControllerBase();
    OrvexViewControllerBase(const OrvexViewControllerBase&) = delete;
    OrvexViewControllerBase& operator=(const OrvexViewControllerBase&) = delete;

    virtual bool ShouldAutorotate() const { return true; }
    bool PrefersStatusBarHidden() const;
    int PreferredStatusBarStyle() const;
    // The platform's default: every orientation.
    virtual int SupportedInterfaceOrientations() const;

    virtual void ViewWillAppear(bool animated);
    void ViewDidAppear(bool animated);
    void ViewWillDisappear(bool animated);
    void ViewDidDisappear(bool animated);

    // The rotation handlers: the first two are installed on systems before 8.0, the third
    // from 8.0 on; a handler that is not installed does nothing.
    virtual void WillRotateToInterfaceOrientation(int orientation, double duration);
    virtual void DidRotateFromInterfaceOrientation(int fromOrientation);
    virtual void ViewWillTransitionToSize(float width, float height, HostTransitionCoordinator* coordinator);

    // The interface orientation the platform shows the controller in.
    int GetInterfaceOrientation() const { return m_InterfaceOrientation; }
    void SetInterfaceOrientation(int orientation) { m_InterfaceOrientation = orientation; }
    const HostViewRef& GetView() const { return m_View; }
    void SetView(const HostViewRef& view) { m_View = view; }
    bool WantsFullScreenLayout() const { return m_WantsFullScreenLayout; }
    void SetWantsFullScreenLayout(bool wants) { m_WantsFullScreenLayout = wants; }

protected:
    void Post(const char* name) const;
    // Lays out the controller's view again.
    void LayoutView() const;

private:
    HostViewRef m_View;
    int m_InterfaceOrientation = 1;
    bool m_WantsFullScreenLayout = false;
};

class OrvexDefaultViewController : public OrvexViewControllerBase
{
public:
    // The engine's enabled orientations.
    int SupportedInterfaceOrientations() const override;
};

// One fixed orientation: the mask of that orientation alone, and the application's
// orientation brought in line when the controller appears.
class OrvexFixedOrientationViewController : public OrvexViewControllerBase
{
public:
    explicit OrvexFixedOrientationViewController(int orientation);
    int SupportedInterfaceOrientations() const override;
    void ViewWillAppear(bool animated) override;
    int GetFixedOrientation() const { return m_Orientation; }

private:
    int m_Orientation;
};

class OrvexPortraitOnlyViewController : public OrvexFixedOrientationViewController
{
public:
    OrvexPortraitOnlyViewController();
};

class OrvexPortraitUpsideDownOnlyViewController : public OrvexFixedOrientationViewController
{
public:
    OrvexPortraitUpsideDownOnlyViewController();
};

class OrvexLandscapeLeftOnlyViewController : public OrvexFixedOrientationViewController
{
public:
    OrvexLandscapeLeftOnlyViewController();
};

class OrvexLandscapeRightOnlyViewController : public OrvexFixedOrientationViewController
{
public:
    OrvexLandscapeRightOnlyViewController();
};

// Answers the notification selectors it has a callback for.
struct ViewControllerListener
{
    std::function<void()> viewWillAppear;
    std::function<void()> viewDidAppear;
    std::function<void()> viewWillDisappear;
    std::function<void()> viewDidDisappear;
    std::function<void()> interfaceWillChangeOrientation;
    std::function<void()> interfaceDidChangeOrientation;
};

void RegisterViewControllerListener(const ViewControllerListener* listener);
void UnregisterViewControllerListener(const ViewControllerListener* listener);

// The status-bar answers are read from the information dictionary once per process; this
// forgets them (tests).
void ResetViewControllerStatusBarCache();

// The platform looks at the device orientation again (the screen manager calls it when an
// orientation is enabled or disabled). Counts the requests on this host.
void AttemptRotationToDeviceOrientation();
int GetRotationAttemptCount();
