#pragma once
// What the system ad wrappers need of the shell's view controllers and touch layer: the
// view-controller notifications they listen to, and the touch mode of the banner's view.
// The shell installs the operations; without them the wrappers are not told of rotations
// and the banner's touches are not redirected.
#include <functional>

class HostView;

struct AdViewControllerListener
{
    std::function<void()> viewWillAppear;
    std::function<void()> viewDidDisappear;
    std::function<void()> interfaceWillChangeOrientation;
    std::function<void()> interfaceDidChangeOrientation;
};

struct AdShellHooks
{
    void (*registerListener)(const AdViewControllerListener* listener) = nullptr;
    void (*unregisterListener)(const AdViewControllerListener* listener) = nullptr;
    void (*setViewTouchMode)(HostView* view, int mode) = nullptr;
    void (*forgetViewTouchMode)(const HostView* view) = nullptr;
};

void SetAdShellHooks(const AdShellHooks& hooks);
const AdShellHooks& GetAdShellHooks();
