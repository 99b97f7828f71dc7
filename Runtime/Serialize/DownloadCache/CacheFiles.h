#pragma once
// The local-disk operations of the download cache: folders, whole small files, the "__lock"
// file and the in-use test (an exclusive advisory lock that someone else holds).
#include <cstdint>
#include <string>
#include <vector>

bool CacheIsDirectory(const std::string& path);
bool CacheExists(const std::string& path);
// Creates the folder and its parents; true when it is a folder afterwards.
bool CacheCreateDirectories(const std::string& path);
// A file, or a folder with everything below it (links are removed, not followed).
bool CacheDeleteRecursive(const std::string& path);
// Full paths of a folder's entries, sorted; empty when it cannot be listed.
std::vector<std::string> CacheListFolder(const std::string& path);
// Sum of the lengths of all files below the folder.
uint64_t CacheComputeFolderSize(const std::string& path);
// True when a file (or any file below a folder) is held by a writer's lock, or cannot be read.
bool CacheIsInUse(const std::string& path);
// Replaces the whole file in one step (the path keeps its old content until the new one is on
// disk), kept out of device backups, with up to five attempts 0.2 s apart to make the new
// file; answers the bytes written (0 on failure).
size_t CacheWriteTextFile(const std::string& path, const std::string& text);
bool CacheReadTextFile(const std::string& path, std::string& text);

// "__lock" inside a folder: created and locked on Acquire, closed and deleted on Release.
class CacheLockFile
{
public:
    CacheLockFile() = default;
    ~CacheLockFile() { Release(); }
    CacheLockFile(const CacheLockFile&) = delete;
    CacheLockFile& operator=(const CacheLockFile&) = delete;

    bool Acquire(const std::string& folder);
    void Release();
    bool IsHeld() const { return m_Descriptor >= 0; }

private:
    int m_Descriptor = -1;
    std::string m_Path;
};
