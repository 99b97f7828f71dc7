#pragma once
// The interstitial back end over the video-ad network: one zone per module, plain or
// rewarded as the network says. The first module to set up configures the network with
// every zone known by then and hears its availability and reward reports for all of them.
#include <atomic>
#include <memory>
#include <string>
#include "Platform/Vendors/VideoAds/VideoAdsLibrary.h"
#include "Services/iOS/Core/BackendData.h"
#include "Services/iOS/InterstitialManager/InterstitialBackend.h"

class InterstitialBackendAdColony : public InterstitialBackend, public VideoAdsDelegate, public VideoAdsPlayDelegate
{
public:
    // Null, after the error lines, without an application or a zone identifier.
    static std::shared_ptr<InterstitialBackendAdColony> Create(const std::string& moduleIdentifier,
                                                               const BackendData* data);

    void Setup() override;
    void Dispose() override;
    void RequestInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;

    void OnAdAvailabilityChange(bool available, const std::string& zone) override;
    void OnCurrencyReward(bool success, const std::string& currencyName, int amount, const std::string& zone) override;
    void OnAdStarted(const std::string& zone) override;
    void OnAdAttemptFinished(bool shown, const std::string& zone) override;

    // Forgets the zone table and the configuration of the network (tests).
    static void ResetSharedState();

private:
    void DebugHeader(const char* operation) const;

    std::string moduleIdentifier_;
    std::string applicationIdentifier_;
    std::string zoneid_;
    bool enableLogs_ = false;
    bool showConfirmDialog = false;
    bool showResultDialog = false;
    bool hasValidData = false;
    std::atomic<bool> requestedAd{false};
};
