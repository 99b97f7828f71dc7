#include "Services/Managed/AnalyticsManager/AnalyticsBackendGoogle.h"
#include "Services/Managed/AnalyticsManager/AnalyticsConnector.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Core/PluginRegistry.h"

namespace kvinternal
{
void AnalyticsBackendGoogle::RegisterPlugin()
{
    kvutil::PluginRegistry::RegisterModuleType(std::make_shared<ModuleDescriptor>("google", &CreateBackend),
                                               std::type_index(typeid(kvutil::AnalyticsManager)));
    kvutil::PluginRegistry::RegisterPlugin(
        kvutil::PluginDescriptor("AnalyticsBackend-Google", "2.0.0", "T_INFO_DISCLAIMER_GOOGLE"));
}

std::shared_ptr<AbstractBackendConnector> AnalyticsBackendGoogle::CreateBackend(const std::string& moduleIdentifier,
                                                                                const std::string& moduleType)
{
    return std::make_shared<AnalyticsConnectorObjC>(moduleIdentifier, moduleType, "AnalyticsBackendGoogle");
}
} // namespace kvinternal
