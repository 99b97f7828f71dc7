#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyBackendDescriptors.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyBackendMetaConfig.h"

namespace kvinternal
{
namespace
{
void Register(const char* moduleType, factoryFunc factory, const char* pluginName)
{
    kvutil::PluginRegistry::RegisterModuleType(std::make_shared<ModuleDescriptor>(moduleType, std::move(factory)),
                                               std::type_index(typeid(kvutil::VirtualCurrencyManager)));
    kvutil::PluginRegistry::RegisterPlugin(kvutil::PluginDescriptor(pluginName, "2.0.0", ""));
}
} // namespace

void VirtualCurrencyBackendSponsorpay::RegisterPlugin()
{
    Register("sponsorpay", &CreateBackend, "VirtualCurrencyBackend-Sponsorpay");
}

std::shared_ptr<AbstractBackendConnector> VirtualCurrencyBackendSponsorpay::CreateBackend(
    const std::string& moduleIdentifier, const std::string& moduleType)
{
    return std::make_shared<VirtualCurrencyConnectorObjC>(moduleIdentifier, moduleType,
                                                          "VirtualCurrencyBackendSponsorpay");
}

void VirtualCurrencyBackendSupersonic::RegisterPlugin()
{
    Register("supersonic", &CreateBackend, "VirtualCurrencyBackend-Supersonic");
}

std::shared_ptr<AbstractBackendConnector> VirtualCurrencyBackendSupersonic::CreateBackend(
    const std::string& moduleIdentifier, const std::string& moduleType)
{
    return std::make_shared<VirtualCurrencyConnectorObjC>(moduleIdentifier, moduleType,
                                                          "VirtualCurrencyBackendSupersonic");
}

void VirtualCurrencyBackendMetaConfig::RegisterPlugin()
{
    Register("metaconfig", &CreateBackend, "VirtualCurrencyBackend-MetaConfig");
}

std::shared_ptr<AbstractBackendConnector> VirtualCurrencyBackendMetaConfig::CreateBackend(
    const std::string& moduleIdentifier, const std::string& moduleType)
{
    return std::make_shared<VirtualCurrencyBackendMetaConfig>(moduleIdentifier, moduleType);
}
} // namespace kvinternal
