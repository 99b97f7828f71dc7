#include "Services/Managed/InterstitialManager/InterstitialManager.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Services/Managed/Core/MessageArgumentReaders.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/iOS/InterstitialManager/InterstitialEntryPoints.h"

namespace kvinternal
{
int32_t InterstitialConnectorObjC::sConnectorCount = 0;

InterstitialConnectorObjC::InterstitialConnectorObjC(const std::string& moduleIdentifier,
                                                     const std::string& moduleType, const std::string& moduleClass)
    : InterstitialConnector(moduleIdentifier, moduleType, moduleClass)
{
    if (sConnectorCount == 0)
        InterstitialManager_configure(kvutil::InterstitialManager::Instance()->GetReceiverId());
    ++sConnectorCount;
}

bool InterstitialConnectorObjC::Create()
{
    FrameworkWrapper_initDictionary();
    for (const auto& setting : kvutil::InterstitialManager::Instance()->GetBackendData(ModuleIdentifier))
        FrameworkWrapper_insertInDictionary(setting.first, setting.second);
    return InterstitialManager_createModule(ModuleIdentifier.c_str(), ModuleClass.c_str());
}

void InterstitialConnectorObjC::Init()
{
    InterstitialManager_initModule(ModuleIdentifier.c_str());
}

void InterstitialConnectorObjC::Dispose()
{
    InterstitialManager_disposeModule(ModuleIdentifier.c_str());
    --sConnectorCount;
}

void InterstitialConnectorObjC::RequestInterstitial()
{
    InterstitialManager_requestInterstitial(ModuleIdentifier.c_str());
}

bool InterstitialConnectorObjC::IsInterstitialReady()
{
    return InterstitialManager_isInterstitialReady(ModuleIdentifier.c_str());
}

void InterstitialConnectorObjC::ShowInterstitial()
{
    InterstitialManager_showInterstitial(ModuleIdentifier.c_str());
}

void InterstitialBackendDummy::RequestInterstitial()
{
    NativeMessageHandler::FireNativeCallback(kvutil::InterstitialManager::Instance()->GetReceiverId(),
                                             kvutil::InterstitialManager::CALLBACK_FAILED_INTERSTITIAL,
                                             ModuleIdentifier, MakeArguments({"1"}));
}
} // namespace kvinternal

namespace kvutil
{
void InterstitialManager::RegisterPlugin()
{
    PluginRegistry::RegisterPlugin(PluginDescriptor("InterstitialManager", "2.0.0", ""));
}

std::shared_ptr<kvinternal::InterstitialConnector> InterstitialManager::CreateDummyConnector(
    const std::string& moduleIdentifier)
{
    return std::make_shared<kvinternal::InterstitialBackendDummy>(moduleIdentifier);
}

void InterstitialManager::OnNativeMessageReceived(int32_t messageIdentifier, const std::string& moduleIdentifier,
                                                  const kvinternal::MessageArguments& messageArguments,
                                                  const kvinternal::MessageData&)
{
    if (messageIdentifier < CALLBACK_DEFAULT_INTERSTITIAL_RECEIVED || messageIdentifier > CALLBACK_LEAVE_APPLICATION)
        return;
    int32_t value = 0;
    if (messageIdentifier >= CALLBACK_REWARDED_INTERSTITIAL_RECEIVED && messageIdentifier <= CALLBACK_FAILED_INTERSTITIAL)
        value = kvinternal::ReadInt32Argument(messageArguments, 0);
    const std::string& id = moduleIdentifier;
    switch (messageIdentifier)
    {
    case CALLBACK_DEFAULT_INTERSTITIAL_RECEIVED:
        RaiseEvent(id, [&](Delegate& target) { target.OnInterstitialReceived(id); });
        break;
    case CALLBACK_REWARDED_INTERSTITIAL_RECEIVED:
        RaiseEvent(id, [&](Delegate& target) { target.OnRewardedInterstitialReceived(id, value); });
        break;
    case CALLBACK_REWARDED_INTERSTITIAL_FINISHED:
        RaiseEvent(id, [&](Delegate& target) { target.OnRewardedInterstitialFinished(id, value); });
        break;
    case CALLBACK_FAILED_INTERSTITIAL:
        RaiseEvent(id, [&](Delegate& target) { target.OnFailedToReceiveInterstitial(id, value); });
        break;
    case CALLBACK_PRESENT_INTERSTITIAL:
        RaiseEvent(id, [&](Delegate& target) { target.OnPresentInterstitial(id); });
        break;
    case CALLBACK_DISMISS_INTERSTITIAL:
        RaiseEvent(id, [&](Delegate& target) { target.OnInterstitialDismissed(id); });
        break;
    default:
        RaiseEvent(id, [&](Delegate& target) { target.OnLeaveApplication(id); });
        break;
    }
}

void InterstitialManager::RequestInterstitial(const std::string& moduleIdentifier)
{
    if (!IsInitialized)
        return;
    if (std::shared_ptr<kvinternal::InterstitialConnector> module = GetModule(moduleIdentifier))
        module->RequestInterstitial();
}

bool InterstitialManager::IsInterstitialReady(const std::string& moduleIdentifier)
{
    if (!IsInitialized)
        return false;
    std::shared_ptr<kvinternal::InterstitialConnector> module = GetModule(moduleIdentifier);
    return module != nullptr && module->IsInterstitialReady();
}

void InterstitialManager::ShowInterstitial(const std::string& moduleIdentifier)
{
    if (!IsInitialized)
        return;
    if (std::shared_ptr<kvinternal::InterstitialConnector> module = GetModule(moduleIdentifier))
        module->ShowInterstitial();
}
} // namespace kvutil

ORVEX_SCRIPT_CLASS(kvutil::InterstitialManager, "Game.dll", "kvutil", "InterstitialManager", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
}
