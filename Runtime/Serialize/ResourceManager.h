#pragma once
// The global manager of the game's resources folder (manager index 12): a table from
// lower-case asset path to object, which the scripting API's resource loading searches,
// and the dependency lists of those objects, loaded before an object is handed out.
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/SerializeTraits.h"

class ResourceManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(ResourceManager, GlobalGameManager)
public:
    typedef std::multimap<std::string, PPtr<Object>> container;
    typedef container::const_iterator iterator;
    typedef std::pair<iterator, iterator> range;

    // One object's dependencies, in the order they are loaded.
    struct Dependency
    {
        static const char* GetTypeString() { return "ResourceManager_Dependency"; }
        PPtr<Object> object;
        dynamic_array<PPtr<Object>> dependencies{kMemResource};

        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(object, "m_Object");
            transfer.Transfer(dependencies, "m_Dependencies");
        }
    };
    typedef dynamic_array<Dependency> DependencyArray;

    explicit ResourceManager(MemoryLabel label);
    ~ResourceManager() override;

    bool TypeFlag() const override;

    // Every entry, in key order.
    range GetAll() const;
    // The name the scripting API's resource loading uses for GetAll.
    range GetAllResources() const { return GetAll(); }
    // The entries stored under the path with A-Z lowered; a key stored with upper-case
    // letters is never found. Empty when there is none.
    range GetPathRange(const std::string& path) const;

    // Loads the objects the object depends on, directly or indirectly: first every script
    // (class 115) among them, then all the others. Nothing for an object without record.
    void PreloadDependencies(InstanceID instanceID);

    // Filling the tables from code (data builder, tests). The key is stored as given: the
    // builder passes lower-case paths. Entries under one key keep their order of addition.
    void AddResource(const std::string& path, PPtr<Object> object);
    // Adds or replaces the record of the object; the records stay sorted.
    void SetDependencies(PPtr<Object> object, const PPtr<Object>* dependencies, size_t count);
    // The records, ascending by the instance ID of their object.
    const DependencyArray& GetDependentAssets() const { return m_DependentAssets; }

    // "m_Container" ("map" of "pair": "first" string, "second" PPtr<Object>), then
    // "m_DependentAssets" ("vector" of "ResourceManager_Dependency").
    template <class TransferFunction> void Transfer(TransferFunction& transfer);


private:
    // The stored form of the container: its entries in key order.
    typedef std::vector<std::pair<std::string, PPtr<Object>>> StoredContainer;

    // The record of the object, or null.
    const Dependency* FindDependency(InstanceID instanceID) const;
    void SortDependencies();

    container m_Container;
    DependencyArray m_DependentAssets;
};

// The manager at index 12; present once the global managers are loaded.
ResourceManager& GetResourceManager();
// Null while it is not loaded.
ResourceManager* GetResourceManagerPtr();

template <class TransferFunction> void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>)
    {
        // Only references are visited: every entry's object in key order, then the records.
        for (auto& entry : m_Container)
            transfer.Transfer(entry.second, "second");
        transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    }
    else
    {
        StoredContainer stored;
        // A layout-tolerant read that finds no stored table keeps the current one.
        if (!transfer.IsReading() || std::is_same_v<TransferFunction, TolerantReadTransfer>)
            stored.assign(m_Container.begin(), m_Container.end());
        transfer.TransferWithTypeString(stored, "m_Container", "map");
        if (transfer.IsReading() && transfer.DidReadLastField())
        {
            m_Container.clear();
            for (auto& entry : stored)
                m_Container.emplace_hint(m_Container.end(), std::move(entry.first), entry.second);
        }
        transfer.Transfer(m_DependentAssets, "m_DependentAssets");
        if (transfer.IsReading())
            SortDependencies();
    }
}
