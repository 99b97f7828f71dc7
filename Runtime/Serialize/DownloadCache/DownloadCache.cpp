#include "Runtime/Serialize/DownloadCache/DownloadCache.h"
#include "Platform/Posix/DurableFile.h"
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/DownloadCache/CacheFiles.h"
#include "Runtime/Serialize/DownloadCache/CachingManager.h"

namespace
{
bool OlderFirst(const DownloadCacheIndexRecord& a, const DownloadCacheIndexRecord& b)
{
    return a.time < b.time;
}

int32_t Now()
{
    return static_cast<int32_t>(std::time(nullptr));
}

// Lines of a small text file, each without its "\n"; a last line without one counts too.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos)
            stop = text.size();
        lines.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return lines;
}
} // namespace

DownloadCache::DownloadCache() : m_Index(OlderFirst)
{
    m_IndexThread.SetName("ReadCacheIndex");
}

DownloadCache::~DownloadCache()
{
    {
        Mutex::AutoLock lock(m_Lock);
        m_IndexDone = true;
    }
    m_IndexThread.WaitForExit(true);
}

std::string DownloadCache::GetFolderPath(const std::string& name, bool create) const
{
    std::string path = PathAppendComponent(PathAppendComponent(GetCacheRootPath(), m_Name), name);
    if (create && !CacheCreateDirectories(path))
        return std::string();
    return path;
}

void DownloadCache::Open(const std::string& name, bool readIndex)
{
    m_Name = name;
    m_ExpirationTime = Now() + m_ExpirationDelay;
    ReadInfo();
    if (!readIndex)
    {
        Mutex::AutoLock lock(m_Lock);
        m_IndexDone = true;
        return;
    }
    {
        Mutex::AutoLock lock(m_Lock);
        m_IndexDone = false;
        m_BytesUsed = 0;
        m_Index.clear();
    }
    m_IndexThread.Run(ReadCacheIndexThread, this, 0, -1);
}

void* DownloadCache::ReadCacheIndexThread(void* self)
{
    DownloadCache& cache = *static_cast<DownloadCache*>(self);
    const std::string root = cache.GetFolderPath("", false);
    // A crash inside a folder replacement left the old copy set aside: put it back where the
    // new one never arrived, drop it where it did, before anything is counted.
    const std::string setAside = FolderSetAsideName("");
    for (const std::string& entry : CacheListFolder(root))
        if (entry.size() > setAside.size() && entry.compare(entry.size() - setAside.size(), setAside.size(), setAside) == 0)
            RecoverFolderReplacement(entry.substr(0, entry.size() - setAside.size()));
    for (const std::string& entry : CacheListFolder(root))
    {
        if (cache.IsIndexDone() || cache.m_IndexThread.IsQuitSignaled())
            break;
        if (CacheIsDirectory(entry))
            cache.AddToIndex(entry, static_cast<uint32_t>(CacheComputeFolderSize(entry)));
    }
    Mutex::AutoLock lock(cache.m_Lock);
    cache.WriteInfo(false);
    cache.m_IndexDone = true;
    return nullptr;
}

void DownloadCache::WaitForIndex()
{
    m_IndexThread.WaitForExit(false);
}

bool DownloadCache::IsIndexDone()
{
    Mutex::AutoLock lock(m_Lock);
    return m_IndexDone;
}

uint64_t DownloadCache::GetBytesUsed()
{
    Mutex::AutoLock lock(m_Lock);
    return m_BytesUsed;
}

std::vector<DownloadCacheIndexRecord> DownloadCache::GetIndex()
{
    Mutex::AutoLock lock(m_Lock);
    return std::vector<DownloadCacheIndexRecord>(m_Index.begin(), m_Index.end());
}

void DownloadCache::MarkFolderInUse(const std::string& folder)
{
    Mutex::AutoLock lock(m_Lock);
    m_InUse.insert(folder);
}

void DownloadCache::ReleaseFolder(const std::string& folder)
{
    Mutex::AutoLock lock(m_Lock);
    m_InUse.erase(folder);
}

void DownloadCache::AddToIndex(const std::string& folder, uint32_t size)
{
    int32_t time = 0;
    if (!ReadFolderInfo(folder, time, nullptr))
        time = 0;
    // Expired folders are neither counted nor indexed.
    if (time > 0 && static_cast<int64_t>(time) < static_cast<int64_t>(Now()) - m_ExpirationDelay)
    {
        CacheDeleteRecursive(folder);
        return;
    }
    Mutex::AutoLock lock(m_Lock);
    // A download that replaced a cached folder replaces its record too.
    for (auto it = m_Index.begin(); it != m_Index.end(); ++it)
    {
        if (it->folder == folder)
        {
            m_BytesUsed = m_BytesUsed >= it->size ? m_BytesUsed - it->size : 0;
            m_Index.erase(it);
            break;
        }
    }
    m_BytesUsed += size;
    DownloadCacheIndexRecord record;
    record.folder = folder;
    record.size = size;
    record.time = time;
    std::string name = PathLastComponent(folder);
    size_t at = name.rfind('@');
    if (at != std::string::npos)
        record.version = static_cast<uint32_t>(StringToInt(name.c_str() + at + 1));
    m_Index.insert(record);
}

bool DownloadCache::FreeSpace(uint64_t needed)
{
    Mutex::AutoLock lock(m_Lock);
    auto freeBytes = [this] { return m_BytesUsed >= m_BytesAllowed ? 0 : m_BytesAllowed - m_BytesUsed; };
    for (auto record = m_Index.begin(); record != m_Index.end() && freeBytes() < needed;)
    {
        bool deleted = CacheExists(record->folder) && !CacheIsInUse(record->folder) &&
                       m_InUse.find(record->folder) == m_InUse.end() && CacheDeleteRecursive(record->folder);
        if (!deleted)
        {
            ++record;
            continue;
        }
        m_BytesUsed = m_BytesUsed >= record->size ? m_BytesUsed - record->size : 0;
        record = m_Index.erase(record);
    }
    return freeBytes() >= needed;
}

void DownloadCache::WriteInfo(bool touch)
{
    std::string folder = GetFolderPath("", false);
    if (!CacheIsDirectory(folder))
        return;
    if (touch)
        m_ExpirationTime = Now() + m_ExpirationDelay;
    int32_t oldest = 0;
    {
        Mutex::AutoLock lock(m_Lock);
        if (!m_Index.empty())
            oldest = m_Index.begin()->time;
    }
    std::string text;
    FormatString(text, "%llu\n%d\n%llu\n", static_cast<unsigned long long>(static_cast<int64_t>(m_ExpirationTime)), 1,
                 static_cast<unsigned long long>(static_cast<int64_t>(oldest)));
    CacheWriteTextFile(folder + "/__info", text);
}

bool DownloadCache::ReadInfo()
{
    std::string text;
    if (!CacheReadTextFile(GetFolderPath("__info", false), text))
        return false;
    std::vector<std::string> lines = Lines(text);
    if (lines.empty())
        return false;
    m_ExpirationTime = static_cast<int32_t>(std::strtoull(lines[0].c_str(), nullptr, 10));
    if (lines.size() == 1)
        return true;
    return StringToInt(lines[1].c_str()) >= 1 && lines.size() >= 3;
}
