#pragma once
// One cache folder of downloaded containers ("Shared"): each cached download is a folder
// named by a SHA-1 text, indexed by caching time by a background thread so that the oldest
// can make room and expired ones are removed.
#include <cstdint>
#include <set>
#include <string>
#include <vector>
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"

struct DownloadCacheIndexRecord
{
    std::string folder;
    uint32_t size = 0;
    uint32_t version = 0;
    int32_t time = 0;
};

class DownloadCache
{
public:
    DownloadCache();
    // Stops the index walk and joins its thread.
    ~DownloadCache();
    DownloadCache(const DownloadCache&) = delete;
    DownloadCache& operator=(const DownloadCache&) = delete;

    // Reads "__info" of the cache folder and, with readIndex, starts "ReadCacheIndex".
    void Open(const std::string& name, bool readIndex);
    // The cache folder joined with name; with create, the folders are made (empty on failure).
    std::string GetFolderPath(const std::string& name, bool create) const;
    bool FreeSpace(uint64_t needed);
    void AddToIndex(const std::string& folder, uint32_t size);
    void ReleaseFolder(const std::string& folder);
    // Rewrites the cache's "__info"; with touch the expiration moves to now + delay.
    void WriteInfo(bool touch);
    bool ReadInfo();
    // Blocks until the index walk has ended (tests, shutdown).
    void WaitForIndex();

    bool IsPerApplication() const { return m_PerApplication; }
    void SetPerApplication(bool perApplication) { m_PerApplication = perApplication; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    int32_t GetExpirationTime() const { return m_ExpirationTime; }
    void SetExpirationTime(int32_t time) { m_ExpirationTime = time; }
    int32_t GetExpirationDelay() const { return m_ExpirationDelay; }
    void SetExpirationDelay(int32_t seconds) { m_ExpirationDelay = seconds; }
    uint64_t GetBytesUsed();
    uint64_t GetBytesAllowed() const { return m_BytesAllowed; }
    void SetBytesAllowed(uint64_t bytes)
    {
        m_BytesAllowed = bytes;
        m_BytesAllowedCopy = bytes;
    }
    bool IsIndexDone();
    // Copies of the index records, oldest first.
    std::vector<DownloadCacheIndexRecord> GetIndex();
    // Folders that a bundle uses and that freeing space must keep.
    void MarkFolderInUse(const std::string& folder);

private:
    static void* ReadCacheIndexThread(void* self);

    typedef bool (*RecordOrder)(const DownloadCacheIndexRecord&, const DownloadCacheIndexRecord&);

    bool m_PerApplication = true;
    std::string m_Name;
    int32_t m_ExpirationTime = 2147483647;
    uint64_t m_BytesUsed = 0;
    uint64_t m_BytesAllowed = 0;
    uint64_t m_BytesAllowedCopy = 0;
    int32_t m_ExpirationDelay = 12960000;
    Thread m_IndexThread;
    Mutex m_Lock;
    bool m_IndexDone = true;
    std::multiset<DownloadCacheIndexRecord, RecordOrder> m_Index;
    std::set<std::string> m_InUse;
};
