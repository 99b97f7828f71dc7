#pragma once
// The native banner manager's C entry points: the one declaration both halves use.
#include <cstdint>

extern "C" {
void AdManager_configure(int32_t callbackObject);
bool AdManager_createModule(const char* moduleId, const char* moduleType);
void AdManager_initModule(const char* moduleId);
void AdManager_disposeModule(const char* moduleId);
void AdManager_requestAd(const char* moduleId);
void AdManager_setAdVisiblity(const char* moduleId, bool visibility);
int32_t AdManager_getAdWidth(const char* moduleId);
int32_t AdManager_getAdHeight(const char* moduleId);
}
