#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyManager.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Services/Managed/Core/MessageArgumentReaders.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyEntryPoints.h"

namespace kvinternal
{
int32_t VirtualCurrencyConnectorObjC::sConnectorCount = 0;

VirtualCurrencyConnectorObjC::VirtualCurrencyConnectorObjC(const std::string& moduleIdentifier,
                                                           const std::string& moduleType,
                                                           const std::string& moduleClass)
    : VirtualCurrencyConnector(moduleIdentifier, moduleType, moduleClass)
{
    if (sConnectorCount == 0)
        VirtualCurrencyManager_configure(kvutil::VirtualCurrencyManager::Instance()->GetReceiverId());
    ++sConnectorCount;
}

bool VirtualCurrencyConnectorObjC::Create()
{
    FrameworkWrapper_initDictionary();
    for (const auto& setting : kvutil::VirtualCurrencyManager::Instance()->GetBackendData(ModuleIdentifier))
        FrameworkWrapper_insertInDictionary(setting.first, setting.second);
    return VirtualCurrencyManager_createModule(ModuleIdentifier.c_str(), ModuleClass.c_str());
}

void VirtualCurrencyConnectorObjC::Init()
{
    VirtualCurrencyManager_initModule(ModuleIdentifier.c_str());
}

void VirtualCurrencyConnectorObjC::Dispose()
{
    VirtualCurrencyManager_disposeModule(ModuleIdentifier.c_str());
    --sConnectorCount;
}

void VirtualCurrencyConnectorObjC::RequestOffers()
{
    VirtualCurrencyManager_requestOffers(ModuleIdentifier.c_str());
}

void VirtualCurrencyConnectorObjC::RequestCurrencyUpdate()
{
    VirtualCurrencyManager_requestCurrencyUpdate(ModuleIdentifier.c_str());
}

void VirtualCurrencyBackendDummy::RequestOffers()
{
    NativeMessageHandler::FireNativeCallback(kvutil::VirtualCurrencyManager::Instance()->GetReceiverId(),
                                             kvutil::VirtualCurrencyManager::CALLBACK_OFFERWALL_CLOSED,
                                             ModuleIdentifier);
}
} // namespace kvinternal

namespace kvutil
{
void VirtualCurrencyManager::RegisterPlugin()
{
    PluginRegistry::RegisterPlugin(PluginDescriptor("VirtualCurrencyManager", "2.0.0", ""));
}

std::shared_ptr<kvinternal::VirtualCurrencyConnector> VirtualCurrencyManager::CreateDummyConnector(
    const std::string& moduleIdentifier)
{
    return std::make_shared<kvinternal::VirtualCurrencyBackendDummy>(moduleIdentifier);
}

void VirtualCurrencyManager::OnNativeMessageReceived(int32_t messageIdentifier, const std::string& moduleIdentifier,
                                                     const kvinternal::MessageArguments& messageArguments,
                                                     const kvinternal::MessageData&)
{
    const std::string& id = moduleIdentifier;
    if (messageIdentifier == CALLBACK_OFFERWALL_CLOSED)
    {
        RaiseEvent(id, [&](Delegate& target) { target.OnOfferwallClosed(id); });
        return;
    }
    if (messageIdentifier != CALLBACK_CURRENCY_UPDATE)
        return;
    const int32_t coins = kvinternal::ReadInt32Argument(messageArguments, 0);
    if (const std::string* issued = kvinternal::ArgumentAt(messageArguments, 1))
    {
        const std::string stamp = *issued;
        RaiseEvent(id, [&](Delegate& target) { target.OnStampedCurrencyUpdate(id, coins, stamp); });
    }
    else
        RaiseEvent(id, [&](Delegate& target) { target.OnCurrencyUpdate(id, coins); });
}

void VirtualCurrencyManager::RequestOffers(const std::string& moduleIdentifier)
{
    if (!IsInitialized)
        return;
    if (std::shared_ptr<kvinternal::VirtualCurrencyConnector> module = GetModule(moduleIdentifier))
        module->RequestOffers();
}

void VirtualCurrencyManager::RequestCurrencyUpdate(const std::string& moduleIdentifier)
{
    if (!IsInitialized)
        return;
    if (std::shared_ptr<kvinternal::VirtualCurrencyConnector> module = GetModule(moduleIdentifier))
        module->RequestCurrencyUpdate();
}

void VirtualCurrencyManager::ConfirmCurrencyUpdate(const std::string& issued)
{
    if (!issued.empty())
        VirtualCurrencyManager_confirmCurrencyUpdate(issued.c_str());
}
} // namespace kvutil

ORVEX_SCRIPT_CLASS(kvutil::VirtualCurrencyManager, "Game.dll", "kvutil", "VirtualCurrencyManager",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
}
