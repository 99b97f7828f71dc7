#include "Runtime/Core/BaseClasses/TagManager.h"
#include <cstdio>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Logging/LogAssert.h"

IMPLEMENT_CLASS(TagManager)

namespace
{
const std::string kEmptyName;

struct DefaultEntry
{
    int value;
    const char* name;
};

// Registration order matters: the first registration of a name or value wins.
const DefaultEntry kDefaultTags[] = {
    {0, "Untagged"}, {1, "Respawn"},        {2, "Finish"}, {3, "EditorOnly"},
    {5, "MainCamera"}, {7, "GameController"}, {6, "Player"},
};

const DefaultEntry kDefaultLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"},
};

bool IsLayerIndex(int index)
{
    return index >= 0 && index < TagManager::kLayerCount;
}
} // namespace

TagManager::TagManager(MemoryLabel label) : GlobalGameManager(label), m_DefaultSortingLayerIndex(0) {}

TagManager::~TagManager() = default;

void TagManager::Reset()
{
    GlobalGameManager::Reset();
    ResetToDefaults();
}

bool TagManager::TypeFlag() const
{
    return true;
}

int TagManager::StringToTag(const char* name) const
{
    if (name == nullptr)
        return -1;
    auto it = m_StringToTag.find(name);
    return it != m_StringToTag.end() ? it->second : -1;
}

const std::string& TagManager::TagToString(int tag) const
{
    auto it = m_TagToString.find(tag);
    return it != m_TagToString.end() ? it->second : kEmptyName;
}

int TagManager::StringToLayer(const char* name) const
{
    if (name == nullptr)
        return -1;
    auto it = m_StringToLayer.find(name);
    return it != m_StringToLayer.end() ? it->second : -1;
}

const std::string& TagManager::LayerToString(int index) const
{
    if (!IsLayerIndex(index))
    {
        ErrorString("Layer index out of bounds");
        return kEmptyName;
    }
    return m_LayerNames[index];
}

void TagManager::RegisterTag(int tag, const char* name)
{
    const std::string text = name != nullptr ? name : "";
    if (!m_StringToTag.insert(std::make_pair(text, tag)).second && !text.empty())
        LogString(("Default GameObject Tag: " + text + " already registered").c_str());
    if (!m_TagToString.insert(std::make_pair(tag, text)).second)
        LogString(("Default GameObject Tag for name: " + text + " already registered").c_str());
}

void TagManager::RegisterLayer(int index, const char* name)
{
    if (!IsLayerIndex(index))
    {
        ErrorString("Layer index out of bounds");
        return;
    }
    const std::string text = name != nullptr ? name : "";
    if (!m_StringToLayer.insert(std::make_pair(text, index)).second && !text.empty())
        LogString(("Default GameObject BitMask: " + text + " already registered").c_str());
    if (!m_LayerNames[index].empty())
        LogString(("Default GameObject BitMask for name: " + text + " already registered").c_str());
    else
        m_LayerNames[index] = text;
}

uint32_t TagManager::GetSortingLayerUniqueIDFromName(const char* name) const
{
    if (name == nullptr || name[0] == '\0')
        return 0;
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.name == name)
            return entry.uniqueID;
    }
    return 0;
}

int TagManager::GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const
{
    if (uniqueID == 0)
        return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].uniqueID == uniqueID)
            return static_cast<int>(i) - m_DefaultSortingLayerIndex;
    }
    return 0;
}

void TagManager::EnsureDefaultSortingLayer()
{
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.uniqueID == 0)
            return;
    }
    SortingLayerEntry entry;
    entry.name = "Default";
    entry.uniqueID = 0;
    m_SortingLayers.insert(m_SortingLayers.begin(), entry);
}

void TagManager::ResetToDefaults()
{
    m_StringToTag.clear();
    m_TagToString.clear();
    m_StringToLayer.clear();
    for (std::string& name : m_LayerNames)
        name.clear();

    m_SortingLayers.clear();
    SortingLayerEntry defaultLayer;
    defaultLayer.name = "Default";
    defaultLayer.uniqueID = 0;
    m_SortingLayers.push_back(defaultLayer);
    m_DefaultSortingLayerIndex = 0;

    for (const DefaultEntry& tag : kDefaultTags)
        RegisterTag(tag.value, tag.name);
    for (const DefaultEntry& layer : kDefaultLayers)
        RegisterLayer(layer.value, layer.name);
}

std::vector<std::string> TagManager::GetStoredTagNames() const
{
    std::vector<std::string> names;
    for (auto it = m_TagToString.lower_bound(kFirstUserTag);
         it != m_TagToString.end() && it->first <= kLastStoredUserTag; ++it)
        names.push_back(it->second);
    return names;
}

void TagManager::RegisterStoredTags(const std::vector<std::string>& names)
{
    int tag = kFirstUserTag;
    for (const std::string& name : names)
    {
        if (name.empty())
            continue;
        RegisterTag(tag, name.c_str());
        ++tag;
    }
}

void TagManager::RegisterStoredLayers(const std::vector<std::string>& names)
{
    const int count = names.size() < size_t(kLayerCount) ? static_cast<int>(names.size()) : int(kLayerCount);
    for (int i = kFirstUserLayer; i < count; ++i)
        RegisterLayer(i, names[i].c_str());
}

void TagManager::FinishReadingSortingLayers()
{
    EnsureDefaultSortingLayer();
    m_DefaultSortingLayerIndex = 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].uniqueID == 0)
        {
            m_DefaultSortingLayerIndex = static_cast<int>(i);
            break;
        }
    }
}

std::string TagManager::OldLayerFieldName(int index)
{
    char name[32];
    std::snprintf(name, sizeof(name), index < kFirstUserLayer ? "Builtin Layer %d" : "User Layer %d", index);
    return name;
}

TagManager& GetTagManager()
{
    return *static_cast<TagManager*>(ManagerByIndex(kTagManager));
}
