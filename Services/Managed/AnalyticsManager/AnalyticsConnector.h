#pragma once
// The connectors of analytics modules: the native one, and the dummy that does nothing.
#include <cstdint>
#include "Services/Managed/Core/AbstractBackendConnector.h"

namespace kvinternal
{
class AnalyticsConnector : public AbstractBackendConnector
{
public:
    using AbstractBackendConnector::AbstractBackendConnector;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, int32_t eventValue) = 0;
    virtual void LogEventWithParameters(const std::string& eventCategory, const std::string& eventAction,
                                        const std::string& eventLabel) = 0;
    virtual void LogEventWithParameters(const std::string& eventCategory, const std::string& eventAction,
                                        const std::string& eventLabel, int32_t eventValue) = 0;
    virtual void LogTimedEvent(const std::string& eventName) = 0;
    virtual void LogTimedEventWithParameters(const std::string& eventCategory, const std::string& eventAction,
                                             const std::string& eventLabel) = 0;
    virtual void EndTimedEvent(const std::string& eventName) = 0;
    virtual void EnterView(const std::string& viewName) = 0;
};

class AnalyticsConnectorObjC : public AnalyticsConnector
{
public:
    AnalyticsConnectorObjC(const std::string& moduleIdentifier, const std::string& moduleType,
                           const std::string& moduleClass);
    bool Create() override;
    void Init() override;
    void Dispose() override;
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, int32_t eventValue) override;
    void LogEventWithParameters(const std::string& eventCategory, const std::string& eventAction,
                                const std::string& eventLabel) override;
    void LogEventWithParameters(const std::string& eventCategory, const std::string& eventAction,
                                const std::string& eventLabel, int32_t eventValue) override;
    void LogTimedEvent(const std::string& eventName) override;
    void LogTimedEventWithParameters(const std::string& eventCategory, const std::string& eventAction,
                                     const std::string& eventLabel) override;
    void EndTimedEvent(const std::string& eventName) override;
    void EnterView(const std::string& viewName) override;

    static int32_t sConnectorCount;

private:
    static void ConfigureStaticData();
    static void DisposeStaticData();
};

class AnalyticsBackendDummy : public AnalyticsConnector
{
public:
    explicit AnalyticsBackendDummy(const std::string& moduleIdentifier)
        : AnalyticsConnector(moduleIdentifier, "dummy", "")
    {
    }
    bool Create() override { return true; }
    void Init() override {}
    void Dispose() override {}
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, int32_t) override {}
    void LogEventWithParameters(const std::string&, const std::string&, const std::string&) override {}
    void LogEventWithParameters(const std::string&, const std::string&, const std::string&, int32_t) override {}
    void LogTimedEvent(const std::string&) override {}
    void LogTimedEventWithParameters(const std::string&, const std::string&, const std::string&) override {}
    void EndTimedEvent(const std::string&) override {}
    void EnterView(const std::string&) override {}
};
} // namespace kvinternal
