#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/DialogManager/DialogBackendInfo.h"
#include "Services/Managed/DialogManager/DialogBackendMetaconfig.h"
#include "Services/Managed/DialogManager/DialogBackendRateMe.h"
#include "Services/Managed/DialogManager/DialogDecorators.h"

namespace kvinternal
{
namespace
{
void Register(const char* moduleType, factoryFunc factory, const char* pluginName)
{
    kvutil::PluginRegistry::RegisterModuleType(std::make_shared<ModuleDescriptor>(moduleType, std::move(factory)),
                                               std::type_index(typeid(kvutil::DialogManager)));
    kvutil::PluginRegistry::RegisterPlugin(kvutil::PluginDescriptor(pluginName, "2.0.0", ""));
}
} // namespace

void DialogBackendInfo::RegisterPlugin()
{
    Register("info", &CreateBackend, "DialogBackend-Info");
}

std::shared_ptr<AbstractBackendConnector> DialogBackendInfo::CreateBackend(const std::string& moduleIdentifier,
                                                                           const std::string& moduleType)
{
    return std::make_shared<InfoDialog>(
        std::make_shared<DialogConnectorObjC>(moduleIdentifier, moduleType, "DialogBackendInfo"));
}

void DialogBackendRateMe::RegisterPlugin()
{
    Register("rateme", &CreateBackend, "DialogBackend-RateMe");
}

std::shared_ptr<AbstractBackendConnector> DialogBackendRateMe::CreateBackend(const std::string& moduleIdentifier,
                                                                             const std::string& moduleType)
{
    return std::make_shared<RateMeDialog>(
        std::make_shared<DialogConnectorObjC>(moduleIdentifier, moduleType, "DialogBackendRateMe"));
}

void DialogBackendMetaconfig::RegisterPlugin()
{
    Register("metaconfig", &CreateBackend, "DialogBackend-MetaConfig");
}

std::shared_ptr<AbstractBackendConnector> DialogBackendMetaconfig::CreateBackend(const std::string& moduleIdentifier,
                                                                                 const std::string& moduleType)
{
    return std::make_shared<DialogBackendMetaconfig>(moduleIdentifier, moduleType);
}
} // namespace kvinternal
