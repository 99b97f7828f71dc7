#include "Services/iOS/InterstitialManager/InterstitialBackendSupersonic.h"
#include <optional>
#include "Platform/Host/SystemLog.h"
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/InterstitialManager/InterstitialManager.h"
#include "Services/iOS/RewardsServer/RewardsServerSettings.h"
#include "Services/iOS/RewardsServer/SupersonicManager.h"

namespace
{
const SupersonicSetupMessages kSetupMessages = {"InterstitialBackendSuperSonic(%s): init:",
    "    Missing application identifier, use %s to set a valid identifier",
    "    Missing application name, use %s to set a valid name",
    "    Failed to get a valid user identifier"};
} // namespace

const char* const InterstitialBackendSupersonic::kTestUserIdentifier = "pitchvane-test-user";

std::shared_ptr<InterstitialBackendSupersonic> InterstitialBackendSupersonic::Create(
    const std::string& moduleIdentifier, const BackendData* data)
{
    auto backend = std::make_shared<InterstitialBackendSupersonic>();
    backend->mModuleIdentifier = moduleIdentifier;
    backend->mAccount = ReadSupersonicAccountSettings(data);
    if (!AcceptSupersonicAccount(backend->mAccount, data, moduleIdentifier, kSetupMessages))
        return nullptr;
    return backend;
}

InterstitialBackendSupersonic::~InterstitialBackendSupersonic()
{
    if (mRegistered)
        SupersonicManager::sharedInstance().unregisterCurrencyUpdateListener(this);
    RewardedVideoAgent& agent = RewardedVideoAgent::SharedInstance();
    if (agent.GetRewardedVideoDelegate() == this)
        agent.SetRewardedVideoDelegate(nullptr);
}

void InterstitialBackendSupersonic::DebugHeader(const char* operation) const
{
    SystemLog("InterstitialBackendSuperSonic(%s): %s:", mModuleIdentifier.c_str(), operation);
}

void InterstitialBackendSupersonic::ThreadLine() const
{
    SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
}

void InterstitialBackendSupersonic::Setup()
{
    mHasOffersReady = false;
    mHasInterstitalRequested = false;
    mInterstitialInitComplete = false;
    mInterstitialInitSuccess = false;
    SupersonicManager& poller = SupersonicManager::sharedInstance();
    if (!mAccount.useLocalCallbacks && !mRegistered)
    {
        poller.registerCurrencyUpdateListener(this);
        mRegistered = true;
    }
    if (mAccount.debugLogs)
        poller.enableDebugLogs();
    initAdAgent();
    // The key and the user identifier name accounts: only whether they are set is logged.
    if (mAccount.debugLogs)
    {
        DebugHeader("init");
        SystemLog("    Application Identifier: (%s)", mAccount.applicationIdentifier.empty() ? "empty" : "set");
        SystemLog("    Application Name: %s", mAccount.applicationName.c_str());
        SystemLog("    User Identifier: (%s)", mAccount.userIdentifier.empty() ? "empty" : "set");
        SystemLog("    Use local callbacks: %s", mAccount.useLocalCallbacks ? "Yes" : "No");
        SystemLog("    Testmode: %s", mAccount.testMode ? "YES" : "NO");
        ThreadLine();
    }
}

void InterstitialBackendSupersonic::initAdAgent()
{
    mAdsAgent = &RewardedVideoAgent::SharedInstance();
    mAdsAgent->SetRewardedVideoDelegate(this);
    mAdsAgent->InitRewardedVideo(mAccount.applicationIdentifier, GetUserIdentifier());
}

void InterstitialBackendSupersonic::Dispose()
{
    if (mAccount.debugLogs)
    {
        DebugHeader("dispose");
        ThreadLine();
    }
    if (mRegistered)
        SupersonicManager::sharedInstance().unregisterCurrencyUpdateListener(this);
    mRegistered = false;
}

void InterstitialBackendSupersonic::RequestInterstitial()
{
    if (mAccount.debugLogs)
    {
        DebugHeader("requestInterstitial");
        ThreadLine();
    }
    if (mAdsAgent == nullptr)
    {
        InterstitialEvents::FireOnFailedToReceiveInterstitial(mModuleIdentifier, InterstitialEvents::kErrorNoFill);
        return;
    }
    mHasInterstitalRequested = true;
    if (!mInterstitialInitComplete)
        return;
    if (!mInterstitialInitSuccess)
    {
        mInterstitialInitComplete = false;
        initAdAgent();
        return;
    }
    if (mHasOffersReady)
        InterstitialEvents::FireOnRewardedInterstitialReceived(mModuleIdentifier, 0);
    else
        InterstitialEvents::FireOnFailedToReceiveInterstitial(mModuleIdentifier, InterstitialEvents::kErrorNoFill);
}

