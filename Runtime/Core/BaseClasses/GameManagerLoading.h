#pragma once
// Loading and checking the managers of the manager table at start-up and after a load.
#include <string>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

template <class T> class dynamic_array;
class LoadedObjectQueuesInterface;

// Loads the seven managers start-up needs first; the error text, empty on success.
std::string PreloadGlobalManagers(const std::string& mainDataPath);
// Loads (or creates from code) and checks every global manager; the error text, empty on success.
std::string PlayerLoadGlobalManagers(const std::string& mainDataPath);
// Fills the table from the managers of a finished load; creates the missing ones.
void RegisterLoadedGameManagers(LoadedObjectQueuesInterface& queues);
// Appends the instance IDs of the table's level managers; with onlyCollected only those
// that go with their scene.
void CollectLevelManagerIDs(dynamic_array<InstanceID>& output, bool onlyCollected);
void DestroyLevelManagers();
