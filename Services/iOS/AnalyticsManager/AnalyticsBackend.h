#pragma once
// What the analytics manager sends to a back end, after set-up and before disposal.
#include <cstdint>
#include <string>
#include "Services/iOS/Core/NativeBackend.h"

class AnalyticsBackend : public NativeBackend
{
public:
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, int32_t eventValue) = 0;
    virtual void LogEventWithParameters(const std::string& category, const std::string& action,
                                        const std::string& label) = 0;
    virtual void LogEventWithParameters(const std::string& category, const std::string& action,
                                        const std::string& label, int32_t value) = 0;
    virtual void LogTimedEvent(const std::string& eventName) = 0;
    virtual void LogTimedEventWithParameters(const std::string& category, const std::string& action,
                                             const std::string& label) = 0;
    virtual void EndTimedEvent(const std::string& eventName) = 0;
    virtual void EnterView(const std::string& viewName) = 0;
};
