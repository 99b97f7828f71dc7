#include "Services/iOS/DialogManager/DialogBackendRateMe.h"
#include <algorithm>
#include <cstdlib>
#include "Platform/Host/HostDeviceEffects.h"
#include "Platform/Host/HostMainQueue.h"
#include "Platform/Host/HostWallClock.h"
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Host/UserDefaults.h"
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/DialogManager/DialogManager.h"

namespace
{
const char kHasRatedKey[] = "dialog.rateme.has.rated";
const char kNextTimeKey[] = "dialog.rateme.next.notification.time";
const char kTimeoutIndexKey[] = "dialog.rateme.timeout.index";
const char kTimeoutPrefix[] = "rateme.timeout.";
const long long kDefaultTimeouts[] = {900, 86400, 259200, 604800};

// The store keeps integers; the time, a double, is kept as text so no second is lost.
double ReadStoredTime()
{
    std::string text;
    if (!GetStandardUserDefaults().GetString(kNextTimeKey, &text))
        return 0.0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end != text.c_str() ? value : 0.0;
}
} // namespace

std::shared_ptr<DialogBackendRateMe> DialogBackendRateMe::Create(const std::string& moduleIdentifier,
                                                                 const BackendData* data)
{
    using FrameworkWrapper::GetStringProperty;
    auto backend = std::make_shared<DialogBackendRateMe>();
    backend->mModuleIdentifier = moduleIdentifier;
    backend->mEnableDebugLogs = FrameworkWrapper::GetBooleanProperty("rateme.debug.logs", data, false);
    const std::optional<std::string> title = GetStringProperty("rateme.title", data);
    const std::optional<std::string> message = GetStringProperty("rateme.message", data);
    const std::optional<std::string> rateNow = GetStringProperty("rateme.rate.button", data);
    const std::optional<std::string> later = GetStringProperty("rateme.later.button", data);
    std::optional<std::string> url = GetStringProperty("rateme.url", data);
    const std::optional<std::string> applicationIdentifier = GetStringProperty("rateme.application.identifier", data);
    backend->mDialogTitle = title.value_or(std::string());
    backend->mDialogMessage = message.value_or(std::string());
    backend->mRateNowButton = rateNow.value_or(std::string());
    backend->mRateLaterButton = later.value_or(std::string());

    if (data != nullptr)
        for (const auto& entry : *data)
            if (entry.first.rfind(kTimeoutPrefix, 0) == 0 && entry.first != "rateme.timeout.index")
                backend->mTimeouts.push_back(FrameworkWrapper::GetLongProperty(entry.first, data, 0));
    if (backend->mTimeouts.empty())
        backend->mTimeouts.assign(std::begin(kDefaultTimeouts), std::end(kDefaultTimeouts));
    std::sort(backend->mTimeouts.begin(), backend->mTimeouts.end());

    if (!url && applicationIdentifier)
        url = FrameworkWrapper::MakeRateMeURL(*applicationIdentifier);
    backend->mRateMeUrl = url.value_or(std::string());
    backend->LoadPreferencesData(data);

    if (title && message && rateNow && later && url)
        return backend;
    SystemLog("DialogBackendRateme(%s): init:", moduleIdentifier.c_str());
    SystemLog("    ERROR initializing the plugin");
    if (!title)
        SystemLog("    Missing dialog title, use %s to set a dialog title", "rateme.title");
    if (!message)
        SystemLog("    Missing dialog message, use %s to set a dialog message", "rateme.message");
    if (!rateNow)
        SystemLog("    Missing rate now button text, use %s to set it", "rateme.rate.button");
    if (!later)
        SystemLog("    Missing rate later button text, use %s to set it", "rateme.later.button");
    if (!url)
        SystemLog("    Missing application identifier, use %s to set an url", "rateme.application.identifier");
    return nullptr;
}

void DialogBackendRateMe::LoadPreferencesData(const BackendData* data)
{
    UserDefaults& defaults = GetStandardUserDefaults();
    int32_t rated = 0;
    defaults.GetInteger(kHasRatedKey, &rated);
    mHasRated = rated != 0;
    mTimeoutIndex = 0;
    defaults.GetInteger(kTimeoutIndexKey, &mTimeoutIndex);
    mNextNotificationTime = ReadStoredTime();
    if (!mHasRated && mTimeoutIndex == 0 && mNextNotificationTime == 0.0)
    {
        mHasRated = FrameworkWrapper::GetBooleanProperty("rateme.has.rated", data, false);
        mTimeoutIndex = FrameworkWrapper::GetIntegerProperty("rateme.timeout.index", data, -1);
        mNextNotificationTime =
            static_cast<double>(FrameworkWrapper::GetLongProperty("rateme.next.notification.time", data, 0));
        if (mHasRated || mTimeoutIndex != 0 || mNextNotificationTime != 0.0)
            SavePreferencesData();
    }
    if (mNextNotificationTime == 0.0 && mTimeoutIndex <= 0)
    {
        mTimeoutIndex = -1;
        UpdateNextNotificationTime();
        SavePreferencesData();
    }
}

