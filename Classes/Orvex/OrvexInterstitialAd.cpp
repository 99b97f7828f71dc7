#include "Classes/Orvex/OrvexInterstitialAd.h"
#include <cstdio>
#include "Platform/Host/Application.h"
#include "Runtime/Player/DeferredPlatformEvents.h"
#include "Runtime/iOS/EngineLifeCycle.h"

namespace
{
int gPresentation = kInterstitialIdle;
} // namespace

int GetInterstitialPresentationState()
{
    return gPresentation;
}

void ResetInterstitialPresentationState()
{
    gPresentation = kInterstitialIdle;
}

OrvexInterstitialAd::OrvexInterstitialAd(const AdPresenter* controller, bool autoReload)
    : m_View(new AdInterstitialAd), m_PresentController(controller), m_AutoReload(autoReload)
{
    m_Listener.viewDidDisappear = [this] { ViewDidDisappear(); };
    m_Listener.viewWillAppear = [this] { ViewWillAppear(); };
    const AdShellHooks& hooks = GetAdShellHooks();
    if (hooks.registerListener != nullptr)
        hooks.registerListener(&m_Listener);
    m_View->SetDelegate(this);
}

OrvexInterstitialAd::~OrvexInterstitialAd()
{
    const AdShellHooks& hooks = GetAdShellHooks();
    if (hooks.unregisterListener != nullptr)
        hooks.unregisterListener(&m_Listener);
    if (m_View)
        m_View->SetDelegate(nullptr);
}

void OrvexInterstitialAd::Show()
{
    gPresentation = kInterstitialShown;
    if (m_View)
        m_View->PresentFromViewController(m_PresentController);
}

void OrvexInterstitialAd::UnloadAD()
{
    if (!m_View)
        return;
    m_View->SetDelegate(nullptr);
    // The ad may be calling us right now: it goes once the main queue turns.
    AdInterstitialAd* released = m_View.release();
    DispatchToMainQueue([released] { delete released; });
}

void OrvexInterstitialAd::ReloadAD()
{
    UnloadAD();
    m_View.reset(new AdInterstitialAd);
    m_View->SetDelegate(this);
}

void OrvexInterstitialAd::ViewDidDisappear()
{
    if (gPresentation != kInterstitialShown)
        return;
    PauseForShell(true);
    gPresentation = kInterstitialCovering;
}

void OrvexInterstitialAd::ViewWillAppear()
{
    if (gPresentation != kInterstitialCovering)
        return;
    PauseForShell(false);
    gPresentation = kInterstitialIdle;
}

bool OrvexInterstitialAd::InterstitialAdActionShouldBegin(AdInterstitialAd*, bool)
{
    return true;
}

void OrvexInterstitialAd::InterstitialAdDidFail(AdInterstitialAd*, const std::string& localizedDescription)
{
    std::printf("ADInterstitialAd error: %s\n", localizedDescription.c_str());
    ReloadAD();
}

void OrvexInterstitialAd::InterstitialAdDidUnload(AdInterstitialAd*)
{
    if (m_AutoReload)
        ReloadAD();
    else
        UnloadAD();
}

void OrvexInterstitialAd::InterstitialAdActionDidFinish(AdInterstitialAd*)
{
    if (m_AutoReload)
        ReloadAD();
    else
        UnloadAD();
}

void OrvexInterstitialAd::InterstitialAdDidLoad(AdInterstitialAd*)
{
    RaiseInterstitialLoadedEvent();
}
