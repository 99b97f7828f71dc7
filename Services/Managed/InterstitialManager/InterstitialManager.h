#pragma once
// The interstitial manager: full-screen ads and rewarded videos. Requests and shows go to the
// module's connector; answers reach the module's delegates (or the default ones) a drain
// later, never inside the call that caused them.
#include <cstdint>
#include <string>
#include "Services/Managed/Core/AbstractManager.h"

namespace kvutil
{
class InterstitialManagerDelegate
{
public:
    virtual ~InterstitialManagerDelegate() {}
    virtual void OnInterstitialReceived(const std::string& moduleIdentifier) = 0;
    virtual void OnRewardedInterstitialReceived(const std::string& moduleIdentifier, int32_t reward) = 0;
    virtual void OnRewardedInterstitialFinished(const std::string& moduleIdentifier, int32_t reward) = 0;
    virtual void OnFailedToReceiveInterstitial(const std::string& moduleIdentifier, int32_t errorCode) = 0;
    virtual void OnPresentInterstitial(const std::string& moduleIdentifier) = 0;
    virtual void OnInterstitialDismissed(const std::string& moduleIdentifier) = 0;
    virtual void OnLeaveApplication(const std::string& moduleIdentifier) = 0;
};
} // namespace kvutil

namespace kvinternal
{
class InterstitialConnector : public AbstractBackendConnector
{
public:
    using AbstractBackendConnector::AbstractBackendConnector;
    virtual void RequestInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
};

class InterstitialConnectorObjC : public InterstitialConnector
{
public:
    InterstitialConnectorObjC(const std::string& moduleIdentifier, const std::string& moduleType,
                              const std::string& moduleClass);
    bool Create() override;
    void Init() override;
    void Dispose() override;
    void RequestInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;

    static int32_t sConnectorCount;
};

class InterstitialBackendDummy : public InterstitialConnector
{
public:
    explicit InterstitialBackendDummy(const std::string& moduleIdentifier)
        : InterstitialConnector(moduleIdentifier, "dummy", "")
    {
    }
    bool Create() override { return true; }
    void Init() override {}
    void Dispose() override {}
    // No fill, through the queue.
    void RequestInterstitial() override;
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
};
} // namespace kvinternal

namespace kvutil
{
class InterstitialManager
    : public kvinternal::AbstractManager<InterstitialManager, kvinternal::InterstitialConnector,
                                         InterstitialManagerDelegate>
{
    ORVEX_SCRIPT_CLASS_BODY(InterstitialManager)
public:
    typedef InterstitialManagerDelegate Delegate;
    enum Error
    {
        ERROR_NETWORK = 0,
        ERROR_NO_FILL = 1,
        ERROR_INVALID_REQUEST = 2,
        ERROR_UNKNOWN = 3,
    };
    enum CallbackMethods
    {
        CALLBACK_DEFAULT_INTERSTITIAL_RECEIVED = 0,
        CALLBACK_REWARDED_INTERSTITIAL_RECEIVED = 1,
        CALLBACK_REWARDED_INTERSTITIAL_FINISHED = 2,
        CALLBACK_FAILED_INTERSTITIAL = 3,
        CALLBACK_PRESENT_INTERSTITIAL = 4,
        CALLBACK_DISMISS_INTERSTITIAL = 5,
        CALLBACK_LEAVE_APPLICATION = 6,
    };
    static constexpr const char* kNamespace = "kvutil";
    static constexpr const char* kClassName = "InterstitialManager";

    static void RegisterPlugin();
    std::shared_ptr<kvinternal::InterstitialConnector> CreateDummyConnector(const std::string& moduleIdentifier);
    void OnNativeMessageReceived(int32_t messageIdentifier, const std::string& moduleIdentifier,
                                 const kvinternal::MessageArguments& messageArguments,
                                 const kvinternal::MessageData& binaryData) override;

    void RequestInterstitial(const std::string& moduleIdentifier = std::string());
    bool IsInterstitialReady(const std::string& moduleIdentifier = std::string());
    void ShowInterstitial(const std::string& moduleIdentifier = std::string());
};
} // namespace kvutil
