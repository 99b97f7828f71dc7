#include "Services/iOS/InterstitialManager/InterstitialBackendAdColony.h"
#include <map>
#include <optional>
#include <vector>
#include "Platform/Host/SystemLog.h"
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/InterstitialManager/InterstitialManager.h"

namespace
{
const char kApplicationKey[] = "adcolony.application.identifier";
const char kZoneKey[] = "adcolony.zone.identifier";

// Zone to availability: every valid zone enters with 0, the network's reports overwrite it
// with 1 or 0. Written on the main thread only.
struct SharedState
{
    std::optional<std::map<std::string, int>> zones;
    bool configured = false;
};
SharedState& Shared()
{
    static SharedState state;
    return state;
}
} // namespace

std::shared_ptr<InterstitialBackendAdColony> InterstitialBackendAdColony::Create(const std::string& moduleIdentifier,
                                                                                 const BackendData* data)
{
    auto backend = std::make_shared<InterstitialBackendAdColony>();
    backend->moduleIdentifier_ = moduleIdentifier;
    backend->enableLogs_ = FrameworkWrapper::GetBooleanProperty("adcolony.debug.logs", data, false);
    const std::optional<std::string> application = FrameworkWrapper::GetStringProperty(kApplicationKey, data);
    const std::optional<std::string> zone = FrameworkWrapper::GetStringProperty(kZoneKey, data);
    backend->applicationIdentifier_ = application.value_or(std::string());
    backend->zoneid_ = zone.value_or(std::string());
    backend->showConfirmDialog = FrameworkWrapper::GetBooleanProperty("adcolony.reward.show.confirm.dialog", data, false);
    backend->showResultDialog = FrameworkWrapper::GetBooleanProperty("adcolony.reward.show.results.dialog", data, false);
    if (!Shared().zones)
        Shared().zones.emplace();
    backend->hasValidData = !backend->applicationIdentifier_.empty() && !backend->zoneid_.empty();
    if (backend->hasValidData)
        (*Shared().zones)[backend->zoneid_] = 0;
    // The identifiers name the account: only whether they are set is logged.
    if (backend->enableLogs_)
    {
        SystemLog("InterstitialBackendAdColony: init(%s)", moduleIdentifier.c_str());
        SystemLog("    ApplicationID:   (%s)", backend->applicationIdentifier_.empty() ? "missing" : "set");
        SystemLog("    ZoneID:          (%s)", backend->zoneid_.empty() ? "missing" : "set");
        SystemLog("    hasValidData:    %i", backend->hasValidData ? 1 : 0);
        SystemLog("    Thread:          %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    if (backend->hasValidData)
        return backend;
    SystemLog("InterstitialBackendAdColony(%s): init:", moduleIdentifier.c_str());
    SystemLog("    ERROR initializing the plugin");
    if (backend->applicationIdentifier_.empty())
        SystemLog("    Missing application identifier, use %s to set a valid identifier", kApplicationKey);
    if (backend->zoneid_.empty())
        SystemLog("    Missing zone identifier, use %s to set a valid identifier", kZoneKey);
    return nullptr;
}

void InterstitialBackendAdColony::DebugHeader(const char* operation) const
{
    if (!enableLogs_)
        return;
    SystemLog("InterstitialBackendAdColony: %s(%s)", operation, moduleIdentifier_.c_str());
    SystemLog("    Thread:          %s", FrameworkWrapper::GetThreadInfo().c_str());
}

void InterstitialBackendAdColony::Setup()
{
    SharedState& shared = Shared();
    if (!shared.configured)
    {
        std::vector<std::string> zones;
        for (const auto& zone : *shared.zones)
            zones.push_back(zone.first);
        VideoAdsLibrary::SharedInstance().Configure(applicationIdentifier_, zones, this, enableLogs_);
        SystemLog("AdColony configured by: %s", moduleIdentifier_.c_str());
        shared.configured = true;
    }
    SystemLog("postInit AdColony %s: zoneIds: %i", moduleIdentifier_.c_str(), static_cast<int>(shared.zones->size()));
}

void InterstitialBackendAdColony::Dispose()
{
    if (enableLogs_)
    {
        SystemLog("InterstitialBackendAdColony: dispose()");
        SystemLog("    Thread:          %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
}

bool InterstitialBackendAdColony::IsInterstitialReady()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    DebugHeader("isInterstitialReady");
    VideoAdsLibrary& library = VideoAdsLibrary::SharedInstance();
    const int reward = library.GetZoneReward(zoneid_);
    if (!hasValidData || !requestedAd.load() || !Shared().zones || Shared().zones->count(zoneid_) == 0)
        return false;
    if (reward >= 1 && library.GetZoneViewsLeftToday(zoneid_) <= 0)
        return false;
    return true;
}

void InterstitialBackendAdColony::RequestInterstitial()
{
    DebugHeader("requestInterstitial");
    requestedAd = true;
    VideoAdsLibrary& library = VideoAdsLibrary::SharedInstance();
    if (IsInterstitialReady())
    {
        const int reward = library.GetZoneReward(zoneid_);
        if (reward <= 0)
            InterstitialEvents::FireOnInterstitialReceived(moduleIdentifier_);
        else
            InterstitialEvents::FireOnRewardedInterstitialReceived(moduleIdentifier_, reward);
        return;
    }
    InterstitialEvents::FireOnFailedToReceiveInterstitial(
        moduleIdentifier_, library.GetZoneViewsLeftToday(zoneid_) == 0
                               ? InterstitialEvents::kErrorNoFill
                               : InterstitialEvents::kErrorUnknown);
}

void InterstitialBackendAdColony::ShowInterstitial()
{
    if (requestedAd)
    {
        DebugHeader("showInterstitial");
        if (hasValidData && Shared().zones && Shared().zones->count(zoneid_) != 0)
        {
            VideoAdsLibrary::SharedInstance().PlayZone(zoneid_, this, showConfirmDialog, showResultDialog);
            return;
        }
    }
    else if (enableLogs_)
    {
        SystemLog("InterstitialBackendAdColony: showInterstitial(%s)", moduleIdentifier_.c_str());
        SystemLog("    You have to call requestInterstitial() before showInterstitial()!");
    }
    InterstitialEvents::FireOnInterstitialDismissed(moduleIdentifier_);
}

void InterstitialBackendAdColony::OnAdAvailabilityChange(bool available, const std::string& zone)
{
    if (Shared().zones)
        (*Shared().zones)[zone] = available ? 1 : 0;
    if (enableLogs_)
    {
        SystemLog("InterstitialBackendAdColony: onAdAvailabilityChange(%s)", moduleIdentifier_.c_str());
        SystemLog("    isAvailable(%s)", available ? "1" : "0");
        SystemLog("    showRewarded(%i)",
                  VideoAdsLibrary::SharedInstance().IsZoneRewardAvailable(zone) ? 1 : 0);
    }
}

void InterstitialBackendAdColony::OnCurrencyReward(bool success, const std::string& currencyName, int amount,
                                                   const std::string&)
{
    if (enableLogs_)
    {
        SystemLog("InterstitialBackendAdColony: onCurrencyReward(%s)", moduleIdentifier_.c_str());
        SystemLog("    success(%i)", success ? 1 : 0);
        SystemLog("    currencyName(%s)", currencyName.c_str());
        SystemLog("    currentcyAmount(%i)", amount);
    }
    if (success)
        InterstitialEvents::FireOnRewardedInterstitialFinished(moduleIdentifier_, amount);
    else
        InterstitialEvents::FireOnInterstitialDismissed(moduleIdentifier_);
}

void InterstitialBackendAdColony::OnAdStarted(const std::string&)
{
    if (enableLogs_)
        SystemLog("InterstitialBackendAdColony: onAdStarted(%s)", moduleIdentifier_.c_str());
    InterstitialEvents::FireOnPresentInterstitial(moduleIdentifier_);
}

void InterstitialBackendAdColony::OnAdAttemptFinished(bool shown, const std::string&)
{
    if (enableLogs_)
        SystemLog("InterstitialBackendAdColony: onAdAttemptFinished(%s) shown(%i)", moduleIdentifier_.c_str(),
                  shown ? 1 : 0);
    requestedAd = false;
    InterstitialEvents::FireOnInterstitialDismissed(moduleIdentifier_);
}

void InterstitialBackendAdColony::ResetSharedState()
{
    Shared() = SharedState();
}
