#include "Runtime/Serialize/AssetBundleManager.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/AssetBundle.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace
{
AssetBundleManager* gAssetBundleManager = nullptr;

// Static object of area "AssetBundle", name "AssetBundleManager".
void CreateAssetBundleManager(void*)
{
    GetAssetBundleManager();
}

void DestroyAssetBundleManager(void*)
{
    AssetBundleManager* manager = gAssetBundleManager;
    gAssetBundleManager = nullptr;
    if (manager != nullptr)
        ORVEX_DELETE(manager, kMemSerialization);
}

StaticInitCleanupRegistration gAssetBundleManagerRegistration(CreateAssetBundleManager,
                                                              DestroyAssetBundleManager, 0);

const char* TextOf(const ConstantString& text)
{
    return text.c_str() != nullptr ? text.c_str() : "";
}

struct NameOrder
{
    bool operator()(const std::pair<ConstantString, AssetBundle*>& entry, const char* name) const
    {
        return std::strcmp(TextOf(entry.first), name) < 0;
    }
};

bool RecordLess(const PreloadRecord& a, const PreloadRecord& b)
{
    if (a.scriptFlag != b.scriptFlag)
        return a.scriptFlag < b.scriptFlag;
    if (a.fileIndex != b.fileIndex)
        return a.fileIndex < b.fileIndex;
    return a.localIdentifier < b.localIdentifier;
}

int StoredClassID(PersistentManager* manager, InstanceID instanceID)
{
    return manager != nullptr ? manager->GetSerializedClassID(instanceID) : -1;
}
} // namespace

AssetBundleManager& GetAssetBundleManager()
{
    if (gAssetBundleManager == nullptr)
        gAssetBundleManager = ORVEX_NEW(AssetBundleManager, kMemSerialization)();
    return *gAssetBundleManager;
}

AssetBundleManager* GetAssetBundleManagerIfExists()
{
    return gAssetBundleManager;
}

AssetBundleManager::~AssetBundleManager() = default;

AssetBundle* AssetBundleManager::FindBundle(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    auto at = std::lower_bound(m_Bundles.begin(), m_Bundles.end(), name, NameOrder());
    if (at == m_Bundles.end() || std::strcmp(TextOf(at->first), name) != 0)
        return nullptr;
    return at->second;
}

bool AssetBundleManager::RegisterBundle(AssetBundle& bundle)
{
    const char* name = bundle.GetAssetBundleName();
    if (name == nullptr || name[0] == '\0')
        return false;
    auto at = std::lower_bound(m_Bundles.begin(), m_Bundles.end(), name, NameOrder());
    if (at != m_Bundles.end() && std::strcmp(TextOf(at->first), name) == 0)
        return at->second == &bundle;
    ConstantString key;
    key.assignText(name, kMemSerialization);
    m_Bundles.insert(at, std::make_pair(key, &bundle));
    return true;
}

void AssetBundleManager::RegisterScene(const std::string& sceneName, AssetBundle& bundle)
{
    m_Scenes[sceneName] = &bundle;
}

void AssetBundleManager::UnregisterBundle(AssetBundle& bundle)
{
    for (auto it = m_Bundles.begin(); it != m_Bundles.end();)
    {
        if (it->second == &bundle)
            it = m_Bundles.erase(it);
        else
            ++it;
    }
    for (auto it = m_Scenes.begin(); it != m_Scenes.end();)
    {
        if (it->second == &bundle)
            it = m_Scenes.erase(it);
        else
            ++it;
    }
}

void AssetBundleManager::CollectDependencyPreloads(const std::vector<ConstantString>& dependencies,
                                                   const dynamic_array<InstanceID>& list,
                                                   std::set<InstanceID>& collected) const
{
    for (InstanceID instanceID : list)
    {
        if (!collected.insert(instanceID).second)
            continue;
        for (const ConstantString& dependency : dependencies)
        {
            const AssetBundle* bundle = FindBundle(TextOf(dependency));
            if (bundle == nullptr)
                continue;
            dynamic_array<InstanceID> slices(kMemTempAlloc);
            if (!bundle->AppendPreloadsOfAsset(instanceID, slices))
                continue;
            CollectDependencyPreloads(bundle->GetDependencies(), slices, collected);
            break;
        }
    }
}

void AssetBundleManager::OrderPreloadList(const std::vector<ConstantString>& dependencies,
                                          dynamic_array<InstanceID>& list, bool scriptsOnly) const
{
    if (list.empty())
        return;
    PersistentManager* manager = GetPersistentManager();

    dynamic_array<InstanceID> candidates(kMemTempAlloc);
    if (dependencies.empty())
    {
        for (InstanceID instanceID : list)
        {
            if (!scriptsOnly || StoredClassID(manager, instanceID) == AssetBundle::kScriptClassID)
                candidates.push_back(instanceID);
        }
    }
    else
    {
        std::set<InstanceID> collected;
        CollectDependencyPreloads(dependencies, list, collected);
        for (InstanceID instanceID : collected)
            candidates.push_back(instanceID);
    }

    std::vector<PreloadRecord> records;
    records.reserve(candidates.size());
    for (InstanceID instanceID : candidates)
    {
        const int classID = StoredClassID(manager, instanceID);
        const bool script = classID == AssetBundle::kScriptClassID;
        if (scriptsOnly && !script)
            continue;
        PreloadRecord record;
        record.instanceID = instanceID;
        record.scriptFlag = script ? -1 : 0;
        ObjectLocation location;
        if (manager != nullptr && manager->InstanceIDToFileLocation(instanceID, location))
        {
            record.fileIndex = location.fileIndex;
            record.localIdentifier = location.pathID;
        }
        records.push_back(record);
    }
    std::stable_sort(records.begin(), records.end(), &RecordLess);

    list.clear();
    for (const PreloadRecord& record : records)
        list.push_back(record.instanceID);
}

std::string GetAssetBundleArchiveFolder(const std::string& fileName)
{
    if (StartsWith(fileName, "CustomAssetBundle") || StartsWith(fileName, "CAB"))
        return fileName + "/";
    if (StartsWith(fileName, "BuildPlayer"))
        return PathStripExtension(PathLastComponent(fileName)) + "/";
    return std::string();
}

std::string AssetBundleManager::GetScenePath(const std::string& sceneName) const
{
    auto found = m_Scenes.find(sceneName);
    if (found == m_Scenes.end() || found->second == nullptr)
        return std::string();
    const std::string folder =
        "archive:/" + GetAssetBundleArchiveFolder(found->second->GetFirstContainedFileName());
    return PathAppendComponent(folder, "BuildPlayer-" + sceneName);
}
