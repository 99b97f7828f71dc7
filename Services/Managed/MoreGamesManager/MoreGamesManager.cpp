#include "Services/Managed/MoreGamesManager/MoreGamesManager.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/iOS/MoreGamesManager/MoreGamesEntryPoints.h"

namespace kvinternal
{
int32_t MoreGamesConnectorObjC::sConnectorCount = 0;

MoreGamesConnectorObjC::MoreGamesConnectorObjC(const std::string& moduleIdentifier, const std::string& moduleType,
                                               const std::string& moduleClass)
    : MoreGamesConnector(moduleIdentifier, moduleType, moduleClass)
{
    if (sConnectorCount == 0)
        MoreGamesManager_configure(kvutil::MoreGamesManager::Instance()->GetReceiverId());
    ++sConnectorCount;
}

bool MoreGamesConnectorObjC::Create()
{
    FrameworkWrapper_initDictionary();
    for (const auto& setting : kvutil::MoreGamesManager::Instance()->GetBackendData(ModuleIdentifier))
        FrameworkWrapper_insertInDictionary(setting.first, setting.second);
    return MoreGamesManager_createModule(ModuleIdentifier.c_str(), ModuleClass.c_str());
}

void MoreGamesConnectorObjC::Init()
{
    MoreGamesManager_initModule(ModuleIdentifier.c_str());
}

void MoreGamesConnectorObjC::Dispose()
{
    MoreGamesManager_disposeModule(ModuleIdentifier.c_str());
    --sConnectorCount;
}

void MoreGamesConnectorObjC::DisplayMoreGames()
{
    MoreGamesManager_displayMoreGames(ModuleIdentifier.c_str());
}

void MoreGamesBackendDummy::DisplayMoreGames()
{
    NativeMessageHandler::FireNativeCallback(kvutil::MoreGamesManager::Instance()->GetReceiverId(),
                                             kvutil::MoreGamesManager::CALLBACK_ON_PLAY_BUTTON_CLICKED,
                                             ModuleIdentifier);
}
} // namespace kvinternal

namespace kvutil
{
void MoreGamesManager::RegisterPlugin()
{
    PluginRegistry::RegisterPlugin(PluginDescriptor("MoreGamesManager", "2.0.0", ""));
}

std::shared_ptr<kvinternal::MoreGamesConnector> MoreGamesManager::CreateDummyConnector(
    const std::string& moduleIdentifier)
{
    return std::make_shared<kvinternal::MoreGamesBackendDummy>(moduleIdentifier);
}

void MoreGamesManager::OnNativeMessageReceived(int32_t messageIdentifier, const std::string& moduleIdentifier,
                                               const kvinternal::MessageArguments&, const kvinternal::MessageData&)
{
    if (messageIdentifier != CALLBACK_ON_PLAY_BUTTON_CLICKED)
        return;
    RaiseEvent(moduleIdentifier, [&moduleIdentifier](Delegate& target) { target.OnPlayButtonClicked(moduleIdentifier); });
}

void MoreGamesManager::DisplayMoreGames(const std::string& moduleIdentifier)
{
    if (!IsInitialized)
        return;
    if (auto module = GetModule(moduleIdentifier))
        module->DisplayMoreGames();
}
} // namespace kvutil

ORVEX_SCRIPT_CLASS(kvutil::MoreGamesManager, "Game.dll", "kvutil", "MoreGamesManager", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
}
