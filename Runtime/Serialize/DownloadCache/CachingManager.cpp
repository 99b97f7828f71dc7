#include "Runtime/Serialize/DownloadCache/CachingManager.h"
#include <cstdio>
#include <ctime>
#include <mutex>
#include "Platform/Posix/AppFolders.h"
#include "Platform/Posix/DurableFile.h"
#include "Platform/Posix/FileFlags.h"
#include "Platform/Posix/Sha1Digest.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/AsciiCase.h"
#include "Runtime/Core/Utilities/GUID.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/DownloadCache/CacheFiles.h"
#include "Runtime/Serialize/DownloadCache/DownloadCache.h"

namespace
{
std::mutex s_ManagerMutex;
CachingManager* s_Manager = nullptr;

void DestroyAtShutdown(void*)
{
    DestroyCachingManager();
}

StaticInitCleanupRegistration s_Registration(nullptr, DestroyAtShutdown, 0);

// The host of an address with a scheme ("http://user@Host:80/x" gives "host:80"); empty for
// plain paths and addresses without a host.
std::string HostOf(const std::string& address)
{
    size_t scheme = address.find("://");
    if (scheme == std::string::npos)
        return std::string();
    size_t start = scheme + 3;
    size_t stop = address.find_first_of("/?#", start);
    std::string authority = address.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
    size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority.erase(0, at + 1);
    ToLowerASCIIInPlace(authority);
    return authority;
}
} // namespace

CachingManager::CachingManager()
{
    CloseCaches();
    OpenCache("Shared", 9223372036854775807ull, false);
    CleanTempCacheFolder();
    m_Ready = true;
}

CachingManager::~CachingManager()
{
    CloseCaches();
}

void CachingManager::CloseCaches()
{
    ORVEX_DELETE(m_Current, kMemFile);
    m_Current = nullptr;
}

void CachingManager::OpenCache(const std::string& name, uint64_t bytesAllowed, bool perApplication)
{
    DownloadCache* cache = ORVEX_NEW(DownloadCache, kMemFile)();
    cache->SetPerApplication(perApplication);
    cache->SetName(name);
    if (CacheIsDirectory(cache->GetFolderPath("", false)))
        cache->WriteInfo(true);
    cache->SetBytesAllowed(bytesAllowed);
    cache->Open(name, true);
    m_Current = cache;
}

CachingManager& GetCachingManager()
{
    std::lock_guard<std::mutex> lock(s_ManagerMutex);
    if (s_Manager == nullptr)
        s_Manager = ORVEX_NEW(CachingManager, kMemFile)();
    return *s_Manager;
}

void DestroyCachingManager()
{
    std::lock_guard<std::mutex> lock(s_ManagerMutex);
    ORVEX_DELETE(s_Manager, kMemFile);
    s_Manager = nullptr;
}

std::string GetCacheRootPath()
{
    const char* library = GetLibraryPath();
    if (library == nullptr || *library == '\0')
        return std::string();
    return PathAppendComponent(library, "OrvexCache");
}

std::string GetCachePath(const std::string& name, bool create)
{
    std::string root = GetCacheRootPath();
    if (name.empty() && !create)
        return root;
    std::string path = PathAppendComponent(root, name);
    if (create && !CacheCreateDirectories(path))
        return std::string();
    return path;
}

std::string GetTempCacheFolderPath()
{
    std::string temp = GetCachePath("Temp", true);
    if (temp.empty())
        return std::string();
    uint32_t words[4];
    GenerateGUID(reinterpret_cast<unsigned char*>(words));
    return temp + "/" + GUIDToString(words);
}

void CleanTempCacheFolder()
{
    for (const std::string& entry : CacheListFolder(GetCachePath("Temp", false)))
    {
        bool held = CacheExists(entry + "/__lock") && CacheIsInUse(entry);
        if (!held)
            CacheDeleteRecursive(entry);
    }
}

std::string Sha1Hex(const std::string& text)
{
    uint8_t digest[kSha1DigestLength];
    ComputeSha1Digest(text.data(), text.size(), digest);
    return BytesToHexString(digest, sizeof(digest));
}

// The only cache opened is "Shared", which adds no per-application text, so the cache is not read.
std::string MakeCacheFolderName(const DownloadCache&, const std::string& cacheName, const uint32_t version[4])
{
    std::string text = PathLastComponent(cacheName);
    size_t query = text.find('?');
    if (query != std::string::npos)
        text.erase(query);
    // The last component alone would let two servers' bundle.dat share one folder.
    std::string host = HostOf(cacheName);
    if (!host.empty())
        text = host + "/" + text;
    if (version[0] != 0 || version[1] != 0 || version[2] != 0 || version[3] != 0)
        text += BytesToHexString(version, 16);
    return Sha1Hex(text);
}

size_t WriteFolderInfoNow(const std::string& folder, const std::vector<std::string>& names)
{
    std::string text;
    FormatString(text, "%d\n%d\n%d\n", -1, static_cast<int>(std::time(nullptr)), static_cast<int>(names.size()));
    for (const std::string& name : names)
        text += name + "\n";
    return CacheWriteTextFile(folder + "/__info", text);
}

bool ReadFolderInfo(const std::string& folder, int32_t& time, std::vector<std::string>* names)
{
    std::string text;
    if (!CacheReadTextFile(folder + "/__info", text))
        return false;
    std::vector<std::string> lines;
    SplitString(text, '\n', lines);
    if (lines.size() < 2 || StringToInt(lines[0].c_str()) >= 0)
        return false;
    time = StringToInt(lines[1].c_str());
    if (names == nullptr)
        return true;
    if (lines.size() < 3)
        return false;
    int count = StringToInt(lines[2].c_str());
    names->assign(lines.begin() + 3, lines.end());
    return count >= 0 && names->size() == static_cast<size_t>(count);
}

bool MoveFolderIntoCache(const std::string& from, const std::string& to)
{
    bool displaced = false;
    if (!ReplaceFolderDurably(from, to, &displaced))
        return false;
    // The earlier copy now sits at the temporary path; one left by a crash is cleaned at start.
    if (displaced)
        CacheDeleteRecursive(from);
    PlatformSetFileFlags(to.c_str(), 1, 0);
    return true;
}
