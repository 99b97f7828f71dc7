#pragma once
// The native dialog manager: its modules, the C entry points the managed connector calls and
// the button reports back to the managed manager.
#include <cstdint>
#include <string>

class NativeModuleManager;

NativeModuleManager& GetNativeDialogManager();
// One message: callback index 0, the module, the button number in decimal.
void FireOnDialogButtonPressed(const std::string& moduleIdentifier, int32_t buttonNumber);

extern "C" {
bool DialogManager_configure(int32_t callbackObject);
bool DialogManager_createModule(const char* moduleId, const char* moduleType);
void DialogManager_initModule(const char* moduleId);
void DialogManager_disposeModule(const char* moduleId);
bool DialogManager_requestDialog(const char* moduleId, int32_t requestType);
bool DialogManager_checkShowDialog(const char* moduleId, int32_t requestType);
void DialogManager_sendDialogButtonPressed(const char* moduleId, int32_t buttonNumber);
}
