#pragma once
// The engine object that a bundle's main serialized file carries: the loadable names of the
// bundle (its container), the objects each of them needs loaded with it (slices of the
// preload table), the bundles it depends on, and whether it holds streamed scenes. Objects
// are taken out of it by name and type (AssetBundleLookup.cpp); AssetBundleManager finds
// bundles by name for the dependency walk; AssetBundleLoading.h makes bundles from web
// streams and files and unloads them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/ConstantString.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class CachedBundleFolder;
class WebStream;

// One loadable object of the container and its slice of the preload table.
struct AssetInfo
{
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    PPtr<Object> asset;

    static const char* GetTypeString() { return "AssetInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(preloadIndex, "preloadIndex");
        transfer.Transfer(preloadSize, "preloadSize");
        transfer.Transfer(asset, "asset");
    }
};

class AssetBundle : public NamedObject
{
    REGISTER_DERIVED_CLASS(AssetBundle, NamedObject)
public:
    // The container: an ordered multimap kept as a sorted array. Keys compare byte-wise;
    // entries of one key keep their insertion order.
    typedef std::pair<std::string, AssetInfo> ContainerEntry;
    typedef std::vector<ContainerEntry> Container;
    typedef Container::const_iterator const_iterator;
    typedef std::pair<const_iterator, const_iterator> Range;

    enum
    {
        kHideAndDontSave = 61,
        kCurrentVersion = 3,
        // The script class: its objects are preloaded before any other.
        kScriptClassID = 115,
    };

    // Hide flags HideAndDontSave, runtime compatibility 1, everything else empty.
    explicit AssetBundle(MemoryLabel label);
    // Leaves the bundle registry and releases the sources.
    ~AssetBundle() override;

    bool TypeFlag() const override { return true; }

    // Name lookup (AssetBundleLookup.cpp): the request is lower-cased (A-Z) with "\" turned
    // into "/"; without a "/" it may name a key by its last path component (without its
    // extension when the request has none). The range of entries under the key found.
    Range GetPathRange(const std::string& name) const;
    Range GetAllEntries() const { return Range(m_Container.begin(), m_Container.end()); }

    // Appends the preload slices of every entry whose asset is the object; false when none is.
    bool AppendPreloadsOfAsset(InstanceID asset, dynamic_array<InstanceID>& preloads) const;
    // Loads the entry's preload slice (only its scripts with scriptsOnly), in the order of
    // AssetBundleManager::OrderPreloadList over the bundle's dependencies.
    void PreloadAssetInfo(const AssetInfo& info, bool scriptsOnly) const;

    // The type is a native class ID: an object matches when its class is the class or
    // derives from it (ClassID(Object) takes every object). The scripting API's loads test the
    // object's managed wrapper instead, through the filter form of CollectAssets.
    // Null when no entry of the name holds a matching object.
    Object* LoadAsset(const std::string& name, int classID);
    // Appends every matching object of the name's entries, in container order; an empty
    // name walks the whole container.
    void LoadAssetWithSubAssets(const std::string& name, int classID, std::vector<Object*>& result);
    // Both of the above: scripts of each entry first, the entry's object, and the whole
    // slice for an object that matches. An empty name walks the whole container only without
    // firstOnly; for LoadAsset it is looked up like any name.
    void CollectAssets(const std::string& name, int classID, std::vector<Object*>& result, bool firstOnly);
    // The same with the caller's type test, asked of each candidate object.
    typedef bool (*AssetFilter)(Object& object, const void* userData);
    void CollectAssets(const std::string& name, AssetFilter matches, const void* userData, std::vector<Object*>& result,
                       bool firstOnly);

    // Stored fields, for builders of bundles and for tests.
    // Inserts after the entries of an equal key.
    void AddContainerEntry(const std::string& name, const AssetInfo& info);
    const Container& GetContainer() const { return m_Container; }
    void ClearContainer() { m_Container.clear(); }
    std::vector<PPtr<Object>>& GetPreloadTable() { return m_PreloadTable; }
    const std::vector<PPtr<Object>>& GetPreloadTable() const { return m_PreloadTable; }
    AssetInfo& GetMainAsset() { return m_MainAsset; }
    const AssetInfo& GetMainAsset() const { return m_MainAsset; }
    uint32_t GetRuntimeCompatibility() const { return m_RuntimeCompatibility; }
    void SetRuntimeCompatibility(uint32_t value) { m_RuntimeCompatibility = value; }
    const char* GetAssetBundleName() const { return m_AssetBundleName.c_str(); }
    void SetAssetBundleName(const char* name);
    const std::vector<ConstantString>& GetDependencies() const { return m_Dependencies; }
    void SetDependencies(const std::vector<std::string>& names);
    bool IsStreamedSceneAssetBundle() const { return m_IsStreamedSceneAssetBundle; }
    void SetIsStreamedSceneAssetBundle(bool streamed) { m_IsStreamedSceneAssetBundle = streamed; }

