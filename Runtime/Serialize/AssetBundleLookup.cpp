// Taking objects out of a bundle: the name lookup over the container, the preload slices and
// the collection of matching objects.
#include <algorithm>
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/AsciiCase.h"
#include "Runtime/Serialize/AssetBundle.h"
#include "Runtime/Serialize/AssetBundleManager.h"

namespace
{
std::string NormalizeRequest(const std::string& name)
{
    std::string lowered = ToLowerASCII(name);
    ConvertBackslashesToSlashes(lowered);
    return lowered;
}

struct KeyOrder
{
    bool operator()(const AssetBundle::ContainerEntry& entry, const std::string& key) const
    {
        return entry.first < key;
    }
    bool operator()(const std::string& key, const AssetBundle::ContainerEntry& entry) const
    {
        return key < entry.first;
    }
};
} // namespace

AssetBundle::Range AssetBundle::GetPathRange(const std::string& name) const
{
    std::string key = NormalizeRequest(name);
    if (key.find('/') == std::string::npos)
    {
        // A short name: the first key whose last component (without extension when the
        // request has none) is the request.
        const bool withExtension = !PathGetExtension(key).empty();
        for (const ContainerEntry& entry : m_Container)
        {
            const std::string component =
                PathLastComponent(withExtension ? entry.first : PathStripExtension(entry.first));
            if (component == key)
            {
                key = entry.first;
                break;
            }
        }
    }
    return std::equal_range(m_Container.begin(), m_Container.end(), key, KeyOrder());
}

bool AssetBundle::AppendPreloadsOfAsset(InstanceID asset, dynamic_array<InstanceID>& preloads) const
{
    bool found = false;
    const int32_t tableSize = int32_t(m_PreloadTable.size());
    for (const ContainerEntry& entry : m_Container)
    {
        const AssetInfo& info = entry.second;
        if (info.asset.GetInstanceID() != asset)
            continue;
        found = true;
        // A slice outside the table (a damaged bundle) contributes what lies inside.
        const int32_t begin = std::max(info.preloadIndex, 0);
        const int32_t end = std::min<int64_t>(int64_t(info.preloadIndex) + info.preloadSize, tableSize);
        for (int32_t i = begin; i < end; ++i)
            preloads.push_back(m_PreloadTable[size_t(i)].GetInstanceID());
    }
    return found;
}

void AssetBundle::PreloadAssetInfo(const AssetInfo& info, bool scriptsOnly) const
{
    dynamic_array<InstanceID> preloads(kMemTempAlloc);
    const int32_t tableSize = int32_t(m_PreloadTable.size());
    const int32_t begin = std::max(info.preloadIndex, 0);
    const int32_t end = std::min<int64_t>(int64_t(info.preloadIndex) + info.preloadSize, tableSize);
    for (int32_t i = begin; i < end; ++i)
        preloads.push_back(m_PreloadTable[size_t(i)].GetInstanceID());
    GetAssetBundleManager().OrderPreloadList(m_Dependencies, preloads, scriptsOnly);
    for (InstanceID instanceID : preloads)
        PPtrToObject(instanceID);
}

void AssetBundle::CollectAssets(const std::string& name, int classID, std::vector<Object*>& result,
                                bool firstOnly)
{
    auto derivesFrom = [](Object& object, const void* userData) {
        return object.IsDerivedFrom(*static_cast<const int*>(userData));
    };
    CollectAssets(name, derivesFrom, &classID, result, firstOnly);
}

void AssetBundle::CollectAssets(const std::string& name, AssetFilter matches, const void* userData,
                                std::vector<Object*>& result, bool firstOnly)
{
    // The whole container only for the sub-asset form (an empty name looks up nothing for
    // LoadAsset). The container may change while objects load (this very bundle read again):
    // walk a copy.
    const Range range = name.empty() && !firstOnly ? GetAllEntries() : GetPathRange(name);
    const std::vector<ContainerEntry> entries(range.first, range.second);
    for (const ContainerEntry& entry : entries)
    {
        const AssetInfo& info = entry.second;
        PreloadAssetInfo(info, true);
        Object* object = PPtrToObject(info.asset.GetInstanceID());
        if (object == nullptr || !matches(*object, userData))
            continue;
        PreloadAssetInfo(info, false);
        result.push_back(object);
        if (firstOnly)
            return;
    }
}

Object* AssetBundle::LoadAsset(const std::string& name, int classID)
{
    std::vector<Object*> found;
    CollectAssets(name, classID, found, true);
    return found.empty() ? nullptr : found.front();
}

void AssetBundle::LoadAssetWithSubAssets(const std::string& name, int classID, std::vector<Object*>& result)
{
    CollectAssets(name, classID, result, false);
}
