#pragma once
// The weighted interstitial module: shows nothing itself, spreads each request over the
// other interstitial modules it names ("backend.0", "backend.1"...), each as often as its
// weight ("<module>.weight"), in a shuffled rotation; one fallback when the first fails. The
// answers of whichever module answered are raised again under its own identifier.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "Services/Managed/InterstitialManager/InterstitialManager.h"

namespace kvinternal
{
class InterstitialBackendMetaConfig : public InterstitialConnector, public kvutil::InterstitialManagerDelegate
{
public:
    InterstitialBackendMetaConfig(const std::string& moduleIdentifier, const std::string& moduleType,
                                  const std::string& moduleClass)
        : InterstitialConnector(moduleIdentifier, moduleType, moduleClass)
    {
    }

    static void RegisterPlugin();
    static std::shared_ptr<AbstractBackendConnector> CreateBackend(const std::string& moduleIdentifier,
                                                                   const std::string& moduleType);

    bool Create() override;
    void Init() override {}
    void Dispose() override {}
    void RequestInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;

    void OnInterstitialReceived(const std::string& moduleIdentifier) override;
    void OnRewardedInterstitialReceived(const std::string& moduleIdentifier, int32_t reward) override;
    void OnRewardedInterstitialFinished(const std::string& moduleIdentifier, int32_t reward) override;
    void OnFailedToReceiveInterstitial(const std::string& moduleIdentifier, int32_t errorCode) override;
    void OnPresentInterstitial(const std::string& moduleIdentifier) override;
    void OnInterstitialDismissed(const std::string& moduleIdentifier) override;
    void OnLeaveApplication(const std::string& moduleIdentifier) override;

    const std::vector<std::string>& GetBackendList() const { return mBackendList; }
    int32_t GetMaxAttempts() const { return mMaxAttempts; }

private:
    bool selectNextPlatform();
    // Forwards the request to the current choice; a choice naming no module fails at once.
    void ForwardRequest();
    void Raise(int32_t callback, std::optional<int32_t> argument) const;

    std::vector<std::string> mBackendList;
    std::vector<std::string> mFailedItems;
    std::optional<std::string> mCurrentBackend;
    int32_t mBackendIndex = 0;
    int32_t mMaxAttempts = 0;
    int32_t mCurrentAttempts = 0;
    bool mIsRequestPending = false;
};

} // namespace kvinternal
