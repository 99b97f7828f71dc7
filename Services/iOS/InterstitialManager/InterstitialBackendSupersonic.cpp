#include "Services/iOS/InterstitialManager/InterstitialBackendSupersonic.h"
#include <optional>
#include "Platform/Host/SystemLog.h"
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/InterstitialManager/InterstitialManager.h"
#include "Services/iOS/RewardsServer/RewardsServerSettings.h"
#include "Services/iOS/RewardsServer/SupersonicManager.h"

const char* const InterstitialBackendSupersonic::kTestUserIdentifier = "pitchvane-test-user";

std::shared_ptr<InterstitialBackendSupersonic> InterstitialBackendSupersonic::Create(
    const std::string& moduleIdentifier, const BackendData* data)
{
    auto backend = std::make_shared<InterstitialBackendSupersonic>();
    backend->mModuleIdentifier = moduleIdentifier;
    const SupersonicAccountSettings settings = ReadSupersonicAccountSettings(data);
    backend->mEnableDebugLogs = settings.debugLogs;
    backend->mEnableTestMode = settings.testMode;
    backend->mUseLocalCallbacks = settings.useLocalCallbacks;
    backend->mUserIdentifier = settings.userIdentifier;
    backend->mApplicationIdentifier = settings.applicationIdentifier.value_or(std::string());
    backend->mApplicationName = settings.applicationName.value_or(std::string());
    if (settings.Complete())
    {
        if (!backend->mUseLocalCallbacks)
            ConfigureRewardsServer(data);
        return backend;
    }
    SystemLog("InterstitialBackendSuperSonic(%s): init:", moduleIdentifier.c_str());
    SystemLog("    ERROR initializing the plugin");
    if (!settings.applicationIdentifier)
        SystemLog("    Missing application identifier, use %s to set a valid identifier", kSupersonicApplicationKey);
    if (!settings.HasName())
        SystemLog("    Missing application name, use %s to set a valid name", kSupersonicNameKey);
    if (backend->mUserIdentifier.empty())
        SystemLog("    Failed to get a valid user identifier");
    return nullptr;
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
    if (!mUseLocalCallbacks && !mRegistered)
    {
        poller.registerCurrencyUpdateListener(this);
        mRegistered = true;
    }
    if (mEnableDebugLogs)
        poller.enableDebugLogs();
    initAdAgent();
    // The key and the user identifier name accounts: only whether they are set is logged.
    if (mEnableDebugLogs)
    {
        DebugHeader("init");
        SystemLog("    Application Identifier: (%s)", mApplicationIdentifier.empty() ? "empty" : "set");
        SystemLog("    Application Name: %s", mApplicationName.c_str());
        SystemLog("    User Identifier: (%s)", mUserIdentifier.empty() ? "empty" : "set");
        SystemLog("    Use local callbacks: %s", mUseLocalCallbacks ? "Yes" : "No");
        SystemLog("    Testmode: %s", mEnableTestMode ? "YES" : "NO");
        ThreadLine();
    }
}

void InterstitialBackendSupersonic::initAdAgent()
{
    mAdsAgent = &RewardedVideoAgent::SharedInstance();
    mAdsAgent->SetRewardedVideoDelegate(this);
    mAdsAgent->InitRewardedVideo(mApplicationIdentifier, GetUserIdentifier());
}

void InterstitialBackendSupersonic::Dispose()
{
    if (mEnableDebugLogs)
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
    if (mEnableDebugLogs)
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
    if (mEnableDebugLogs)
    {
        DebugHeader("isInterstitialReady");
        SystemLog("    Has Interstitial: %s", ready ? "YES" : "NO");
        ThreadLine();
    }
    return ready;
}

void InterstitialBackendSupersonic::ShowInterstitial()
{
    if (mEnableDebugLogs)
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
    if (mEnableDebugLogs && !FrameworkWrapper::IsRunningOnMainThread())
    {
        SystemLog("InterstitialBackendSuperSonic(%s): getUserIdentifier()", mModuleIdentifier.c_str());
        SystemLog("    WARNING: Method should be called on the main UI thread");
    }
    return mEnableTestMode ? std::string(kTestUserIdentifier) : mUserIdentifier;
}

std::string InterstitialBackendSupersonic::GetApplicationName()
{
    if (mEnableDebugLogs && !FrameworkWrapper::IsRunningOnMainThread())
    {
        SystemLog("InterstitialBackendSuperSonic(%s): getApplicationName()", mModuleIdentifier.c_str());
        SystemLog("    WARNING: Method should be called on the main UI thread");
    }
    return mApplicationName;
}

void InterstitialBackendSupersonic::RewardedVideoInitSuccess()
{
    if (mEnableDebugLogs)
        DebugHeader("videoInitSucceeded");
    mInterstitialInitComplete = true;
    mInterstitialInitSuccess = true;
}

void InterstitialBackendSupersonic::RewardedVideoInitFailed(int errorCode, const std::string& message)
{
    if (mEnableDebugLogs)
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
    if (mEnableDebugLogs)
        DebugHeader("videoOpened");
    InterstitialEvents::FireOnPresentInterstitial(mModuleIdentifier);
}

void InterstitialBackendSupersonic::RewardedVideoClosed()
{
    if (mEnableDebugLogs)
        DebugHeader("videoClosed");
    InterstitialEvents::FireOnInterstitialDismissed(mModuleIdentifier);
    if (!mUseLocalCallbacks)
        SupersonicManager::sharedInstance().requestCurrencyUpdate();
}

void InterstitialBackendSupersonic::RewardedVideoAvailabilityChanged(bool available)
{
    if (mEnableDebugLogs)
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
    if (mEnableDebugLogs)
        DebugHeader("videoStarted");
}

void InterstitialBackendSupersonic::RewardedVideoEnded()
{
    if (mEnableDebugLogs)
        DebugHeader("videoEnded");
}

void InterstitialBackendSupersonic::RewardedVideoRewarded(int amount)
{
    if (mEnableDebugLogs)
    {
        SystemLog("    Credits: %i", amount);
        ThreadLine();
    }
    if (!mUseLocalCallbacks)
        SupersonicManager::sharedInstance().requestCurrencyUpdate();
    else if (amount > 0)
        InterstitialEvents::FireOnRewardedInterstitialFinished(mModuleIdentifier, amount);
}

void InterstitialBackendSupersonic::RewardedVideoFailed(int errorCode, const std::string& message)
{
    if (mEnableDebugLogs)
    {
        DebugHeader("videoFailed");
        SystemLog("    Error Code %i", errorCode);
        SystemLog("    Error Message %s", message.c_str());
        ThreadLine();
    }
    InterstitialEvents::FireOnInterstitialDismissed(mModuleIdentifier);
}
