#include "Services/Managed/DialogManager/DialogManager.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/Core/Utility.h"
#include "Services/iOS/DialogManager/DialogEntryPoints.h"

namespace kvinternal
{
int32_t DialogConnectorObjC::sConnectorCount = 0;

DialogConnectorObjC::DialogConnectorObjC(const std::string& moduleIdentifier, const std::string& moduleType,
                                         const std::string& moduleClass)
    : DialogConnector(moduleIdentifier, moduleType, moduleClass)
{
    ConfigureStaticData();
}

void DialogConnectorObjC::ConfigureStaticData()
{
    if (sConnectorCount == 0)
        DialogManager_configure(kvutil::DialogManager::Instance()->GetReceiverId());
    ++sConnectorCount;
}

void DialogConnectorObjC::DisposeStaticData()
{
    --sConnectorCount;
}

bool DialogConnectorObjC::Create()
{
    FrameworkWrapper_initDictionary();
    for (const auto& setting : kvutil::DialogManager::Instance()->GetBackendData(ModuleIdentifier))
        FrameworkWrapper_insertInDictionary(setting.first, setting.second);
    return DialogManager_createModule(ModuleIdentifier.c_str(), ModuleClass.c_str());
}

void DialogConnectorObjC::Init()
{
    DialogManager_initModule(ModuleIdentifier.c_str());
}

void DialogConnectorObjC::Dispose()
{
    DialogManager_disposeModule(ModuleIdentifier.c_str());
    DisposeStaticData();
}

bool DialogConnectorObjC::RequestDialog(int32_t requestType)
{
    return DialogManager_requestDialog(ModuleIdentifier.c_str(), requestType);
}

bool DialogConnectorObjC::CheckShowDialog(int32_t requestType)
{
    return DialogManager_checkShowDialog(ModuleIdentifier.c_str(), requestType);
}

void DialogConnectorObjC::SendDialogButtonPressed(int32_t buttonNumber)
{
    DialogManager_sendDialogButtonPressed(ModuleIdentifier.c_str(), buttonNumber);
}
} // namespace kvinternal

namespace kvutil
{
void DialogManager::RegisterPlugin()
{
    PluginRegistry::RegisterPlugin(PluginDescriptor("DialogManager", "2.0.0", ""));
}

std::shared_ptr<kvinternal::DialogConnector> DialogManager::CreateDummyConnector(const std::string& moduleIdentifier)
{
    return std::make_shared<kvinternal::DialogBackendDummy>(moduleIdentifier);
}

void DialogManager::OnNativeMessageReceived(int32_t messageIdentifier, const std::string& moduleIdentifier,
                                            const kvinternal::MessageArguments& messageArguments,
                                            const kvinternal::MessageData&)
{
    if (messageIdentifier != CALLBACK_FIRE_ON_DIALOG_BUTTON_PRESSED)
        return;
    const std::string* first = kvinternal::ArgumentAt(messageArguments, 0);
    int32_t buttonNumber = 0;
    if (first == nullptr)
        throw NullReferenceException("Object reference not set to an instance of an object");
    if (!Utility::TryParseInt32(*first, buttonNumber))
        throw FormatException("Input string was not in a correct format.");
    RaiseEvent(moduleIdentifier, [&](Delegate& target) { target.OnDialogButtonPressed(moduleIdentifier, buttonNumber); });
}

bool DialogManager::RequestDialog(int32_t requestType, const std::string& moduleIdentifier)
{
    if (!IsInitialized)
        return false;
    std::shared_ptr<kvinternal::DialogConnector> module = GetModule(moduleIdentifier);
    return module != nullptr && module->RequestDialog(requestType);
}

bool DialogManager::CheckShowDialog(int32_t requestType, const std::string& moduleIdentifier)
{
    if (!IsInitialized)
        return false;
    std::shared_ptr<kvinternal::DialogConnector> module = GetModule(moduleIdentifier);
    return module != nullptr && module->CheckShowDialog(requestType);
}

void DialogManager::SendDialogButtonPressed(int32_t buttonNumber, const std::string& moduleIdentifier)
{
    if (!IsInitialized)
        return;
    if (std::shared_ptr<kvinternal::DialogConnector> module = GetModule(moduleIdentifier))
        module->SendDialogButtonPressed(buttonNumber);
}
} // namespace kvutil

ORVEX_SCRIPT_CLASS(kvutil::DialogManager, "Game.dll", "kvutil", "DialogManager", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
}
