#pragma once
// The native more-games manager's C entry points: the one declaration both halves use.
#include <cstdint>

extern "C" {
void MoreGamesManager_configure(int32_t callbackObject);
bool MoreGamesManager_createModule(const char* moduleId, const char* moduleType);
void MoreGamesManager_initModule(const char* moduleId);
void MoreGamesManager_disposeModule(const char* moduleId);
void MoreGamesManager_displayMoreGames(const char* moduleId);
}
