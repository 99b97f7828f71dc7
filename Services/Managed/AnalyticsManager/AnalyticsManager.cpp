#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Services/Managed/Core/PluginRegistry.h"

namespace kvutil
{
void AnalyticsManager::RegisterPlugin()
{
    PluginRegistry::RegisterPlugin(PluginDescriptor("AnalyticsManager", "2.0.0", ""));
}

std::shared_ptr<kvinternal::AnalyticsConnector> AnalyticsManager::CreateDummyConnector(const std::string& moduleIdentifier)
{
    return std::make_shared<kvinternal::AnalyticsBackendDummy>(moduleIdentifier);
}

std::shared_ptr<kvinternal::AnalyticsConnector> AnalyticsManager::Find(const std::string& moduleIdentifier) const
{
    if (!IsInitialized)
        return nullptr;
    return GetModule(moduleIdentifier);
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->LogEvent(eventName);
}

void AnalyticsManager::LogEvent(const std::string& eventName, int32_t eventValue, const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->LogEvent(eventName, eventValue);
}

void AnalyticsManager::LogEventWithParameters(const std::string& eventCategory, const std::string& eventAction,
                                              const std::string& eventLabel, const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->LogEventWithParameters(eventCategory, eventAction, eventLabel);
}

void AnalyticsManager::LogEventWithParameters(const std::string& eventCategory, const std::string& eventAction,
                                              const std::string& eventLabel, int32_t eventValue,
                                              const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->LogEventWithParameters(eventCategory, eventAction, eventLabel, eventValue);
}

void AnalyticsManager::LogEventWithParameters(const std::string& eventName, const EventParameters& parameters,
                                              const std::string& moduleIdentifier)
{
    for (const auto& parameter : parameters)
        LogEventWithParameters(eventName, parameter.first, parameter.second, moduleIdentifier);
}

void AnalyticsManager::LogEventWithParameters(const std::string& eventName, const EventParameters& parameters,
                                              int32_t eventValue, const std::string& moduleIdentifier)
{
    for (const auto& parameter : parameters)
        LogEventWithParameters(eventName, parameter.first, parameter.second, eventValue, moduleIdentifier);
}

void AnalyticsManager::LogTimedEvent(const std::string& eventName, const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->LogTimedEvent(eventName);
}

void AnalyticsManager::LogTimedEventWithParameters(const std::string& eventCategory, const std::string& eventAction,
                                                   const std::string& eventLabel, const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->LogTimedEventWithParameters(eventCategory, eventAction, eventLabel);
}

void AnalyticsManager::LogTimedEventWithParameters(const std::string& eventName, const EventParameters& parameters,
                                                   const std::string& moduleIdentifier)
{
    for (const auto& parameter : parameters)
        LogTimedEventWithParameters(eventName, parameter.first, parameter.second, moduleIdentifier);
}

void AnalyticsManager::EndTimedEvent(const std::string& eventName, const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->EndTimedEvent(eventName);
}

void AnalyticsManager::EnterView(const std::string& viewName, const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->EnterView(viewName);
}
} // namespace kvutil

ORVEX_SCRIPT_CLASS(kvutil::AnalyticsManager, "Game.dll", "kvutil", "AnalyticsManager", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
}
