#include "Runtime/Serialize/DownloadCache/CachedBundleFolder.h"
#include "Runtime/Serialize/DownloadCache/CachingManager.h"
#include "Runtime/Serialize/DownloadCache/DownloadCache.h"

CachedBundleFolder::CachedBundleFolder(const std::string& folder, const std::vector<std::string>& names)
    : m_Names(names), m_Folder(folder)
{
}

CachedBundleFolder::~CachedBundleFolder()
{
    m_Lock.Release();
    GetCachingManager().GetCurrentCache().ReleaseFolder(m_Folder);
}
