#include "Services/Managed/AdManager/AdManager.h"
#include "Services/Managed/Core/PluginRegistry.h"

namespace kvutil
{
void AdManager::RegisterPlugin()
{
    PluginRegistry::RegisterPlugin(PluginDescriptor("AdManager", "2.0.0", ""));
}
} // namespace kvutil
