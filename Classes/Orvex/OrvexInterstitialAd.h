#pragma once
// The system interstitial ad, shown from a view controller and made again after use. While
// it covers the game's view the engine is paused; the presentation state is one value for
// every interstitial. Main thread only.
#include <memory>
#include <string>
#include "Classes/Orvex/AdShellHooks.h"
#include "Platform/Host/AdInterstitialAd.h"

enum InterstitialPresentation
{
    kInterstitialIdle = 0,
    kInterstitialShown = 1,
    kInterstitialCovering = 2,
};
int GetInterstitialPresentationState();
// Back to idle (tests).
void ResetInterstitialPresentationState();

class OrvexInterstitialAd : public AdInterstitialAdDelegate
{
public:
    OrvexInterstitialAd(const AdPresenter* controller, bool autoReload);
    ~OrvexInterstitialAd() override;
    OrvexInterstitialAd(const OrvexInterstitialAd&) = delete;
    OrvexInterstitialAd& operator=(const OrvexInterstitialAd&) = delete;

    // Null after UnloadAD.
    AdInterstitialAd* GetView() const { return m_View.get(); }
    void Show();
    void UnloadAD();
    void ReloadAD();

    void ViewDidDisappear();
    void ViewWillAppear();

    bool InterstitialAdActionShouldBegin(AdInterstitialAd* ad, bool willLeaveApplication) override;
    void InterstitialAdDidFail(AdInterstitialAd* ad, const std::string& localizedDescription) override;
    void InterstitialAdDidUnload(AdInterstitialAd* ad) override;
    void InterstitialAdActionDidFinish(AdInterstitialAd* ad) override;
    void InterstitialAdDidLoad(AdInterstitialAd* ad) override;

private:
    std::unique_ptr<AdInterstitialAd> m_View;
    const AdPresenter* m_PresentController;
    bool m_AutoReload;
    AdViewControllerListener m_Listener;
};
