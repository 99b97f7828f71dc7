#pragma once
// The native expansion file manager's C entry points: the one declaration both halves use.
#include <cstdint>

extern "C" {
bool ExpansionFileManager_configure(int32_t callbackObject);
bool ExpansionFileManager_createModule(const char* moduleId, const char* moduleType);
void ExpansionFileManager_initModule(const char* moduleId);
void ExpansionFileManager_disposeModule(const char* moduleId);
void ExpansionFileManager_checkForExpansionFiles(const char* moduleId);
}
