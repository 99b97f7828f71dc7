#include "Services/Managed/AnalyticsManager/AnalyticsConnector.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/iOS/AnalyticsManager/AnalyticsEntryPoints.h"

namespace kvinternal
{
int32_t AnalyticsConnectorObjC::sConnectorCount = 0;

AnalyticsConnectorObjC::AnalyticsConnectorObjC(const std::string& moduleIdentifier, const std::string& moduleType,
                                               const std::string& moduleClass)
    : AnalyticsConnector(moduleIdentifier, moduleType, moduleClass)
{
    ConfigureStaticData();
}

void AnalyticsConnectorObjC::ConfigureStaticData()
{
    if (sConnectorCount == 0)
        AnalyticsManager_configure(kvutil::AnalyticsManager::Instance()->GetReceiverId());
    ++sConnectorCount;
}

void AnalyticsConnectorObjC::DisposeStaticData()
{
    --sConnectorCount;
}

bool AnalyticsConnectorObjC::Create()
{
    FrameworkWrapper_initDictionary();
    for (const auto& setting : kvutil::AnalyticsManager::Instance()->GetBackendData(ModuleIdentifier))
        FrameworkWrapper_insertInDictionary(setting.first, setting.second);
    return AnalyticsManager_createModule(ModuleIdentifier.c_str(), ModuleClass.c_str());
}

void AnalyticsConnectorObjC::Init()
{
    AnalyticsManager_initModule(ModuleIdentifier.c_str());
}

void AnalyticsConnectorObjC::Dispose()
{
    AnalyticsManager_disposeModule(ModuleIdentifier.c_str());
    DisposeStaticData();
}

void AnalyticsConnectorObjC::LogEvent(const std::string& eventName)
{
    AnalyticsManager_logEvent(ModuleIdentifier.c_str(), eventName.c_str());
}

void AnalyticsConnectorObjC::LogEvent(const std::string& eventName, int32_t eventValue)
{
    AnalyticsManager_logEventWithValue(ModuleIdentifier.c_str(), eventName.c_str(), eventValue);
}

void AnalyticsConnectorObjC::LogEventWithParameters(const std::string& eventCategory, const std::string& eventAction,
                                                    const std::string& eventLabel)
{
    AnalyticsManager_logEventWithParameters(ModuleIdentifier.c_str(), eventCategory.c_str(), eventAction.c_str(),
                                            eventLabel.c_str());
}

void AnalyticsConnectorObjC::LogEventWithParameters(const std::string& eventCategory, const std::string& eventAction,
                                                    const std::string& eventLabel, int32_t eventValue)
{
    AnalyticsManager_logEventWithParametersAndValue(ModuleIdentifier.c_str(), eventCategory.c_str(),
                                                    eventAction.c_str(), eventLabel.c_str(), eventValue);
}

void AnalyticsConnectorObjC::LogTimedEvent(const std::string& eventName)
{
    AnalyticsManager_logTimedEvent(ModuleIdentifier.c_str(), eventName.c_str());
}

void AnalyticsConnectorObjC::LogTimedEventWithParameters(const std::string& eventCategory,
                                                         const std::string& eventAction, const std::string& eventLabel)
{
    AnalyticsManager_logTimedEventWithParameters(ModuleIdentifier.c_str(), eventCategory.c_str(), eventAction.c_str(),
                                                 eventLabel.c_str());
}

void AnalyticsConnectorObjC::EndTimedEvent(const std::string& eventName)
{
    AnalyticsManager_endTimedEvent(ModuleIdentifier.c_str(), eventName.c_str());
}

void AnalyticsConnectorObjC::EnterView(const std::string& viewName)
{
    AnalyticsManager_enterView(ModuleIdentifier.c_str(), viewName.c_str());
}
} // namespace kvinternal
