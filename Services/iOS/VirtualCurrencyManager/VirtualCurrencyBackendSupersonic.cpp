#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyBackendSupersonic.h"
#include <optional>
#include "Platform/Host/SystemLog.h"
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/RewardsServer/RewardsServerSettings.h"
#include "Services/iOS/RewardsServer/SupersonicManager.h"
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyManager.h"

namespace
{
const SupersonicSetupMessages kSetupMessages = {"VirtualCurrencyBackendSuperSonic(%s): init()",
    "    Missing application identifier, use %s to specifiy a correct identifier",
    "    Missing application name, use %s to specifiy a correct identifier",
    "    Missing user identifier, there was an error creating or retrieving the user identifier"};
} // namespace

const char* const VirtualCurrencyBackendSupersonic::kTestUserIdentifier = "pitchvane-test-user";

std::shared_ptr<VirtualCurrencyBackendSupersonic> VirtualCurrencyBackendSupersonic::Create(
    const std::string& moduleIdentifier, const BackendData* data)
{
    auto backend = std::make_shared<VirtualCurrencyBackendSupersonic>();
    backend->mModuleIdentifier = moduleIdentifier;
    backend->mAccount = ReadSupersonicAccountSettings(data);
    if (!AcceptSupersonicAccount(backend->mAccount, data, moduleIdentifier, kSetupMessages))
        return nullptr;
    return backend;
}

VirtualCurrencyBackendSupersonic::~VirtualCurrencyBackendSupersonic()
{
    if (mRegistered)
        SupersonicManager::sharedInstance().unregisterCurrencyUpdateListener(this);
    RewardedVideoAgent& agent = RewardedVideoAgent::SharedInstance();
    if (agent.GetOfferWallDelegate() == this)
        agent.SetOfferWallDelegate(nullptr);
}

void VirtualCurrencyBackendSupersonic::DebugHeader(const char* operation) const
{
    if (mAccount.debugLogs)
        SystemLog("VirtualCurrencyBackendSuperSonic(%s): %s", mModuleIdentifier.c_str(), operation);
}

void VirtualCurrencyBackendSupersonic::DebugLines(const char* operation) const
{
    if (!mAccount.debugLogs)
        return;
    DebugHeader(operation);
    SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
}

