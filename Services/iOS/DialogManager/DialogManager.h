#pragma once
// The native dialog manager: its modules, the C entry points the managed connector calls and
// the button reports back to the managed manager.
#include <cstdint>
#include <string>
#include "Services/iOS/DialogManager/DialogEntryPoints.h"

class NativeModuleManager;

NativeModuleManager& GetNativeDialogManager();
// One message: callback index 0, the module, the button number in decimal.
void FireOnDialogButtonPressed(const std::string& moduleIdentifier, int32_t buttonNumber);
