#pragma once
// The native virtual-currency manager's C entry points: the one declaration both halves use.
#include <cstdint>

extern "C" {
void VirtualCurrencyManager_configure(int32_t callbackObject);
bool VirtualCurrencyManager_createModule(const char* moduleId, const char* moduleType);
void VirtualCurrencyManager_initModule(const char* moduleId);
void VirtualCurrencyManager_disposeModule(const char* moduleId);
bool VirtualCurrencyManager_requestOffers(const char* moduleId);
bool VirtualCurrencyManager_requestCurrencyUpdate(const char* moduleId);
// The purse has saved the coins of that issue stamp: the rewards server may be told.
void VirtualCurrencyManager_confirmCurrencyUpdate(const char* issued);
}
