#pragma once
// The native dialog manager's C entry points: the one declaration both halves use.
#include <cstdint>

extern "C" {
bool DialogManager_configure(int32_t callbackObject);
bool DialogManager_createModule(const char* moduleId, const char* moduleType);
void DialogManager_initModule(const char* moduleId);
void DialogManager_disposeModule(const char* moduleId);
bool DialogManager_requestDialog(const char* moduleId, int32_t requestType);
bool DialogManager_checkShowDialog(const char* moduleId, int32_t requestType);
void DialogManager_sendDialogButtonPressed(const char* moduleId, int32_t buttonNumber);
}
