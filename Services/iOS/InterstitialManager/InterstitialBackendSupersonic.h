#pragma once
// The interstitial back end over the rewarded-video network: rewarded videos whose coins come
// from the network's own reward report (local callbacks) or from the rewards server. Server
// coins go to the purse through the virtual-currency back end; this one only asks the
// poller to check when a video closes or reports a reward.
#include <atomic>
#include <memory>
#include <string>
#include "Platform/Vendors/RewardedVideo/RewardedVideoAgent.h"
#include "Services/iOS/Core/BackendData.h"
#include "Services/iOS/InterstitialManager/InterstitialBackend.h"
#include "Services/iOS/RewardsServer/CurrencyUpdateListener.h"
#include "Services/iOS/RewardsServer/RewardsServerSettings.h"

class InterstitialBackendSupersonic : public InterstitialBackend,
                                      public RewardedVideoDelegate,
                                      public CurrencyUpdateListener
{
public:
    // Null, after the error lines, without an application key, a user identifier, or an
    // application name while local callbacks are off.
    static std::shared_ptr<InterstitialBackendSupersonic> Create(const std::string& moduleIdentifier,
                                                                 const BackendData* data);
    ~InterstitialBackendSupersonic() override;

    void Setup() override;
    void Dispose() override;
    void RequestInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    void initAdAgent();

    std::string GetUserIdentifier() override;
    std::string GetApplicationName() override;

    void RewardedVideoInitSuccess() override;
    void RewardedVideoInitFailed(int errorCode, const std::string& message) override;
    void RewardedVideoOpened() override;
    void RewardedVideoClosed() override;
    void RewardedVideoAvailabilityChanged(bool available) override;
    void RewardedVideoStarted() override;
    void RewardedVideoEnded() override;
    void RewardedVideoRewarded(int amount) override;
    void RewardedVideoFailed(int errorCode, const std::string& message) override;

    // The user identifier of test mode.
    static const char* const kTestUserIdentifier;

private:
    void DebugHeader(const char* operation) const;
    void ThreadLine() const;

    std::string mModuleIdentifier;
    SupersonicAccountSettings mAccount;
    bool mInterstitialInitComplete = false;
    bool mInterstitialInitSuccess = false;
    RewardedVideoAgent* mAdsAgent = nullptr;
    std::atomic<bool> mHasOffersReady{false};
    std::atomic<bool> mHasInterstitalRequested{false};
    bool mRegistered = false;
};
