#pragma once
// The game's side of full-screen ads: when a plain interstitial is due between levels, the
// requests and shows of the interstitial manager, static events for the loading screen and
// the rewarded-video button, and the reward of a watched video as extra level time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "ScriptAPI/Behaviour.h"

namespace kvutil
{
class InterstitialManagerDelegate;
}

namespace Game
{
typedef ScriptDelegate<void()> InterstitialEvent;
typedef ScriptDelegate<void(int32_t)> RewardedInterstitialRecievedEvent;

class InterstitialController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(InterstitialController)
public:
    static constexpr const char* MODULEID_DEFAULT_INTERSTITIAL = "DefaultInterstitial";
    static constexpr const char* MODULEID_REWARDED_VIDEO_INTERSTITIAL = "AdColonyRewardedModule";

    static Ref<InterstitialController> instance;
    static int32_t showAfterLevelValue;
    static int32_t levelsPlayedSinceLastInterstitial;
    static bool interstitialCanBeShownInNextLoadingScreen;
    static bool useInterstitialsOnThisPlatform;

    static InterstitialEvent OnInterstitialsOver;
    static InterstitialEvent OnInterstitialArrived;
    static InterstitialEvent OnInterstitialFailedToLoad;
    static InterstitialEvent OnVideoInterstitialLeftApplication;
    static RewardedInterstitialRecievedEvent OnVideoInterstitialReady;

    static bool get_timeToShowInterstitial();
    static bool get_readyToShowInterstitial();
    static bool get_readyToShowRewardedInterstitial();
    static bool get_isInterstitialPresent();
    static void RequestInterstitial();
    static void ShowInterstitial();
    static void RequestRewardedInterstitial();
    static void ShowRewardedInterstitial();
    // Insertion order is the enumeration order.
    static void SetDownloadedInterstitialValues(const std::vector<std::pair<std::string, int32_t>>& inf_obj);
    static void SetupBackend();

    void Init();
    void InitDefaults();

    void OnInterstitialReceived(const std::string& moduleIdentifier);
    void OnRewardedInterstitialReceived(const std::string& moduleIdentifier, int32_t reward);
    void OnRewardedInterstitialFinished(const std::string& moduleIdentifier, int32_t reward);
    void OnFailedToReceiveInterstitial(const std::string& moduleIdentifier, int32_t errorCode);
    void OnPresentInterstitial(const std::string& moduleIdentifier);
    void OnInterstitialDismissed(const std::string& moduleIdentifier);
    void OnLeaveApplication(const std::string& moduleIdentifier);

    // Starts the controller of the game controller's object (made there, or on an object of its
    // own, when missing); the game controller's starter.
    static void Start();
    // Every static back as at start (tests).
    static void ResetStatics();

    bool mIsInterstitialPresent = false;

private:
    std::shared_ptr<kvutil::InterstitialManagerDelegate> m_Delegate;
};

class isInited
{
public:
    static bool get_normalInterstitials();
};

} // namespace Game
