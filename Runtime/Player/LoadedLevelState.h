#pragma once
// The record of the level that is loaded now, for the whole run.
#include <string>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"

struct LoadedLevelState
{
    // Build index; -1 before any load and for a level from a streamed scene bundle.
    int32_t levelIndex = -1;
    std::string levelPath;
    dynamic_array<InstanceID> keptObjects{kMemDynamicArray};
    bool fromBundle = false;
    std::string bundleSceneName;
    // Set when a load from a bundle is requested, taken over when that load completes.
    std::string pendingBundleSceneName;

    void Reset(int index);
};

LoadedLevelState& GetLoadedLevelState();