void DialogBackendRateMe::UpdateNextNotificationTime()
{
    ++mTimeoutIndex;
    if (mTimeoutIndex >= static_cast<int32_t>(mTimeouts.size()))
        mTimeoutIndex = static_cast<int32_t>(mTimeouts.size()) - 1;
    if (mTimeoutIndex < 0)
        mTimeoutIndex = 0;
    mNextNotificationTime = GetHostWallClockNow() + static_cast<double>(mTimeouts[mTimeoutIndex]);
}

void DialogBackendRateMe::SavePreferencesData()
{
    UserDefaults& defaults = GetStandardUserDefaults();
    defaults.SetInteger(kHasRatedKey, mHasRated ? 1 : 0);
    char time[64];
    std::snprintf(time, sizeof(time), "%.17g", mNextNotificationTime);
    defaults.SetString(kNextTimeKey, time);
    defaults.SetInteger(kTimeoutIndexKey, mTimeoutIndex);
    std::string error;
    if (!defaults.Synchronize(&error))
        SystemLog("DialogBackendRateme(%s): the rate-me state could not be stored: %s", mModuleIdentifier.c_str(),
                  error.c_str());
}

void DialogBackendRateMe::Setup()
{
    mDialogMade = true;
    if (mEnableDebugLogs)
    {
        SystemLog("DialogBackendRateme(%s): init:", mModuleIdentifier.c_str());
        SystemLog("    Title: %s", mDialogTitle.c_str());
        SystemLog("    Message: %s", mDialogMessage.c_str());
        SystemLog("    Rate Later Button: %s", mRateLaterButton.c_str());
        SystemLog("    Rate Now Button: %s", mRateNowButton.c_str());
        SystemLog("    RateMe URL: %s", mRateMeUrl.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
}

void DialogBackendRateMe::Dispose()
{
    if (mEnableDebugLogs)
    {
        SystemLog("DialogBackendRateme(%s): dispose()", mModuleIdentifier.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
}

bool DialogBackendRateMe::RequestDialog(int32_t requestType)
{
    if (mEnableDebugLogs)
    {
        SystemLog("DialogBackendRateme(%s): requestDialog()", mModuleIdentifier.c_str());
        SystemLog("    Request Type: %d", requestType);
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    if (!CheckShowDialog(requestType))
        return false;
    std::weak_ptr<DialogBackendRateMe> self = weak_from_this();
    PostToHostMainQueue([self] {
        if (auto backend = self.lock())
            backend->Show();
    });
    return true;
}

void DialogBackendRateMe::Show()
{
    if (!mDialogMade)
        return;
    HostAlert alert;
    alert.title = mDialogTitle;
    alert.message = mDialogMessage;
    alert.buttons = {mRateLaterButton, mRateNowButton};
    std::weak_ptr<DialogBackendRateMe> self = weak_from_this();
    alert.onButton = [self](int index) {
        if (auto backend = self.lock())
            backend->AlertButtonClicked(index);
    };
    ShowHostAlert(std::move(alert));
}

bool DialogBackendRateMe::CheckShowDialog(int32_t requestType)
{
    if (mEnableDebugLogs)
    {
        SystemLog("DialogBackend-RateMe(%s): checkShowDialog", mModuleIdentifier.c_str());
        SystemLog("    Request Type: %d", requestType);
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    switch (requestType)
    {
    case 0:
        return !mHasRated && GetHostWallClockNow() >= mNextNotificationTime;
    case 1:
        return !mHasRated;
    default:
        return true;
    }
}

void DialogBackendRateMe::SendDialogButtonPressed(int32_t buttonNumber)
{
    if (mEnableDebugLogs)
    {
        SystemLog("DialogBackend-RateMe(%s): sendDialogButtonPressed", mModuleIdentifier.c_str());
        SystemLog("    Button: %d", buttonNumber);
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    if (buttonNumber == 1)
        OnCancelButtonClicked();
    else if (buttonNumber == 0)
        OnRateMeButtonClicked();
}

void DialogBackendRateMe::AlertButtonClicked(int32_t buttonIndex)
{
    if (mEnableDebugLogs)
    {
        SystemLog("DialogBackendRateme(%s): alertView:clickedButtonAtIndex", mModuleIdentifier.c_str());
        SystemLog("    Button Index: %d", buttonIndex);
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    if (buttonIndex == 0)
        OnCancelButtonClicked();
    else if (buttonIndex == 1)
        OnRateMeButtonClicked();
}

void DialogBackendRateMe::OnCancelButtonClicked()
{
    UpdateNextNotificationTime();
    SavePreferencesData();
    FireOnDialogButtonPressed(mModuleIdentifier, 1);
}

void DialogBackendRateMe::OnRateMeButtonClicked()
{
    mHasRated = true;
    SavePreferencesData();
    FireOnDialogButtonPressed(mModuleIdentifier, 0);
    FrameworkWrapper::OpenURL(mRateMeUrl);
}
