#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyBackendSponsorpay.h"
#include <cmath>
#include <limits>
#include <optional>
#include "Platform/Host/HostMainQueue.h"
#include "Platform/Host/SystemLog.h"
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyManager.h"

namespace
{
const char kApplicationKey[] = "sponsorpay.application.identifier";
const char kTokenKey[] = "sponsorpay.security.token";
} // namespace

std::shared_ptr<VirtualCurrencyBackendSponsorpay> VirtualCurrencyBackendSponsorpay::Create(
    const std::string& moduleIdentifier, const BackendData* data)
{
    auto backend = std::make_shared<VirtualCurrencyBackendSponsorpay>();
    backend->mModuleIdentifier = moduleIdentifier;
    backend->mEnableDebugLogs = FrameworkWrapper::GetBooleanProperty("sponsorpay.debug.logs", data, false);
    const std::optional<std::string> application = FrameworkWrapper::GetStringProperty(kApplicationKey, data);
    const std::optional<std::string> token = FrameworkWrapper::GetStringProperty(kTokenKey, data);
    const std::optional<std::string> currency = FrameworkWrapper::GetStringProperty("sponsorpay.currency.name", data);
    backend->mApplicationIdentifier = application.value_or(std::string());
    backend->mApplicationSecret = token.value_or(std::string());
    backend->mHasCurrencyName = currency.has_value();
    backend->mCurrencyName = currency.value_or(std::string());
    backend->mUserIdentifier = FrameworkWrapper::GetUniqueInstallationID();
    if (application && token && !backend->mUserIdentifier.empty())
        return backend;
    SystemLog("VirtualCurrencyBackendSponsorpay(%s): init()", moduleIdentifier.c_str());
    SystemLog("    ERROR initializing the plugin");
    if (!application)
        SystemLog("    Missing application identifier, use %s to specifiy a correct identifier", kApplicationKey);
    if (!token)
        SystemLog("    Missing security token, use %s to specifiy a correct token", kTokenKey);
    if (backend->mUserIdentifier.empty())
        SystemLog("    Could not create user identifier.");
    return nullptr;
}

VirtualCurrencyBackendSponsorpay::~VirtualCurrencyBackendSponsorpay()
{
    StopCurrencyTimer();
    if (mCurrencyConnector != nullptr && mCurrencyConnector->GetDelegate() == this)
        mCurrencyConnector->SetDelegate(nullptr);
}

void VirtualCurrencyBackendSponsorpay::DebugLine(const char* operation) const
{
    if (mEnableDebugLogs)
        SystemLog("VirtualCurrencyBackendSponsorpay(%s): %s", mModuleIdentifier.c_str(), operation);
}

void VirtualCurrencyBackendSponsorpay::DebugLines(const char* operation) const
{
    if (!mEnableDebugLogs)
        return;
    DebugLine(operation);
    SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
}

void VirtualCurrencyBackendSponsorpay::Setup()
{
    OfferWallNetwork& network = OfferWallNetwork::SharedInstance();
    mCredentials = network.Start(mApplicationIdentifier, mUserIdentifier, mApplicationSecret);
    mCurrencyConnector = &network.CurrencyConnectorForCredentials(mCredentials);
    mCurrencyConnector->SetDelegate(this);
    if (mHasCurrencyName)
        network.SetCurrencyName(mCurrencyName, mCredentials);
    // The identifier, the token and the credentials name the account: none is logged.
    if (mEnableDebugLogs)
    {
        DebugLine("init()");
        SystemLog("    Application ID: (set)");
        SystemLog("    Currency Name: %s", mCurrencyName.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
}

void VirtualCurrencyBackendSponsorpay::Dispose()
{
    DebugLines("dispose()");
    StopCurrencyTimer();
    if (mCurrencyConnector != nullptr && mCurrencyConnector->GetDelegate() == this)
        mCurrencyConnector->SetDelegate(nullptr);
    mCurrencyConnector = nullptr;
    mCredentials.clear();
}

void VirtualCurrencyBackendSponsorpay::RequestOffers()
{
    DebugLines("requestOffers()");
    StopCurrencyTimer();
    OfferWallNetwork::SharedInstance().ShowOfferWall(mCredentials, this, true);
}

void VirtualCurrencyBackendSponsorpay::OfferWallDidFinishWithStatus(int status)
{
    if (mEnableDebugLogs)
    {
        DebugLine("offerWallFinished");
        SystemLog("    Status: %i", status);
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    RequestCurrencyUpdate();
    VirtualCurrencyEvents::FireOnOfferwallClosed(mModuleIdentifier);
}

void VirtualCurrencyBackendSponsorpay::RequestCurrencyUpdate()
{
    DebugLines("requestCurrencyUpdate()");
    StopCurrencyTimer();
    mCurrencyTimeout = 0;
    StepCurrencyTimeout();
    ScheduleCurrencyUpdate();
}

void VirtualCurrencyBackendSponsorpay::StepCurrencyTimeout()
{
    switch (mCurrencyTimeout)
    {
    case 0:
        mCurrencyTimeout = 10;
        break;
    case 10:
        mCurrencyTimeout = 30;
        break;
    case 30:
        mCurrencyTimeout = 60;
        break;
    case 60:
        mCurrencyTimeout = 300;
        break;
    case 300:
        mCurrencyTimeout = 600;
        break;
    default:
        break;
    }
}

void VirtualCurrencyBackendSponsorpay::StopCurrencyTimer()
{
    if (mCurrencyTimer != 0)
        CancelHostTimer(mCurrencyTimer);
    mCurrencyTimer = 0;
}

void VirtualCurrencyBackendSponsorpay::ScheduleCurrencyUpdate()
{
    StopCurrencyTimer();
    mCurrencyTimer = ScheduleHostTimer(mCurrencyTimeout, [this] {
        mCurrencyTimer = 0;
        if (mEnableDebugLogs && !FrameworkWrapper::IsRunningOnMainThread())
            SystemLog("    WARNING: Method should be called on the main UI thread");
        if (mCurrencyConnector != nullptr)
            mCurrencyConnector->FetchDeltaOfCoins();
    });
}

void VirtualCurrencyBackendSponsorpay::CurrencyConnectorDidReceiveDeltaOfCoins(double deltaOfCoins,
                                                                               const std::string&,
                                                                               const std::string&,
                                                                               const std::string& latestTransactionId)
{
    if (mEnableDebugLogs)
    {
        DebugLine("coinsReceived");
        SystemLog("    Coins: %f", deltaOfCoins);
        SystemLog("    Latest Transaction: %s", latestTransactionId.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    // Whole coins only, and only what an int holds: anything else is refused, not wrapped.
    if (!std::isfinite(deltaOfCoins) || deltaOfCoins >= 2147483648.0)
        SystemLog("VirtualCurrencyBackendSponsorpay(%s): refused a coin delta out of range", mModuleIdentifier.c_str());
    else if (deltaOfCoins >= 1.0)
        VirtualCurrencyEvents::FireOnCurrencyUpdate(mModuleIdentifier, static_cast<int32_t>(deltaOfCoins));
    StepCurrencyTimeout();
    ScheduleCurrencyUpdate();
}

void VirtualCurrencyBackendSponsorpay::CurrencyConnectorRequestFailed(int errorType, const std::string& errorCode,
                                                                      const std::string& errorMessage)
{
    if (mEnableDebugLogs)
    {
        DebugLine("currencyRequestFailed");
        SystemLog("    Error Type: %i", errorType);
        SystemLog("    Error Code: %s", errorCode.c_str());
        SystemLog("    Error Message: %s", errorMessage.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    ScheduleCurrencyUpdate();
}
