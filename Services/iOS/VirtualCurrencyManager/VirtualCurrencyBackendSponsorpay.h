#pragma once
// The offer-wall back end over the offer-wall network: its wall, and its currency server
// polled for the coins earned since the last transaction, 10, 30, 60, 300 and then every
// 600 s after a currency request or a closed wall, until the next wall opens.
#include <cstdint>
#include <memory>
#include <string>
#include "Platform/Vendors/OfferWall/OfferWallNetwork.h"
#include "Services/iOS/Core/BackendData.h"
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyBackend.h"

class VirtualCurrencyBackendSponsorpay : public VirtualCurrencyBackend,
                                         public OfferWallCurrencyDelegate,
                                         public OfferWallViewDelegate
{
public:
    // Null, after the error lines, without the application identifier, the security token
    // or a user identifier: a half-configured back end would only fail at the network.
    static std::shared_ptr<VirtualCurrencyBackendSponsorpay> Create(const std::string& moduleIdentifier,
                                                                    const BackendData* data);
    ~VirtualCurrencyBackendSponsorpay() override;

    void Setup() override;
    void Dispose() override;
    void RequestOffers() override;
    void RequestCurrencyUpdate() override;

    void CurrencyConnectorDidReceiveDeltaOfCoins(double deltaOfCoins, const std::string& currencyId,
                                                 const std::string& currencyName,
                                                 const std::string& latestTransactionId) override;
    void CurrencyConnectorRequestFailed(int errorType, const std::string& errorCode,
                                        const std::string& errorMessage) override;
    void OfferWallDidFinishWithStatus(int status) override;

    int32_t GetCurrencyTimeout() const { return mCurrencyTimeout; }

private:
    void StopCurrencyTimer();
    void ScheduleCurrencyUpdate();
    void StepCurrencyTimeout();
    void DebugLine(const char* operation) const;
    // The head line and the thread line of an operation without details.
    void DebugLines(const char* operation) const;

    std::string mModuleIdentifier;
    bool mEnableDebugLogs = false;
    std::string mApplicationIdentifier;
    std::string mApplicationSecret;
    std::string mUserIdentifier;
    std::string mCurrencyName;
    bool mHasCurrencyName = false;
    std::string mCredentials;
    int32_t mCurrencyTimeout = 0;
    uint64_t mCurrencyTimer = 0;
    OfferWallCurrencyConnector* mCurrencyConnector = nullptr;
};
