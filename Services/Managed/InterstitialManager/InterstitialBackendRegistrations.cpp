#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/InterstitialManager/InterstitialBackendDescriptors.h"
#include "Services/Managed/InterstitialManager/InterstitialBackendMetaConfig.h"

namespace kvinternal
{
namespace
{
void Register(const char* moduleType, factoryFunc factory, const char* pluginName, const char* disclaimer)
{
    kvutil::PluginRegistry::RegisterModuleType(std::make_shared<ModuleDescriptor>(moduleType, std::move(factory)),
                                               std::type_index(typeid(kvutil::InterstitialManager)));
    kvutil::PluginRegistry::RegisterPlugin(kvutil::PluginDescriptor(pluginName, "2.0.0", disclaimer));
}
} // namespace

void InterstitialBackendAdColony::RegisterPlugin()
{
    Register("adcolony", &CreateBackend, "InterstitialdBackend-AdColony", "");
}

std::shared_ptr<AbstractBackendConnector> InterstitialBackendAdColony::CreateBackend(
    const std::string& moduleIdentifier, const std::string& moduleType)
{
    return std::make_shared<InterstitialConnectorObjC>(moduleIdentifier, moduleType, "InterstitialBackendAdColony");
}

void InterstitialBackendAdmob::RegisterPlugin()
{
    Register("admob", &CreateBackend, "InterstitialdBackend-AdMob", "");
}

std::shared_ptr<AbstractBackendConnector> InterstitialBackendAdmob::CreateBackend(const std::string& moduleIdentifier,
                                                                                  const std::string& moduleType)
{
    return std::make_shared<InterstitialConnectorObjC>(moduleIdentifier, moduleType, "InterstitialBackendAdmob");
}

void InterstitialBackendSupersonic::RegisterPlugin()
{
    Register("supersonic", &CreateBackend, "InterstitialBackend-Supersonic", "T_INFO_DISCLAIMER_SUPERSONIC");
}

std::shared_ptr<AbstractBackendConnector> InterstitialBackendSupersonic::CreateBackend(
    const std::string& moduleIdentifier, const std::string& moduleType)
{
    return std::make_shared<InterstitialConnectorObjC>(moduleIdentifier, moduleType, "InterstitialBackendSupersonic");
}

void InterstitialBackendMetaConfig::RegisterPlugin()
{
    Register("metaconfig", &CreateBackend, "InterstitialdBackend-MetaConfig", "");
}

std::shared_ptr<AbstractBackendConnector> InterstitialBackendMetaConfig::CreateBackend(
    const std::string& moduleIdentifier, const std::string& moduleType)
{
    return std::make_shared<InterstitialBackendMetaConfig>(moduleIdentifier, moduleType, "");
}
} // namespace kvinternal