bool InterstitialBackendSupersonic::IsInterstitialReady()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    const bool ready = mHasOffersReady.load() && mHasInterstitalRequested.load();
    if (mAccount.debugLogs)
    {
        DebugHeader("isInterstitialReady");
        SystemLog("    Has Interstitial: %s", ready ? "YES" : "NO");
        ThreadLine();
    }
    return ready;
}

void InterstitialBackendSupersonic::ShowInterstitial()
{
    if (mAccount.debugLogs)
    {
        DebugHeader("showInterstitial");
        ThreadLine();
    }
    const bool canShow = mAdsAgent != nullptr && mHasInterstitalRequested && mInterstitialInitComplete &&
                         mInterstitialInitSuccess;
    mHasInterstitalRequested = false;
    if (canShow)
        mAdsAgent->ShowRewardedVideo();
    else
        InterstitialEvents::FireOnInterstitialDismissed(mModuleIdentifier);
}

std::string InterstitialBackendSupersonic::GetUserIdentifier()
{
    if (mAccount.debugLogs && !FrameworkWrapper::IsRunningOnMainThread())
    {
        SystemLog("InterstitialBackendSuperSonic(%s): getUserIdentifier()", mModuleIdentifier.c_str());
        SystemLog("    WARNING: Method should be called on the main UI thread");
    }
    return mAccount.testMode ? std::string(kTestUserIdentifier) : mAccount.userIdentifier;
}

std::string InterstitialBackendSupersonic::GetApplicationName()
{
    if (mAccount.debugLogs && !FrameworkWrapper::IsRunningOnMainThread())
    {
        SystemLog("InterstitialBackendSuperSonic(%s): getApplicationName()", mModuleIdentifier.c_str());
        SystemLog("    WARNING: Method should be called on the main UI thread");
    }
    return mAccount.applicationName;
}

void InterstitialBackendSupersonic::RewardedVideoInitSuccess()
{
    if (mAccount.debugLogs)
        DebugHeader("videoInitSucceeded");
    mInterstitialInitComplete = true;
    mInterstitialInitSuccess = true;
}

void InterstitialBackendSupersonic::RewardedVideoInitFailed(int errorCode, const std::string& message)
{
    if (mAccount.debugLogs)
    {
        DebugHeader("videoInitFailed");
        SystemLog("    Error Code %i", errorCode);
        SystemLog("    Error Message %s", message.c_str());
        ThreadLine();
    }
    mHasOffersReady = false;
    mInterstitialInitComplete = true;
    mInterstitialInitSuccess = false;
    if (mHasInterstitalRequested)
    {
        InterstitialEvents::FireOnFailedToReceiveInterstitial(mModuleIdentifier, InterstitialEvents::kErrorNoFill);
        mHasInterstitalRequested = false;
    }
}

void InterstitialBackendSupersonic::RewardedVideoOpened()
{
    if (mAccount.debugLogs)
        DebugHeader("videoOpened");
    InterstitialEvents::FireOnPresentInterstitial(mModuleIdentifier);
}

void InterstitialBackendSupersonic::RewardedVideoClosed()
{
    if (mAccount.debugLogs)
        DebugHeader("videoClosed");
    InterstitialEvents::FireOnInterstitialDismissed(mModuleIdentifier);
    if (!mAccount.useLocalCallbacks)
        SupersonicManager::sharedInstance().requestCurrencyUpdate();
}

void InterstitialBackendSupersonic::RewardedVideoAvailabilityChanged(bool available)
{
    if (mAccount.debugLogs)
    {
        DebugHeader("availabilityChanged");
        SystemLog("    Has Ads available: %s", available ? "YES" : "NO");
        ThreadLine();
    }
    mHasOffersReady = available;
    if (mHasInterstitalRequested)
        RequestInterstitial();
}

void InterstitialBackendSupersonic::RewardedVideoStarted()
{
    if (mAccount.debugLogs)
        DebugHeader("videoStarted");
}

void InterstitialBackendSupersonic::RewardedVideoEnded()
{
    if (mAccount.debugLogs)
        DebugHeader("videoEnded");
}

void InterstitialBackendSupersonic::RewardedVideoRewarded(int amount)
{
    if (mAccount.debugLogs)
    {
        SystemLog("    Credits: %i", amount);
        ThreadLine();
    }
    if (!mAccount.useLocalCallbacks)
        SupersonicManager::sharedInstance().requestCurrencyUpdate();
    else if (amount > 0)
        InterstitialEvents::FireOnRewardedInterstitialFinished(mModuleIdentifier, amount);
}

void InterstitialBackendSupersonic::RewardedVideoFailed(int errorCode, const std::string& message)
{
    if (mAccount.debugLogs)
    {
        DebugHeader("videoFailed");
        SystemLog("    Error Code %i", errorCode);
        SystemLog("    Error Message %s", message.c_str());
        ThreadLine();
    }
    InterstitialEvents::FireOnInterstitialDismissed(mModuleIdentifier);
}
