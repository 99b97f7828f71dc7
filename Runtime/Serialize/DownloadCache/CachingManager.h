#pragma once
// The download cache on disk: <Library>/OrvexCache with the cache folder "Shared" and the
// temporary area "Temp", and the operations on one cached folder.
#include <cstdint>
#include <string>
#include <vector>

class DownloadCache;

class CachingManager
{
public:
    CachingManager();
    ~CachingManager();
    CachingManager(const CachingManager&) = delete;
    CachingManager& operator=(const CachingManager&) = delete;

    DownloadCache& GetCurrentCache() { return *m_Current; }
    bool IsReady() const { return m_Ready; }

private:
    void CloseCaches();
    void OpenCache(const std::string& name, uint64_t bytesAllowed, bool perApplication);

    DownloadCache* m_Current = nullptr;
    bool m_Ready = false;
};

// Made at the first call (from any thread), kept until DestroyCachingManager.
CachingManager& GetCachingManager();
void DestroyCachingManager();

// <Library folder>/OrvexCache; empty when the host has no library folder.
std::string GetCacheRootPath();
// The root joined with name (the root itself for an empty name); with create the folders are
// made and an empty text answers a failure.
std::string GetCachePath(const std::string& name, bool create);
// A new folder Temp/<UUID> below the root, created.
std::string GetTempCacheFolderPath();
// Deletes what the temporary area holds, except folders whose "__lock" a live writer holds.
void CleanTempCacheFolder();

// The SHA-1 text naming a download's folder: the address's host and its last path component
// without the query, then (when any is non-zero) the 32 hexadecimal characters of the four
// version words.
std::string MakeCacheFolderName(const DownloadCache& cache, const std::string& cacheName, const uint32_t version[4]);
// 40 lower-case hexadecimal characters of the SHA-1 digest.
std::string Sha1Hex(const std::string& text);

// The folder's "__info": -1, the caching time, the file count and the names. Answers the
// bytes written, 0 on failure.
size_t WriteFolderInfoNow(const std::string& folder, const std::vector<std::string>& names);
bool ReadFolderInfo(const std::string& folder, int32_t& time, std::vector<std::string>* names);
// Flushes the complete folder to disk and puts it in place in one step: an earlier copy at
// "to" is replaced only now, and deleted.
bool MoveFolderIntoCache(const std::string& from, const std::string& to);
