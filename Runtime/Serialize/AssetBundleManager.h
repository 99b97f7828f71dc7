#pragma once
// The registry of loaded bundles: bundle names to bundles (for the dependency walk of the
// preload order) and scene names to bundles (for scene loading). Created at engine start-up,
// destroyed at shutdown. Main thread only.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/ConstantString.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class AssetBundle;

// One object to preload, as the ordering sorts it.
struct PreloadRecord
{
    InstanceID instanceID = 0;
    int32_t fileIndex = -1;
    int64_t localIdentifier = 0;
    // -1 for an object of the script class (scripts sort first), else 0.
    int32_t scriptFlag = 0;
};

class AssetBundleManager
{
public:
    AssetBundleManager() = default;
    ~AssetBundleManager();
    AssetBundleManager(const AssetBundleManager&) = delete;
    AssetBundleManager& operator=(const AssetBundleManager&) = delete;

    // Byte-wise search of the bundle names; null when none is registered under the name.
    AssetBundle* FindBundle(const char* name) const;

    // Reorders the instance IDs in place: with dependencies, the list grows by the preload
    // slices of the dependency bundles that contain its objects (walked recursively) and is
    // taken in ascending ID order first; with scriptsOnly only objects stored with the script
    // class stay. Then scripts first, file by file (ascending file index), by local
    // identifier. IDs the persistent manager does not know sort as non-scripts.
    void OrderPreloadList(const std::vector<ConstantString>& dependencies, dynamic_array<InstanceID>& list,
                          bool scriptsOnly) const;
    // For each ID new to the set: insert it; the first dependency bundle whose container
    // holds it as an asset adds that entry's slices, walked with its own dependencies.
    void CollectDependencyPreloads(const std::vector<ConstantString>& dependencies,
                                   const dynamic_array<InstanceID>& list,
                                   std::set<InstanceID>& collected) const;

    // "archive:/" + the archive folder of the scene's bundle's first contained file, joined
    // with "BuildPlayer-" + the scene name; empty for a scene no bundle registered.
    std::string GetScenePath(const std::string& sceneName) const;

    // Registration, done by AssetBundleLoading.cpp.
    // Under the bundle's m_AssetBundleName; false (nothing changes) for an empty name or a
    // name another bundle holds. Registering a bundle again changes nothing and answers true.
    bool RegisterBundle(AssetBundle& bundle);
    // A later registration of the scene name replaces an earlier one.
    void RegisterScene(const std::string& sceneName, AssetBundle& bundle);
    // Removes the bundle's name and every scene that names it.
    void UnregisterBundle(AssetBundle& bundle);
    size_t GetBundleCount() const { return m_Bundles.size(); }

private:
    // Sorted by byte-wise comparison of the names.
    std::vector<std::pair<ConstantString, AssetBundle*>> m_Bundles;
    std::map<std::string, AssetBundle*> m_Scenes;
};

// Created by the static initialisation of the engine runtime (or on first use before it).
AssetBundleManager& GetAssetBundleManager();
// Null before start-up and after shutdown.
AssetBundleManager* GetAssetBundleManagerIfExists();

// The folder below "archive:/" under which a bundle's files are mounted: the whole name and
// "/" for a name beginning with "CustomAssetBundle" or "CAB", the last path component
// without extension and "/" for a name beginning with "BuildPlayer", else empty.
std::string GetAssetBundleArchiveFolder(const std::string& fileName);
