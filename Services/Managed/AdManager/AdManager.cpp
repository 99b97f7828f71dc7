#include "Services/Managed/AdManager/AdManager.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Services/Managed/Core/MessageArgumentReaders.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/iOS/AdManager/AdEntryPoints.h"

namespace kvinternal
{
int32_t AdConnectorObjC::sConnectorCount = 0;

AdConnectorObjC::AdConnectorObjC(const std::string& moduleIdentifier, const std::string& moduleType,
                                 const std::string& moduleClass)
    : AdConnector(moduleIdentifier, moduleType, moduleClass)
{
    if (sConnectorCount == 0)
        AdManager_configure(kvutil::AdManager::Instance()->GetReceiverId());
    ++sConnectorCount;
}

bool AdConnectorObjC::Create()
{
    FrameworkWrapper_initDictionary();
    for (const auto& setting : kvutil::AdManager::Instance()->GetBackendData(ModuleIdentifier))
        FrameworkWrapper_insertInDictionary(setting.first, setting.second);
    return AdManager_createModule(ModuleIdentifier.c_str(), ModuleClass.c_str());
}

void AdConnectorObjC::Init()
{
    AdManager_initModule(ModuleIdentifier.c_str());
}

void AdConnectorObjC::Dispose()
{
    AdManager_disposeModule(ModuleIdentifier.c_str());
    --sConnectorCount;
}

void AdConnectorObjC::RequestAd()
{
    AdManager_requestAd(ModuleIdentifier.c_str());
    mAdVisible = true;
}

void AdConnectorObjC::SetAdVisibility(bool visible)
{
    mAdVisible = visible;
    AdManager_setAdVisiblity(ModuleIdentifier.c_str(), visible);
}

OrvexEngine::Vector2 AdConnectorObjC::GetAdDimension()
{
    return OrvexEngine::Vector2{static_cast<float>(AdManager_getAdWidth(ModuleIdentifier.c_str())),
                                static_cast<float>(AdManager_getAdHeight(ModuleIdentifier.c_str()))};
}

void AdBackendDummy::RequestAd()
{
    NativeMessageHandler::FireNativeCallback(kvutil::AdManager::Instance()->GetReceiverId(),
                                             CALLBACK_FIRE_ON_AD_FAILED, ModuleIdentifier, MakeArguments({"2"}));
}
} // namespace kvinternal

namespace kvutil
{
namespace
{
const float kAdFixDelay = 40.0f;
}

void AdManager::RegisterPlugin()
{
    PluginRegistry::RegisterPlugin(PluginDescriptor("AdManager", "2.0.0", ""));
}

std::shared_ptr<kvinternal::AdConnector> AdManager::CreateDummyConnector(const std::string& moduleIdentifier)
{
    return std::make_shared<kvinternal::AdBackendDummy>(moduleIdentifier);
}

std::shared_ptr<kvinternal::AdConnector> AdManager::Find(const std::string& moduleIdentifier) const
{
    if (!IsInitialized)
        return nullptr;
    return GetModule(moduleIdentifier);
}

void AdManager::OnNativeMessageReceived(int32_t messageIdentifier, const std::string& moduleIdentifier,
                                        const kvinternal::MessageArguments& messageArguments,
                                        const kvinternal::MessageData&)
{
    using kvinternal::AdConnector;
    const std::string& id = moduleIdentifier;
    switch (messageIdentifier)
    {
    case AdConnector::CALLBACK_FIRE_ON_AD_RECEIVED:
        UnscheduleAdFix(id);
        if (std::shared_ptr<AdConnector> connector = Find(id))
            connector->HasReceivedAd = true;
        RaiseEvent(id, [&](Delegate& target) { target.OnAdReceived(id); });
        break;
    case AdConnector::CALLBACK_FIRE_ON_AD_FAILED:
    {
        const int32_t code = kvinternal::ReadInt32Argument(messageArguments, 0);
        if (code == ERROR_NETWORK)
            if (std::shared_ptr<AdConnector> connector = Find(id))
                if (connector->GetAdVisibility() && !connector->HasReceivedAd)
                    ScheduleAdFix(id);
        RaiseEvent(id, [&](Delegate& target) { target.OnAdFailed(id, code); });
        break;
    }
    case AdConnector::CALLBACK_FIRE_ON_PRESENT_AD:
        RaiseEvent(id, [&](Delegate& target) { target.OnPresentAd(id); });
        break;
    case AdConnector::CALLBACK_FIRE_ON_AD_DISMISSED:
        RaiseEvent(id, [&](Delegate& target) { target.OnAdDismissed(id); });
        break;
    case AdConnector::CALLBACK_FIRE_ON_LEAVE_APPLICATION:
        RaiseEvent(id, [&](Delegate& target) { target.OnLeaveApplication(id); });
        break;
    default:
        break;
    }
}

void AdManager::RequestAd(const std::string& moduleIdentifier)
{
    UnscheduleAdFix(moduleIdentifier);
    if (std::shared_ptr<kvinternal::AdConnector> connector = Find(moduleIdentifier))
        connector->RequestAd();
}

void AdManager::SetAdVisibility(bool visible, const std::string& moduleIdentifier)
{
    std::shared_ptr<kvinternal::AdConnector> connector = Find(moduleIdentifier);
    if (connector == nullptr)
        return;
    if (!visible)
        UnscheduleAdFix(moduleIdentifier);
    connector->SetAdVisibility(visible);
}

bool AdManager::GetAdVisibility(const std::string& moduleIdentifier)
{
    std::shared_ptr<kvinternal::AdConnector> connector = Find(moduleIdentifier);
    return connector != nullptr && connector->GetAdVisibility();
}

OrvexEngine::Vector2 AdManager::GetAdDimension(const std::string& moduleIdentifier)
{
    std::shared_ptr<kvinternal::AdConnector> connector = Find(moduleIdentifier);
    return connector != nullptr ? connector->GetAdDimension() : OrvexEngine::Vector2{0.0f, 0.0f};
}

void AdManager::ScheduleAdFix(const std::string& moduleIdentifier)
{
    if (mScheduledAdFix.count(moduleIdentifier) != 0)
        return;
    mScheduledAdFix[moduleIdentifier] =
        StartCoroutine(ScriptString("RequestAdFix"), ScriptValue(ScriptString(moduleIdentifier)));
}

void AdManager::UnscheduleAdFix(const std::string& moduleIdentifier)
{
    mScheduledAdFix.erase(moduleIdentifier);
}

ScriptCoroutine AdManager::RequestAdFix(ScriptString moduleIdentifier)
{
    const std::string identifier = std::string(moduleIdentifier.View());
    co_yield WaitForSeconds{kAdFixDelay};
    if (mScheduledAdFix.count(identifier) != 0)
        RequestAd(identifier);
}
} // namespace kvutil

ORVEX_SCRIPT_CLASS(kvutil::AdManager, "Game.dll", "kvutil", "AdManager", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(RequestAdFix);
}
