#include "Services/Managed/MoreGamesManager/MoreGamesBackendRichMoreGames.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/MoreGamesManager/MoreGamesConnector.h"
#include "Services/Managed/MoreGamesManager/MoreGamesManager.h"

namespace kvinternal
{
void MoreGamesBackendRichMoreGames::RegisterPlugin()
{
    kvutil::PluginRegistry::RegisterModuleType(std::make_shared<ModuleDescriptor>("moregames", &CreateBackend),
                                               std::type_index(typeid(kvutil::MoreGamesManager)));
    kvutil::PluginRegistry::RegisterPlugin(kvutil::PluginDescriptor("MoreGamesBackend-RichMoreGames", "2.0.0", ""));
}

std::shared_ptr<AbstractBackendConnector> MoreGamesBackendRichMoreGames::CreateBackend(
    const std::string& moduleIdentifier, const std::string& moduleType)
{
    return std::make_shared<MoreGamesConnectorObjC>(moduleIdentifier, moduleType, "MoreGamesBackendRichMoreGames");
}
} // namespace kvinternal