void VirtualCurrencyBackendSupersonic::Setup()
{
    mOfferwallInitComplete = false;
    mOfferwallInitSuccess = false;
    mHasPendingRequest = false;
    mAdsAgent = &RewardedVideoAgent::SharedInstance();
    SupersonicManager& poller = SupersonicManager::sharedInstance();
    if (mAccount.useLocalCallbacks)
        mAdsAgent->SetUseClientSideCallbacks(true);
    else if (!mRegistered)
    {
        poller.registerCurrencyUpdateListener(this);
        mRegistered = true;
    }
    if (mAccount.testMode)
        mAdsAgent->SetOfferWallCustomParameters({{"demoCampaigns", "1"}});
    if (mAccount.debugLogs)
        poller.enableDebugLogs();
    StartOfferWallInit();
    // The key and the user identifier name accounts: only whether they are set is logged.
    if (mAccount.debugLogs)
    {
        DebugHeader("init()");
        SystemLog("    Application ID: (%s)", mAccount.applicationIdentifier.empty() ? "empty" : "set");
        SystemLog("    User ID: (%s)", mAccount.userIdentifier.empty() ? "empty" : "set");
        SystemLog("    Use local callbacks: %s", mAccount.useLocalCallbacks ? "Yes" : "No");
        SystemLog("    Application Name: %s", mAccount.applicationName.c_str());
        SystemLog("    TestMode: %s", mAccount.testMode ? "YES" : "NO");
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
}

void VirtualCurrencyBackendSupersonic::StartOfferWallInit()
{
    mAdsAgent->SetOfferWallDelegate(this);
    mAdsAgent->InitOfferWall(mAccount.applicationIdentifier, GetUserIdentifier());
}

void VirtualCurrencyBackendSupersonic::Dispose()
{
    DebugLines("dispose()");
    if (mRegistered)
        SupersonicManager::sharedInstance().unregisterCurrencyUpdateListener(this);
    mRegistered = false;
}

std::string VirtualCurrencyBackendSupersonic::GetUserIdentifier()
{
    if (mAccount.debugLogs && !FrameworkWrapper::IsRunningOnMainThread())
    {
        DebugHeader("getUserIdentifier()");
        SystemLog("    WARNING: Method should be called on the main UI thread");
    }
    return mAccount.testMode ? std::string(kTestUserIdentifier) : mAccount.userIdentifier;
}

std::string VirtualCurrencyBackendSupersonic::GetApplicationName()
{
    if (mAccount.debugLogs && !FrameworkWrapper::IsRunningOnMainThread())
    {
        DebugHeader("getApplicationName()");
        SystemLog("    WARNING: Method should be called on the main UI thread");
    }
    return mAccount.applicationName;
}

void VirtualCurrencyBackendSupersonic::RequestOffers()
{
    DebugLines("requestOffers()");
    if (mAdsAgent == nullptr)
    {
        VirtualCurrencyEvents::FireOnOfferwallClosed(mModuleIdentifier);
        return;
    }
    if (!mOfferwallInitComplete)
    {
        mHasPendingRequest = true;
        return;
    }
    if (!mOfferwallInitSuccess)
    {
        mOfferwallInitComplete = false;
        mHasPendingRequest = true;
        StartOfferWallInit();
        return;
    }
    mAdsAgent->ShowOfferWall();
}

void VirtualCurrencyBackendSupersonic::RequestCurrencyUpdate()
{
    DebugLines("requestCurrencyUpdate()");
    if (mAdsAgent == nullptr || !mOfferwallInitComplete || !mOfferwallInitSuccess)
        return;
    if (mAccount.useLocalCallbacks)
        mAdsAgent->GetOfferWallCredits();
    else
        SupersonicManager::sharedInstance().requestCurrencyUpdate();
}

void VirtualCurrencyBackendSupersonic::OnReceivedCurrency(int32_t coins, const std::string& issued)
{
    if (mAccount.debugLogs)
    {
        SystemLog("    Amount: %i", coins);
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    if (coins >= 1)
        VirtualCurrencyEvents::FireOnCurrencyUpdate(mModuleIdentifier, coins, &issued);
}

void VirtualCurrencyBackendSupersonic::OfferWallInitSuccess()
{
    DebugLines("offerWallInitSucceeded");
    mOfferwallInitComplete = true;
    mOfferwallInitSuccess = true;
    if (mHasPendingRequest)
    {
        mHasPendingRequest = false;
        RequestOffers();
    }
}

void VirtualCurrencyBackendSupersonic::OfferWallInitFailed(int errorCode, const std::string& message)
{
    if (mAccount.debugLogs)
    {
        DebugHeader("offerWallInitFailed");
        SystemLog("    Error Code %i", errorCode);
        SystemLog("    Error Message %s", message.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    mOfferwallInitComplete = true;
    mOfferwallInitSuccess = false;
    if (mHasPendingRequest)
    {
        mHasPendingRequest = false;
        VirtualCurrencyEvents::FireOnOfferwallClosed(mModuleIdentifier);
    }
}

void VirtualCurrencyBackendSupersonic::OfferWallShown()
{
    DebugLines("offerWallShown");
}

void VirtualCurrencyBackendSupersonic::OfferWallShowFailed(int errorCode, const std::string& message)
{
    if (mAccount.debugLogs)
    {
        DebugHeader("offerWallShowFailed");
        SystemLog("    Error Code %i", errorCode);
        SystemLog("    Error Message %s", message.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    // The wall never opened: closed all the same, so that the game's spinner and sound return.
    VirtualCurrencyEvents::FireOnOfferwallClosed(mModuleIdentifier);
}

bool VirtualCurrencyBackendSupersonic::OfferWallCreditReceived(int credits, int totalCredits, bool totalCreditsFlag)
{
    if (mAccount.debugLogs)
    {
        DebugHeader("offerWallCreditReceived");
        SystemLog("    Credits: %d", credits);
        SystemLog("    Total Credits: %d", totalCredits);
        SystemLog("    Total Credits Flag: %s", totalCreditsFlag ? "YES" : "NO");
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    if (!mAccount.useLocalCallbacks)
        return false;
    if (credits < 0)
    {
        SystemLog("VirtualCurrencyBackendSuperSonic(%s): refused a credit of %d", mModuleIdentifier.c_str(), credits);
        return false;
    }
    VirtualCurrencyEvents::FireOnCurrencyUpdate(mModuleIdentifier, credits);
    return true;
}

void VirtualCurrencyBackendSupersonic::OfferWallCreditFailed(int errorCode, const std::string& message)
{
    if (mAccount.debugLogs)
    {
        DebugHeader("offerWallCreditFailed");
        SystemLog("    Error Code %i", errorCode);
        SystemLog("    Error Message %s", message.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
}

void VirtualCurrencyBackendSupersonic::OfferWallClosed()
{
    DebugLines("offerWallClosed");
    VirtualCurrencyEvents::FireOnOfferwallClosed(mModuleIdentifier);
    if (!mAccount.useLocalCallbacks)
        SupersonicManager::sharedInstance().requestCurrencyUpdate();
}
