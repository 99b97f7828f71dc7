#pragma once
// The offer-wall back end over the rewarded-video network's offer wall: coins come from the
// network's client-side credits (local callbacks) or from the rewards server, for which this
// back end keeps the purse: server coins reach the game as currency updates carrying their
// issue stamp.
#include <memory>
#include <string>
#include "Platform/Vendors/RewardedVideo/RewardedVideoAgent.h"
#include "Services/iOS/Core/BackendData.h"
#include "Services/iOS/RewardsServer/CurrencyUpdateListener.h"
#include "Services/iOS/RewardsServer/RewardsServerSettings.h"
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyBackend.h"

class VirtualCurrencyBackendSupersonic : public VirtualCurrencyBackend,
                                         public RewardedOfferWallDelegate,
                                         public CurrencyPurseListener
{
public:
    // Null, after the error lines, without an application key, a user identifier, or an
    // application name while local callbacks are off.
    static std::shared_ptr<VirtualCurrencyBackendSupersonic> Create(const std::string& moduleIdentifier,
                                                                    const BackendData* data);
    ~VirtualCurrencyBackendSupersonic() override;

    void Setup() override;
    void Dispose() override;
    void RequestOffers() override;
    void RequestCurrencyUpdate() override;

    std::string GetUserIdentifier() override;
    std::string GetApplicationName() override;
    void OnReceivedCurrency(int32_t coins, const std::string& issued) override;

    void OfferWallInitSuccess() override;
    void OfferWallInitFailed(int errorCode, const std::string& message) override;
    void OfferWallShown() override;
    void OfferWallShowFailed(int errorCode, const std::string& message) override;
    bool OfferWallCreditReceived(int credits, int totalCredits, bool totalCreditsFlag) override;
    void OfferWallCreditFailed(int errorCode, const std::string& message) override;
    void OfferWallClosed() override;

    static const char* const kTestUserIdentifier;

private:
    void DebugHeader(const char* operation) const;
    // The head line and the thread line of an operation without details.
    void DebugLines(const char* operation) const;
    void StartOfferWallInit();

    std::string mModuleIdentifier;
    SupersonicAccountSettings mAccount;
    bool mOfferwallInitComplete = false;
    bool mOfferwallInitSuccess = false;
    bool mHasPendingRequest = false;
    RewardedVideoAgent* mAdsAgent = nullptr;
    bool mRegistered = false;
};
