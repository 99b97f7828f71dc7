#include "Services/iOS/AnalyticsManager/AnalyticsBackendGoogle.h"
#include <cmath>
#include "Platform/Host/HostWallClock.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Vendors/Analytics/AnalyticsTracker.h"
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/Core/FrameworkWrapper.h"

namespace
{
const char kIdentifierKey[] = "google.application.identifier";

// Whole seconds since 1970, the fraction dropped.
long long NowSeconds()
{
    return static_cast<long long>(std::floor(GetHostWallClockNow()));
}
} // namespace

std::shared_ptr<AnalyticsBackendGoogle> AnalyticsBackendGoogle::Create(const std::string& moduleIdentifier,
                                                                       const BackendData* data)
{
    auto backend = std::make_shared<AnalyticsBackendGoogle>();
    backend->mModuleIdentifier = moduleIdentifier;
    backend->mEnableDebugLogs = FrameworkWrapper::GetBooleanProperty("google.debug.logs", data, false);
    const std::optional<std::string> identifier = FrameworkWrapper::GetStringProperty(kIdentifierKey, data);
    if (!identifier)
    {
        SystemLog("AnalyticsBackendGoogle(%s): init:", moduleIdentifier.c_str());
        SystemLog("    ERROR initializing the plugin");
        SystemLog("    Missing application identifier, use %s to set a valid identifier", kIdentifierKey);
        return nullptr;
    }
    backend->mApplicationIdentifier = *identifier;
    return backend;
}

void AnalyticsBackendGoogle::Setup()
{
    if (mEnableDebugLogs)
        AnalyticsLibrary::SharedInstance().SetLogLevel(4);
    mTracker = &AnalyticsLibrary::SharedInstance().TrackerWithTrackingId(mApplicationIdentifier);
    // The identifier names the account: it stays out of the log.
    if (mEnableDebugLogs)
    {
        SystemLog("AnalyticsBackendGoogle(%s): init:", mModuleIdentifier.c_str());
        SystemLog("    Application Identifier: (set, %zu characters)", mApplicationIdentifier.size());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
}

void AnalyticsBackendGoogle::Dispose()
{
    if (mEnableDebugLogs)
    {
        SystemLog("AnalyticsBackendGoogle(%s): dispose()", mModuleIdentifier.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    mApplicationIdentifier.clear();
    mTimedEventDictionary.clear();
    mTimedEventParametersDictionary.clear();
    mTracker = nullptr;
    mModuleIdentifier.clear();
}

void AnalyticsBackendGoogle::LogEvent(const std::string& eventName)
{
    SendEvent(eventName, eventName, nullptr, 0);
}

void AnalyticsBackendGoogle::LogEvent(const std::string& eventName, int32_t eventValue)
{
    SendEvent(eventName, eventName, nullptr, eventValue);
}

void AnalyticsBackendGoogle::LogEventWithParameters(const std::string& category, const std::string& action,
                                                    const std::string& label)
{
    SendEvent(category, action, &label, 0);
}

void AnalyticsBackendGoogle::LogEventWithParameters(const std::string& category, const std::string& action,
                                                    const std::string& label, int32_t value)
{
    SendEvent(category, action, &label, value);
}

void AnalyticsBackendGoogle::SendEvent(const std::string& category, const std::string& action,
                                       const std::string* label, int32_t value)
{
    if (mEnableDebugLogs)
    {
        SystemLog("AnalyticsBackendGoogle(%s): logEventWithParameters()", mModuleIdentifier.c_str());
        SystemLog("    Category: %s", category.c_str());
        SystemLog("    Action: %s", action.c_str());
        SystemLog("    Label: %s", label != nullptr ? label->c_str() : "(null)");
        SystemLog("    Value: %d", value);
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    if (mTracker != nullptr)
        mTracker->Send(MakeAnalyticsEventHit(category, action, label, value));
}

void AnalyticsBackendGoogle::LogTimedEvent(const std::string& eventName)
{
    if (mEnableDebugLogs)
    {
        SystemLog("AnalyticsBackendGoogle(%s): logTimedEvent()", mModuleIdentifier.c_str());
        SystemLog("    Event Name: %s", eventName.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    mTimedEventDictionary[eventName] = NowSeconds();
}

void AnalyticsBackendGoogle::LogTimedEventWithParameters(const std::string& category, const std::string& action,
                                                         const std::string& label)
{
    if (mEnableDebugLogs)
    {
        SystemLog("AnalyticsBackendGoogle(%s): logTimedEventWithParameters()", mModuleIdentifier.c_str());
        SystemLog("    Category: %s", category.c_str());
        SystemLog("    Action: %s", action.c_str());
        SystemLog("    Label: %s", label.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    mTimedEventDictionary[category] = NowSeconds();
    mTimedEventParametersDictionary[category] = EventData{action, label};
}

void AnalyticsBackendGoogle::EndTimedEvent(const std::string& eventName)
{
    if (mEnableDebugLogs)
    {
        SystemLog("AnalyticsBackendGoogle(%s): endTimedEvent()", mModuleIdentifier.c_str());
        SystemLog("    Event Name: %s", eventName.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    const long long now = NowSeconds();
    auto start = mTimedEventDictionary.find(eventName);
    auto parameters = mTimedEventParametersDictionary.find(eventName);
    // An end without a start has no interval to measure: no timing is sent.
    if (start != mTimedEventDictionary.end() && mTracker != nullptr)
    {
        const double interval = static_cast<double>(now - start->second);
        if (parameters != mTimedEventParametersDictionary.end())
            mTracker->Send(MakeAnalyticsTimingHit(eventName, interval, parameters->second.eventAction,
                                                  &parameters->second.eventLabel));
        else
            mTracker->Send(MakeAnalyticsTimingHit(eventName, interval, eventName, nullptr));
    }
    if (start != mTimedEventDictionary.end())
        mTimedEventDictionary.erase(start);
    if (parameters != mTimedEventParametersDictionary.end())
        mTimedEventParametersDictionary.erase(parameters);
}

void AnalyticsBackendGoogle::EnterView(const std::string& viewName)
{
    if (mEnableDebugLogs)
    {
        SystemLog("AnalyticsBackendGoogle(%s): enterView()", mModuleIdentifier.c_str());
        SystemLog("    View Name: %s", viewName.c_str());
        SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
    }
    if (mTracker == nullptr)
        return;
    mTracker->Set("&cd", viewName);
    mTracker->Send(MakeAnalyticsScreenViewHit());
    mTracker->Set("&cd", std::string());
}
