#pragma once
// The interstitial back end over the mobile-ads network: plain interstitials only, one
// network interstitial per request, load errors mapped onto the manager's error codes.
#include <atomic>
#include <memory>
#include <string>
#include <vector>
#include "Platform/Vendors/InterstitialAds/InterstitialAd.h"
#include "Services/iOS/Core/BackendData.h"
#include "Services/iOS/InterstitialManager/InterstitialBackend.h"

class InterstitialBackendAdmob : public InterstitialBackend, public InterstitialAdDelegate
{
public:
    // Null, after the error lines, without "admob.application.identifier".
    static std::shared_ptr<InterstitialBackendAdmob> Create(const std::string& moduleIdentifier, const BackendData* data);
    ~InterstitialBackendAdmob() override;

    void Setup() override;
    void Dispose() override;
    void RequestInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;

    void OnAdDelivered(InterstitialAd&) override;
    void OnAdFailedToDeliver(InterstitialAd&, int errorCode, const std::string& description) override;
    void OnAdWillPresent(InterstitialAd&) override;
    void OnAdWillDismiss(InterstitialAd&) override;
    void OnAdDidDismiss(InterstitialAd&) override;
    void OnAdWillLeaveApplication(InterstitialAd&) override;

    static int32_t mapErrorCode(int32_t errorCode);
    // The fixed first test device: the simulator.
    static const char* const kSimulatorTestDevice;

private:
    void DebugLine(const char* operation) const;
    void DetachInterstitial();

    std::string mModuleIdentifier;
    bool mEnableDebugLogs = false;
    std::shared_ptr<InterstitialAd> mInterstitial;
    std::string mAdIdentifier;
    bool mUseDfp = false;
    std::atomic<bool> mHasInterstitialReady{false};
    std::vector<std::string> mTestDevices;
};
