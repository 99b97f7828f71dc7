#include "Classes/ShellServiceHooks.h"
#include <map>
#include <memory>
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/AdShellHooks.h"
#include "Classes/Orvex/MPVideoContext.h"
#include "Classes/Orvex/WebViewController.h"
#include "Classes/UI/OrvexViewController.h"
#include "Classes/UI/ShellWindow.h"
#include "Platform/Host/HostStatusBar.h"
#include "Runtime/iOS/TouchInput.h"

namespace
{
// Each ad listener heard through a view-controller listener of its own, forwarding the
// notifications the ad views answer.
std::map<const AdViewControllerListener*, std::unique_ptr<ViewControllerListener>>& AdListeners()
{
    static std::map<const AdViewControllerListener*, std::unique_ptr<ViewControllerListener>> listeners;
    return listeners;
}

void RegisterAdListener(const AdViewControllerListener* ad)
{
    if (ad == nullptr || AdListeners().count(ad) != 0)
        return;
    auto forwarding = std::make_unique<ViewControllerListener>();
    forwarding->viewWillAppear = [ad] {
        if (ad->viewWillAppear)
            ad->viewWillAppear();
    };
    forwarding->viewDidDisappear = [ad] {
        if (ad->viewDidDisappear)
            ad->viewDidDisappear();
    };
    forwarding->interfaceWillChangeOrientation = [ad] {
        if (ad->interfaceWillChangeOrientation)
            ad->interfaceWillChangeOrientation();
    };
    forwarding->interfaceDidChangeOrientation = [ad] {
        if (ad->interfaceDidChangeOrientation)
            ad->interfaceDidChangeOrientation();
    };
    RegisterViewControllerListener(forwarding.get());
    AdListeners().emplace(ad, std::move(forwarding));
}

void UnregisterAdListener(const AdViewControllerListener* ad)
{
    auto found = AdListeners().find(ad);
    if (found == AdListeners().end())
        return;
    UnregisterViewControllerListener(found->second.get());
    AdListeners().erase(found);
}

void SetAdViewTouchMode(HostView* view, int mode)
{
    // Only views held by their owners can be tracked by the touch layer.
    if (HostViewRef held = view != nullptr ? view->weak_from_this().lock() : nullptr)
        SetViewTouchMode(held, mode);
}

void ForgetAdViewTouchMode(const HostView* view)
{
    ForgetViewTouchMode(view);
}

HostView* KeyWindow()
{
    OrvexAppController* controller = GetAppController();
    return controller != nullptr ? controller->GetWindow() : nullptr;
}

HostView* RootView()
{
    OrvexAppController* controller = GetAppController();
    return controller != nullptr ? controller->GetRootView() : nullptr;
}

void SetStatusBarHidden(bool hidden)
{
    GetHostStatusBar().hidden = hidden;
}
} // namespace

void InstallShellServiceHooks()
{
    AdShellHooks ads;
    ads.registerListener = &RegisterAdListener;
    ads.unregisterListener = &UnregisterAdListener;
    ads.setViewTouchMode = &SetAdViewTouchMode;
    ads.forgetViewTouchMode = &ForgetAdViewTouchMode;
    SetAdShellHooks(ads);
    WebViewShellHooks web;
    web.keyWindow = &KeyWindow;
    web.setStatusBarHidden = &SetStatusBarHidden;
    SetWebViewShellHooks(web);
    SetMovieRootView(&RootView);
}

void RemoveShellServiceHooks()
{
    for (auto& entry : AdListeners())
        UnregisterViewControllerListener(entry.second.get());
    AdListeners().clear();
    SetAdShellHooks(AdShellHooks());
    SetWebViewShellHooks(WebViewShellHooks());
    SetMovieRootView(nullptr);
}
