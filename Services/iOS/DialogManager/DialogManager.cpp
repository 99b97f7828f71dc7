#include "Services/iOS/DialogManager/DialogManager.h"
#include <memory>
#include "Services/iOS/Core/ConfigurationDictionary.h"
#include "Services/iOS/Core/FrameworkWrapperInterop.h"
#include "Services/iOS/Core/NativeModuleManager.h"
#include "Services/iOS/DialogManager/DialogBackend.h"

using FrameworkWrapperInterop::GenerateStringFromCString;

NativeModuleManager& GetNativeDialogManager()
{
    static NativeModuleManager manager("DialogManager");
    return manager;
}

void FireOnDialogButtonPressed(const std::string& moduleIdentifier, int32_t buttonNumber)
{
    GetNativeDialogManager().Fire(0, moduleIdentifier, {std::to_string(buttonNumber)});
}

namespace
{
std::shared_ptr<DialogBackend> FindDialog(const char* moduleId)
{
    return std::dynamic_pointer_cast<DialogBackend>(GetNativeDialogManager().Find(GenerateStringFromCString(moduleId)));
}
} // namespace

extern "C" {
bool DialogManager_configure(int32_t callbackObject)
{
    GetNativeDialogManager().Configure(callbackObject);
    return true;
}

bool DialogManager_createModule(const char* moduleId, const char* moduleType)
{
    std::unique_ptr<BackendData> data = TakeConfigurationDictionary();
    return GetNativeDialogManager().CreateModule(GenerateStringFromCString(moduleId),
                                                 GenerateStringFromCString(moduleType), data.get());
}

void DialogManager_initModule(const char* moduleId)
{
    GetNativeDialogManager().InitModule(GenerateStringFromCString(moduleId));
}

void DialogManager_disposeModule(const char* moduleId)
{
    GetNativeDialogManager().DisposeModule(GenerateStringFromCString(moduleId));
}

bool DialogManager_requestDialog(const char* moduleId, int32_t requestType)
{
    std::shared_ptr<DialogBackend> dialog = FindDialog(moduleId);
    return dialog != nullptr && dialog->RequestDialog(requestType);
}

bool DialogManager_checkShowDialog(const char* moduleId, int32_t requestType)
{
    std::shared_ptr<DialogBackend> dialog = FindDialog(moduleId);
    return dialog != nullptr && dialog->CheckShowDialog(requestType);
}

void DialogManager_sendDialogButtonPressed(const char* moduleId, int32_t buttonNumber)
{
    GetNativeDialogManager().Schedule(GenerateStringFromCString(moduleId), [buttonNumber](NativeBackend* backend) {
        if (auto* dialog = dynamic_cast<DialogBackend*>(backend))
            dialog->SendDialogButtonPressed(buttonNumber);
    });
}
}
