#pragma once
// Bringing the player up from its data folder, the record of the loaded level, level
// loading by name or index, and shutting the player down.
#include <string>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class LoadedObjectQueues;
class Object;
class WWW;

void InitializeEngineStatics();
void CleanupEngineStatics();

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& resourcesFolder);
bool PlayerInitEngineGraphics();
void PlayerLoadFirstLevel();
// Main thread: ends the run for a data file that a load on another thread could not open.
void EndPlayerOnDeferredDataFileFailure();

// Resolves a level by name (index -1) or build index to its level file, shared-assets file
// and scene index; logs and answers false when the level is not in the build.
bool GetLevelPathForLoad(const std::string& name, int index, std::string& levelPath, std::string& sharedPath,
                         int& sceneIndex);
// Main thread, when a single-scene load has its objects in memory: replaces the running
// scene by the loaded one, sparing the objects kept across loads.
void CompleteLevelLoad(int sceneIndex, const std::string& levelPath, LoadedObjectQueues& loadedObjects);
// What hides the shell's on-screen keyboard, first thing of every level load; null: none.
void SetLevelLoadKeyboardHide(void (*hide)());
// What sends the hardware statistics once graphics start, into the player's download slot,
// which the player cleanup releases; null: nothing is sent.
void SetHardwareStatisticsSender(void (*send)(WWW** handle));
typedef void (*HardwareStatisticsSender)(WWW** handle);
HardwareStatisticsSender GetHardwareStatisticsSender();
void KeepObjectAcrossLoads(Object* object);
int GetLoadedLevelIndex();
std::string GetLoadedLevelName();

void SendApplicationFocus(bool focus);
bool NotifyApplicationQuit(bool force);
bool PlayerCleanup(bool force);

