#include "Services/Managed/ExpansionFileManager/ExpansionFileManager.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/iOS/ExpansionFileManager/ExpansionFileEntryPoints.h"

namespace kvinternal
{
int32_t ExpansionFileConnectorObjC::sConnectorCount = 0;

ExpansionFileConnectorObjC::ExpansionFileConnectorObjC(const std::string& moduleIdentifier,
                                                       const std::string& moduleType, const std::string& moduleClass)
    : ExpansionFileConnector(moduleIdentifier, moduleType, moduleClass)
{
    ConfigureStaticData();
}

void ExpansionFileConnectorObjC::ConfigureStaticData()
{
    if (sConnectorCount == 0)
        ExpansionFileManager_configure(kvutil::ExpansionFileManager::Instance()->GetReceiverId());
    ++sConnectorCount;
}

void ExpansionFileConnectorObjC::DisposeStaticData()
{
    --sConnectorCount;
}

bool ExpansionFileConnectorObjC::Create()
{
    FrameworkWrapper_initDictionary();
    for (const auto& setting : kvutil::ExpansionFileManager::Instance()->GetBackendData(ModuleIdentifier))
        FrameworkWrapper_insertInDictionary(setting.first, setting.second);
    return ExpansionFileManager_createModule(ModuleIdentifier.c_str(), ModuleClass.c_str());
}

void ExpansionFileConnectorObjC::Init()
{
    ExpansionFileManager_initModule(ModuleIdentifier.c_str());
}

void ExpansionFileConnectorObjC::Dispose()
{
    ExpansionFileManager_disposeModule(ModuleIdentifier.c_str());
    DisposeStaticData();
}

void ExpansionFileConnectorObjC::CheckForExpansionFiles()
{
    ExpansionFileManager_checkForExpansionFiles(ModuleIdentifier.c_str());
}

void ExpansionFileBackendDummy::CheckForExpansionFiles()
{
    NativeMessageHandler::FireNativeCallback(kvutil::ExpansionFileManager::Instance()->GetReceiverId(),
                                             kvutil::ExpansionFileManager::CALLBACK_ON_EXPANSIONFILE_AVAILABLE,
                                             ModuleIdentifier);
}
} // namespace kvinternal

namespace kvutil
{
void ExpansionFileManager::RegisterPlugin()
{
    PluginRegistry::RegisterPlugin(PluginDescriptor("ExpansionFileManager", "2.0.0", ""));
}

std::shared_ptr<kvinternal::ExpansionFileConnector> ExpansionFileManager::CreateDummyConnector(
    const std::string& moduleIdentifier)
{
    return std::make_shared<kvinternal::ExpansionFileBackendDummy>(moduleIdentifier);
}

void ExpansionFileManager::OnNativeMessageReceived(int32_t messageIdentifier, const std::string& moduleIdentifier,
                                                   const kvinternal::MessageArguments&, const kvinternal::MessageData&)
{
    if (messageIdentifier != CALLBACK_ON_EXPANSIONFILE_AVAILABLE)
        return;
    RaiseEvent(moduleIdentifier, [&moduleIdentifier](Delegate& target) { target.OnExpansionFileAvailable(moduleIdentifier); });
}

void ExpansionFileManager::CheckForExpansionFiles(const std::string& moduleIdentifier)
{
    if (!IsInitialized)
        return;
    if (auto module = GetModule(moduleIdentifier))
        module->CheckForExpansionFiles();
}
} // namespace kvutil

ORVEX_SCRIPT_CLASS(kvutil::ExpansionFileManager, "Game.dll", "kvutil", "ExpansionFileManager",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
}
