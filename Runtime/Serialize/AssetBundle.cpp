#include "Runtime/Serialize/AssetBundle.h"
#include <algorithm>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Serialize/AssetBundleManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/DownloadCache/CachedBundleFolder.h"
#include "Runtime/Serialize/WebStream/WebStream.h"

IMPLEMENT_SERIALIZED_CLASS(AssetBundle)

namespace
{
bool KeyLess(const AssetBundle::ContainerEntry& a, const AssetBundle::ContainerEntry& b)
{
    // std::string compares as unsigned bytes: the byte-wise order of the stored container.
    return a.first < b.first;
}
} // namespace

AssetBundle::AssetBundle(MemoryLabel label)
    : NamedObject(label), m_RuntimeCompatibility(1), m_IsStreamedSceneAssetBundle(false),
      m_WebStream(nullptr), m_CachedFolder(nullptr)
{
    SetHideFlags(kHideAndDontSave);
}

AssetBundle::~AssetBundle()
{
    // The registry holds plain pointers: a bundle that goes leaves it, however it goes.
    if (AssetBundleManager* manager = GetAssetBundleManagerIfExists())
        manager->UnregisterBundle(*this);
    ReleaseSources();
    m_AssetBundleName.release();
    for (ConstantString& dependency : m_Dependencies)
        dependency.release();
}

void AssetBundle::SetAssetBundleName(const char* name)
{
    m_AssetBundleName.assignText(name != nullptr ? name : "", GetMemoryLabel());
}

void AssetBundle::SetDependencies(const std::vector<std::string>& names)
{
    for (ConstantString& dependency : m_Dependencies)
        dependency.release();
    m_Dependencies.clear();
    m_Dependencies.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        m_Dependencies[i].assignText(names[i].c_str(), GetMemoryLabel());
}

void AssetBundle::SortContainer()
{
    std::stable_sort(m_Container.begin(), m_Container.end(), &KeyLess);
}

void AssetBundle::AddContainerEntry(const std::string& name, const AssetInfo& info)
{
    ContainerEntry entry(name, info);
    auto at = std::upper_bound(m_Container.begin(), m_Container.end(), entry, &KeyLess);
    m_Container.insert(at, entry);
}

void AssetBundle::SetWebStream(WebStream* stream)
{
    if (stream == m_WebStream)
        return;
    if (stream != nullptr)
        stream->Retain();
    if (m_WebStream != nullptr)
        m_WebStream->Release();
    m_WebStream = stream;
}

void AssetBundle::SetCachedFolder(CachedBundleFolder* folder)
{
    if (folder == m_CachedFolder)
        return;
    if (m_CachedFolder != nullptr)
        ORVEX_DELETE(m_CachedFolder, kMemFile);
    m_CachedFolder = folder;
}

std::string AssetBundle::GetFirstContainedFileName() const
{
    if (m_WebStream != nullptr)
    {
        std::string name;
        if (m_WebStream->GetFirstInMemoryFileName(name))
            return name;
    }
    if (m_CachedFolder != nullptr)
        return m_CachedFolder->GetNames().empty() ? std::string() : m_CachedFolder->GetNames().front();
    return PathLastComponent(m_SourceFilePath);
}

void AssetBundle::ReleaseSources()
{
    if (m_WebStream != nullptr)
    {
        WebStream* stream = m_WebStream;
        m_WebStream = nullptr;
        stream->Release();
    }
    if (m_CachedFolder != nullptr)
    {
        // Its destructor takes the folder out of the cache's in-use set and deletes "__lock".
        CachedBundleFolder* folder = m_CachedFolder;
        m_CachedFolder = nullptr;
        ORVEX_DELETE(folder, kMemFile);
    }
}
