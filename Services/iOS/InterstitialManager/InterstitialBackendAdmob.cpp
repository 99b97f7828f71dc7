#include "Services/iOS/InterstitialManager/InterstitialBackendAdmob.h"
#include <optional>
#include "Platform/Host/SystemLog.h"
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/InterstitialManager/InterstitialManager.h"

namespace
{
const char kIdentifierKey[] = "admob.application.identifier";
} // namespace

const char* const InterstitialBackendAdmob::kSimulatorTestDevice = "Simulator";

std::shared_ptr<InterstitialBackendAdmob> InterstitialBackendAdmob::Create(const std::string& moduleIdentifier,
                                                                           const BackendData* data)
{
    auto backend = std::make_shared<InterstitialBackendAdmob>();
    backend->mModuleIdentifier = moduleIdentifier;
    backend->mEnableDebugLogs = FrameworkWrapper::GetBooleanProperty("admob.debug.logs", data, false);
    const std::optional<std::string> identifier = FrameworkWrapper::GetStringProperty(kIdentifierKey, data);
    backend->mUseDfp = FrameworkWrapper::GetBooleanProperty("admob.use.dfp", data, false);
    const std::string devices =
        FrameworkWrapper::GetStringProperty("admob.test.devices", data, std::string()).value_or(std::string());
    backend->mTestDevices.push_back(kSimulatorTestDevice);
    for (size_t start = 0;;)
    {
        const size_t end = devices.find(';', start);
        backend->mTestDevices.push_back(devices.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (!identifier)
    {
        SystemLog("InterstitialBackendAdmob(%s): init:", moduleIdentifier.c_str());
        SystemLog("    ERROR initializing the plugin");
        SystemLog("    Missing ad identifier, use %s to set a valid identifier", kIdentifierKey);
        return nullptr;
    }
    backend->mAdIdentifier = *identifier;
    return backend;
}

InterstitialBackendAdmob::~InterstitialBackendAdmob()
{
    DetachInterstitial();
}

void InterstitialBackendAdmob::DebugLine(const char* operation) const
{
    SystemLog("InterstitialBackendAdmob(%s): %s:", mModuleIdentifier.c_str(), operation);
}

void InterstitialBackendAdmob::DetachInterstitial()
{
    if (mInterstitial != nullptr && mInterstitial->GetDelegate() == this)
        mInterstitial->SetDelegate(nullptr);
}

void InterstitialBackendAdmob::Setup()
{
    // The ad unit names the account: only whether it is set is logged.
    if (!mEnableDebugLogs)
        return;
    DebugLine("init");
    SystemLog("    Ad identifier: (%s)", mAdIdentifier.empty() ? "empty" : "set");
    SystemLog("    Use DFP: %s", mUseDfp ? "YES" : "NO");
    SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
}

void InterstitialBackendAdmob::Dispose()
{
    if (mEnableDebugLogs)
    {
        DebugLine("dispose");
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    DetachInterstitial();
    mInterstitial.reset();
    mTestDevices.clear();
}

void InterstitialBackendAdmob::RequestInterstitial()
{
    if (mEnableDebugLogs)
    {
        DebugLine("requestInterstitial");
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    DetachInterstitial();
    mInterstitial = InterstitialAd::Create(mUseDfp);
    mInterstitial->SetAdUnit(mAdIdentifier);
    mInterstitial->SetDelegate(this);
    InterstitialAdRequest request;
    request.testDevices = mTestDevices;
    mInterstitial->LoadRequest(request);
}

bool InterstitialBackendAdmob::IsInterstitialReady()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    const bool ready = mHasInterstitialReady.load();
    if (mEnableDebugLogs)
    {
        DebugLine("isInterstitialReady");
        SystemLog("    Has Interstitial: %s", ready ? "YES" : "NO");
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    return ready;
}

void InterstitialBackendAdmob::ShowInterstitial()
{
    if (mEnableDebugLogs)
    {
        DebugLine("showInterstitial");
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    if (mHasInterstitialReady && mInterstitial != nullptr && mInterstitial->IsReady())
    {
        mHasInterstitialReady = false;
        mInterstitial->Present();
        return;
    }
    InterstitialEvents::FireOnInterstitialDismissed(mModuleIdentifier);
}

void InterstitialBackendAdmob::OnAdDelivered(InterstitialAd&)
{
    if (mEnableDebugLogs)
        DebugLine("adDelivered");
    mHasInterstitialReady = true;
    InterstitialEvents::FireOnInterstitialReceived(mModuleIdentifier);
}

void InterstitialBackendAdmob::OnAdFailedToDeliver(InterstitialAd&, int errorCode,
                                                              const std::string& description)
{
    if (mEnableDebugLogs)
    {
        DebugLine("adFailedToDeliver");
        SystemLog("    Error Code: %d", errorCode);
        SystemLog("    Error Message: %s", description.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    mHasInterstitialReady = false;
    InterstitialEvents::FireOnFailedToReceiveInterstitial(mModuleIdentifier, mapErrorCode(errorCode));
}

void InterstitialBackendAdmob::OnAdWillPresent(InterstitialAd&)
{
    if (mEnableDebugLogs)
        DebugLine("adWillPresent");
    InterstitialEvents::FireOnPresentInterstitial(mModuleIdentifier);
}

void InterstitialBackendAdmob::OnAdWillDismiss(InterstitialAd&)
{
    if (mEnableDebugLogs)
        DebugLine("adWillDismiss");
}

void InterstitialBackendAdmob::OnAdDidDismiss(InterstitialAd&)
{
    if (mEnableDebugLogs)
        DebugLine("adDidDismiss");
    InterstitialEvents::FireOnInterstitialDismissed(mModuleIdentifier);
}

void InterstitialBackendAdmob::OnAdWillLeaveApplication(InterstitialAd&)
{
    if (mEnableDebugLogs)
        DebugLine("adWillLeaveApplication");
    InterstitialEvents::FireOnLeaveApplication(mModuleIdentifier);
}

int32_t InterstitialBackendAdmob::mapErrorCode(int32_t errorCode)
{
    using namespace InterstitialEvents;
    switch (errorCode)
    {
    case 0:
        return kErrorInvalidRequest;
    case 1:
    case 9:
        return kErrorNoFill;
    case 2:
        return kErrorNetwork;
    default:
        return kErrorUnknown;
    }
}
