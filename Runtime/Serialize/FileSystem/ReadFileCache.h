#pragma once
// The files the asynchronous reader keeps open between commands; the least recently used of the
// five slots is replaced. Used only on the reader's thread.
#include <cstdint>
#include <string>
#include "Runtime/Serialize/FileSystem/File.h"

class ReadFileCache
{
public:
    enum
    {
        kSlotCount = 5
    };

    ReadFileCache();
    ~ReadFileCache();
    ReadFileCache(const ReadFileCache&) = delete;
    ReadFileCache& operator=(const ReadFileCache&) = delete;

    // An open file for the path, or null (logged) when it cannot be opened.
    File* Get(const std::string& path);
    // Closes the slot holding exactly this path, if any.
    void Close(const std::string& path);
    void CloseAll();
    bool Holds(const std::string& path) const;

private:
    void Free(int slot);

    File m_Files[kSlotCount];
    std::string m_Paths[kSlotCount];
    uint32_t m_LastUse[kSlotCount];
    uint32_t m_UseCounter;
};
