#pragma once
// The engine's steps between scenes: unloading the objects of the current scene, and
// activating the objects of a newly loaded scene or of the player's main data.
#include <string>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

template <class T> class dynamic_array;
class LoadedObjectQueues;

// Destroys every game object that is neither persistent nor protected by hide flag 4,
// then the level managers, and prints the time taken.
void UnloadSceneObjects();
// Live game objects with neither the persistent bit nor hide flag 4.
void CollectUnkeptGameObjects(dynamic_array<InstanceID>& output);
void CallSceneAwakeCallbacks(const std::string& sceneName, LoadedObjectQueues& queues, int loadMode);
// Registers the queued objects, then the scene callbacks and their after-load operations.
void AwakeLoadedObjects(const std::string& sceneName, LoadedObjectQueues& queues, int loadMode);
// Activation of the main data file "mainData" (load mode 2).
void AwakeMainData(LoadedObjectQueues& queues);
// Activation of a level loaded in one step.
void AwakeLevelObjects(const std::string& sceneName, LoadedObjectQueues& queues);
// The common steps after a level's objects are active.
void AfterLevelLoaded();
