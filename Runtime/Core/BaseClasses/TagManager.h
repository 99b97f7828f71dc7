#pragma once
// The global manager of the project's vocabulary: tag names and the 16-bit tag values game
// objects store, the names of the 32 layers, and the sorting layers of 2D renderers.
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"

struct SortingLayerEntry
{
    std::string name;
    // 0 is the default layer.
    uint32_t uniqueID = 0;
    // Run-time only; never stored.
    bool flag = false;

    static const char* GetTypeString() { return "SortingLayerEntry"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(uniqueID, "uniqueID");
    }
};

class TagManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(TagManager, GlobalGameManager)
public:
    enum
    {
        kLayerCount = 32,
        // Layers below this are the engine's; stored names for them are ignored.
        kFirstUserLayer = 8,
        kFirstUserTag = 20000,
        // The last project tag that is written.
        kLastStoredUserTag = 30000,
        // Meta flags of the "tags" and "layers" vectors.
        kNameListMetaFlags = 0x800,
    };

    // Empty tables until reset or read.
    explicit TagManager(MemoryLabel label);
    ~TagManager() override;

    // A manager created from code starts with the default vocabulary.
    void Reset() override;
    bool TypeFlag() const override;

    // -1 when the name (null included) is not registered.
    int StringToTag(const char* name) const;
    // "" when the value is not registered.
    const std::string& TagToString(int tag) const;
    // -1 when the name is not registered.
    int StringToLayer(const char* name) const;
    // Reports "Layer index out of bounds" and answers "" for an index outside 0-31.
    const std::string& LayerToString(int index) const;

    // The first registration of a name or value wins; duplicates are logged.
    void RegisterTag(int tag, const char* name);
    void RegisterLayer(int index, const char* name);

    // 0 for an empty name or one no entry has.
    uint32_t GetSortingLayerUniqueIDFromName(const char* name) const;
    // Position relative to the default layer; 0 for uniqueID 0 and for unknown IDs.
    int GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const;
    // Puts a "Default" entry with uniqueID 0 first when no entry has uniqueID 0.
    void EnsureDefaultSortingLayer();

    // Run at the start of every read: the default tags, layers and sorting layer only.
    void ResetToDefaults();

    const std::vector<SortingLayerEntry>& GetSortingLayers() const { return m_SortingLayers; }
    int GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }

    // Version 2: "tags", "layers", "m_SortingLayers". Version 1 (layout-tolerant reading
    // only) stores one field per layer in place of "layers".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    // Names of tags kFirstUserTag to kLastStoredUserTag, ascending value.
    std::vector<std::string> GetStoredTagNames() const;
    // Non-empty names numbered from kFirstUserTag; empty names use no value.
    void RegisterStoredTags(const std::vector<std::string>& names);
    // Names of the project's layers only; at most kLayerCount names are looked at.
    void RegisterStoredLayers(const std::vector<std::string>& names);
    void FinishReadingSortingLayers();
    static std::string OldLayerFieldName(int index);

    std::map<std::string, int> m_StringToTag;
    std::map<int, std::string> m_TagToString;
    std::string m_LayerNames[kLayerCount];
    std::map<std::string, int> m_StringToLayer;
    std::vector<SortingLayerEntry> m_SortingLayers;
    int m_DefaultSortingLayerIndex;
};

// The manager at index 2; present once the global managers are loaded.
TagManager& GetTagManager();

template <class TransferFunction> void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if (transfer.IsReading())
        ResetToDefaults();

    std::vector<std::string> tags;
    if (!transfer.IsReading())
        tags = GetStoredTagNames();
    transfer.Transfer(tags, "tags", kNameListMetaFlags);
    if (transfer.IsReading())
        RegisterStoredTags(tags);

    // Pre-filled, so a missing field leaves the current names.
    std::vector<std::string> layers(m_LayerNames, m_LayerNames + kLayerCount);
    if (transfer.IsOldVersion(1))
    {
        for (int i = 0; i < kLayerCount; ++i)
        {
            const std::string fieldName = OldLayerFieldName(i);
            transfer.Transfer(layers[i], fieldName.c_str());
        }
    }
    else
    {
        transfer.Transfer(layers, "layers", kNameListMetaFlags);
    }
    if (transfer.IsReading())
        RegisterStoredLayers(layers);

    transfer.Transfer(m_SortingLayers, "m_SortingLayers");
    if (transfer.IsReading())
        FinishReadingSortingLayers();
}
