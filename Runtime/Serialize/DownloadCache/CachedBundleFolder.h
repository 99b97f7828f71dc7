#pragma once
// A bundle's use of a folder of the download cache: its contained file names and the folder's
// "__lock", held while the bundle lives.
#include <string>
#include <vector>
#include "Runtime/Serialize/DownloadCache/CacheFiles.h"

class CachedBundleFolder
{
public:
    CachedBundleFolder(const std::string& folder, const std::vector<std::string>& names);
    // Closes and deletes "__lock" and gives the folder back to the cache.
    ~CachedBundleFolder();
    CachedBundleFolder(const CachedBundleFolder&) = delete;
    CachedBundleFolder& operator=(const CachedBundleFolder&) = delete;

    bool LockFolder() { return m_Lock.Acquire(m_Folder); }
    const std::string& GetFolder() const { return m_Folder; }
    const std::vector<std::string>& GetNames() const { return m_Names; }

private:
    std::vector<std::string> m_Names;
    std::string m_Folder;
    CacheLockFile m_Lock;
};
