#pragma once
// The system's full-screen interstitial ad. It loads by itself and tells its delegate; on
// this host every load ends with the local answer (LocalAdAnswers.h), delivered from the
// main queue. Presenting covers the presenter (it is told that it disappeared) until the
// player closes the ad (it is told that it will appear again).
#include <functional>
#include <memory>
#include <string>

class AdInterstitialAd;

class AdInterstitialAdDelegate
{
public:
    virtual ~AdInterstitialAdDelegate() = default;
    virtual bool InterstitialAdActionShouldBegin(AdInterstitialAd* ad, bool willLeaveApplication) = 0;
    virtual void InterstitialAdDidFail(AdInterstitialAd* ad, const std::string& localizedDescription) = 0;
    virtual void InterstitialAdDidUnload(AdInterstitialAd* ad) = 0;
    virtual void InterstitialAdActionDidFinish(AdInterstitialAd* ad) = 0;
    virtual void InterstitialAdDidLoad(AdInterstitialAd* ad) = 0;
};

// What an ad is presented from: the game's view controller, told as its view goes.
struct AdPresenter
{
    std::function<void()> viewDidDisappear;
    std::function<void()> viewWillAppear;
};

class AdInterstitialAd
{
public:
    // Starts the load.
    AdInterstitialAd();
    ~AdInterstitialAd();
    AdInterstitialAd(const AdInterstitialAd&) = delete;
    AdInterstitialAd& operator=(const AdInterstitialAd&) = delete;

    void SetDelegate(AdInterstitialAdDelegate* delegate) { m_Delegate = delegate; }
    AdInterstitialAdDelegate* GetDelegate() const { return m_Delegate; }
    bool IsLoaded() const { return m_Loaded; }
    bool IsPresented() const { return m_Presenter != nullptr; }

    // Only a loaded ad is shown; false otherwise.
    bool PresentFromViewController(const AdPresenter* presenter);
    // The player closes the ad: the presenter is about to appear, then the action has
    // finished and the ad is used up.
    void Close();

private:
    AdInterstitialAdDelegate* m_Delegate = nullptr;
    const AdPresenter* m_Presenter = nullptr;
    bool m_Loaded = false;
    std::shared_ptr<bool> m_Alive;
};
