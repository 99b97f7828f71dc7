#include "Services/Managed/Core/GeneratedPluginConfigurations.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Core/BuildSettings.h"
#include "Services/Managed/Core/ManagerConfigurations.h"
#include "Services/Managed/DialogManager/DialogManager.h"

namespace kvinternal
{
namespace
{
// The build setting of that name as a module setting, when the build has it.
template <class Manager> void SetFromBuildSetting(const char* moduleIdentifier, const char* key, const char* setting)
{
    if (std::optional<std::string> value = GetBuildSetting(setting))
        Manager::Instance()->SetBackendData(moduleIdentifier, key, *value);
}

struct Operation
{
    const char* name;
    ConfigurationOperation operation;
};

// The services of later work add their operations here.
const Operation kOperations[] = {
    {"readAdManagerConfiguration", &GeneratedPluginConfigurations::readAdManagerConfiguration},
    {"readAnalyticsManagerConfiguration", &GeneratedPluginConfigurations::readAnalyticsManagerConfiguration},
    {"readCoreFrameworkConfiguration", &GeneratedPluginConfigurations::readCoreFrameworkConfiguration},
    {"readDialogManagerConfiguration", &GeneratedPluginConfigurations::readDialogManagerConfiguration},
    {"readExpansionFileManagerConfiguration", &GeneratedPluginConfigurations::readExpansionFileManagerConfiguration},
};
} // namespace

ConfigurationOperation FindConfigurationOperation(const std::string& name)
{
    for (const Operation& entry : kOperations)
        if (name == entry.name)
            return entry.operation;
    return nullptr;
}

void GeneratedPluginConfigurations::readAdManagerConfiguration()
{
}

void GeneratedPluginConfigurations::readAnalyticsManagerConfiguration()
{
    using kvutil::AnalyticsManager;
    AnalyticsManager::Instance()->CreateModule("MyAnalytics", "google");
    SetFromBuildSetting<AnalyticsManager>("MyAnalytics", "google.application.identifier",
                                          "google.application.identifier");
    AnalyticsManager::Instance()->SetBackendData("MyAnalytics", "google.debug.logs", "false");
}

void GeneratedPluginConfigurations::readCoreFrameworkConfiguration()
{
}

void GeneratedPluginConfigurations::readDialogManagerConfiguration()
{
    using kvutil::DialogManager;
    DialogManager::Instance()->CreateModule("MyInfoDialog", "info");
    DialogManager::Instance()->SetBackendData("MyInfoDialog", "info.debug.logs", "false");
    DialogManager::Instance()->SetBackendData("MyInfoDialog", "info.use.webview", "false");
    DialogManager::Instance()->CreateModule("MyRateMe", "rateme");
    DialogManager::Instance()->SetBackendData("MyRateMe", "rateme.debug.logs", "false");
}

void GeneratedPluginConfigurations::readExpansionFileManagerConfiguration()
{
}
} // namespace kvinternal