    // Run-time sources, never stored. The web stream the bundle came from: one reference is
    // taken (an earlier stream is released).
    void SetWebStream(WebStream* stream);
    WebStream* GetWebStream() const { return m_WebStream; }
    // Owned (made with ORVEX_NEW under kMemFile); destroyed with the bundle, which gives the
    // folder back to the download cache and deletes its "__lock".
    void SetCachedFolder(CachedBundleFolder* folder);
    CachedBundleFolder* GetCachedFolder() const { return m_CachedFolder; }
    // The third source: the serialized file the bundle was opened from directly.
    void SetSourceFilePath(const std::string& path) { m_SourceFilePath = path; }
    const std::string& GetSourceFilePath() const { return m_SourceFilePath; }
    // The first contained file's name: from the web stream when its file stream keeps the
    // files in memory, else the cached folder's first name, else the last path component of
    // the source file. Empty when there is none.
    std::string GetFirstContainedFileName() const;
    // Drops the web stream reference and destroys the cached folder. Run by the destructor:
    // when the bundle holds the stream's last reference, the stream is destroyed there (its
    // thread joined, its files closed in the persistent manager) under the object lock, so
    // bundles are to be destroyed through UnloadAssetBundle, which lets go of the stream first.
    void ReleaseSources();

    // Version 3; layout-tolerant reads accept versions 1 and 2.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    void SortContainer();

    std::vector<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    AssetInfo m_MainAsset;
    uint32_t m_RuntimeCompatibility;
    ConstantString m_AssetBundleName;
    std::vector<ConstantString> m_Dependencies;
    bool m_IsStreamedSceneAssetBundle;

    WebStream* m_WebStream;
    CachedBundleFolder* m_CachedFolder;
    std::string m_SourceFilePath;
};

template <class TransferFunction> void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kCurrentVersion);
    if (transfer.IsReading())
        m_RuntimeCompatibility = 0;

    if (transfer.IsOldVersion(1))
    {
        // The container held plain references; nothing else but the main asset was stored.
        std::vector<std::pair<std::string, PPtr<Object>>> oldContainer;
        transfer.TransferWithTypeString(oldContainer, "m_Container", "map");
        PPtr<Object> oldMainAsset;
        transfer.Transfer(oldMainAsset, "m_MainAsset");
        if (transfer.IsReading())
        {
            m_Container.clear();
            for (const auto& entry : oldContainer)
            {
                AssetInfo info;
                info.asset = entry.second;
                m_Container.emplace_back(entry.first, info);
            }
            SortContainer();
            m_MainAsset = AssetInfo();
            m_MainAsset.asset = oldMainAsset;
        }
        return;
    }

    transfer.Transfer(m_PreloadTable, "m_PreloadTable");
    transfer.TransferWithTypeString(m_Container, "m_Container", "map");
    if (transfer.IsReading())
        SortContainer();
    transfer.Transfer(m_MainAsset, "m_MainAsset");
    transfer.Transfer(m_RuntimeCompatibility, "m_RuntimeCompatibility");

    std::string bundleName(m_AssetBundleName.c_str() != nullptr ? m_AssetBundleName.c_str() : "");
    transfer.Transfer(bundleName, "m_AssetBundleName");
    if (transfer.IsReading())
        SetAssetBundleName(bundleName.c_str());

    std::vector<std::string> dependencies;
    if (!transfer.IsReading())
    {
        for (const ConstantString& dependency : m_Dependencies)
            dependencies.emplace_back(dependency.c_str() != nullptr ? dependency.c_str() : "");
    }
    transfer.Transfer(dependencies, "m_Dependencies");
    if (transfer.IsReading())
        SetDependencies(dependencies);

    transfer.Transfer(m_IsStreamedSceneAssetBundle, "m_IsStreamedSceneAssetBundle");
    transfer.Align();
}
