#pragma once
// Value types shared by every file system: open modes, seek origins, times and listing records.
#include <cstdint>

enum
{
    // Room for a path and its NUL; longer paths are cut to kMaxPathLength - 1 bytes.
    kMaxPathLength = 1040
};

enum FileOpenMode : uint32_t
{
    kFileRead = 0,
    kFileWrite = 1,
    kFileReadWrite = 2,
    kFileAppend = 3,
};

enum FileSeekOrigin : uint32_t
{
    kSeekBegin = 1,
    kSeekCurrent = 2,
    kSeekEnd = 3,
};

// Seconds since 1970-01-01 00:00 UTC; all zero means unknown.
struct FileTime
{
    uint16_t reserved0 = 0;
    uint16_t reserved1 = 0;
    uint32_t seconds = 0;

    bool IsZero() const { return reserved0 == 0 && reserved1 == 0 && seconds == 0; }
};

enum FileEnumerationFlags : uint32_t
{
    kSkipHiddenFiles = 2,
    kSkipHiddenDirectories = 4,
    kSkipVisibleFiles = 8,
    kSkipVisibleDirectories = 16,
    kSkipDotNames = 32,
};

struct FileEntryInfo
{
    char path[kMaxPathLength];
    FileTime lastModified;
    bool isDirectory;
    bool isHidden;
};

// Copies at most kMaxPathLength - 1 bytes and terminates.
void CopyPathText(char (&target)[kMaxPathLength], const char* source);

// True when a listed record must be dropped under the filter; `name` is its last component.
bool IsFilteredOut(uint32_t filter, const char* name, bool isDirectory, bool isHidden);
