#pragma once
// The game's one entry point for usage analytics. A one-way service: it raises no events
// and ignores every native message. Nothing happens until the manager is initialised.
#include <cstdint>
#include <string>
#include "Services/Managed/AnalyticsManager/AnalyticsConnector.h"
#include "Services/Managed/Core/AbstractManager.h"

namespace kvutil
{
// Analytics has no events: its delegate type is empty.
class AnalyticsDelegate
{
public:
    virtual ~AnalyticsDelegate() {}
};

typedef kvinternal::OrderedMap<std::string, std::string> EventParameters;

class AnalyticsManager
    : public kvinternal::AbstractManager<AnalyticsManager, kvinternal::AnalyticsConnector, AnalyticsDelegate>
{
    ORVEX_SCRIPT_CLASS_BODY(AnalyticsManager)
public:
    static constexpr const char* kNamespace = "kvutil";
    static constexpr const char* kClassName = "AnalyticsManager";

    static void RegisterPlugin();
    std::shared_ptr<kvinternal::AnalyticsConnector> CreateDummyConnector(const std::string& moduleIdentifier);
    void OnNativeMessageReceived(int32_t, const std::string&, const kvinternal::MessageArguments&,
                                 const kvinternal::MessageData&) override
    {
    }

    void LogEvent(const std::string& eventName, const std::string& moduleIdentifier = std::string());
    void LogEvent(const std::string& eventName, int32_t eventValue, const std::string& moduleIdentifier = std::string());
    void LogEventWithParameters(const std::string& eventCategory, const std::string& eventAction,
                                const std::string& eventLabel, const std::string& moduleIdentifier = std::string());
    void LogEventWithParameters(const std::string& eventCategory, const std::string& eventAction,
                                const std::string& eventLabel, int32_t eventValue,
                                const std::string& moduleIdentifier = std::string());
    // One event per entry: category the name, action the key, label the value.
    void LogEventWithParameters(const std::string& eventName, const EventParameters& parameters,
                                const std::string& moduleIdentifier = std::string());
    void LogEventWithParameters(const std::string& eventName, const EventParameters& parameters, int32_t eventValue,
                                const std::string& moduleIdentifier = std::string());
    void LogTimedEvent(const std::string& eventName, const std::string& moduleIdentifier = std::string());
    void LogTimedEventWithParameters(const std::string& eventCategory, const std::string& eventAction,
                                     const std::string& eventLabel,
                                     const std::string& moduleIdentifier = std::string());
    void LogTimedEventWithParameters(const std::string& eventName, const EventParameters& parameters,
                                     const std::string& moduleIdentifier = std::string());
    void EndTimedEvent(const std::string& eventName, const std::string& moduleIdentifier = std::string());
    void EnterView(const std::string& viewName, const std::string& moduleIdentifier = std::string());

private:
    // The module's connector, or null when not initialised or not found.
    std::shared_ptr<kvinternal::AnalyticsConnector> Find(const std::string& moduleIdentifier) const;
};
} // namespace kvutil
