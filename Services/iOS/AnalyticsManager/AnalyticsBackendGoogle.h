#pragma once
// The analytics back end over the analytics library: events, timed events and screen views
// become hits of the tracker of the module's tracking identifier.
#include <map>
#include <memory>
#include <string>
#include "Services/iOS/AnalyticsManager/AnalyticsBackend.h"
#include "Services/iOS/Core/BackendData.h"

class AnalyticsTracker;

// The action and label of a timed event started with parameters.
struct EventData
{
    std::string eventAction;
    std::string eventLabel;
};

class AnalyticsBackendGoogle : public AnalyticsBackend
{
public:
    // Null, after the log lines, without "google.application.identifier".
    static std::shared_ptr<AnalyticsBackendGoogle> Create(const std::string& moduleIdentifier, const BackendData* data);

    void Setup() override;
    void Dispose() override;
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, int32_t eventValue) override;
    void LogEventWithParameters(const std::string& category, const std::string& action,
                                const std::string& label) override;
    void LogEventWithParameters(const std::string& category, const std::string& action, const std::string& label,
                                int32_t value) override;
    void LogTimedEvent(const std::string& eventName) override;
    void LogTimedEventWithParameters(const std::string& category, const std::string& action,
                                     const std::string& label) override;
    void EndTimedEvent(const std::string& eventName) override;
    void EnterView(const std::string& viewName) override;

private:
    // The event hit itself; a null label leaves it out.
    void SendEvent(const std::string& category, const std::string& action, const std::string* label, int32_t value);

    std::string mModuleIdentifier;
    bool mEnableDebugLogs = false;
    std::string mApplicationIdentifier;
    AnalyticsTracker* mTracker = nullptr;
    std::map<std::string, long long> mTimedEventDictionary;
    std::map<std::string, EventData> mTimedEventParametersDictionary;
};
