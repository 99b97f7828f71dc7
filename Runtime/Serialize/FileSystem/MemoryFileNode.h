#pragma once
// One file or explicit directory of the memory file system.
#include <cstdint>
#include "Runtime/Serialize/FileSystem/FileSystemTypes.h"

class MemoryFileData;

struct MemoryFileNode
{
    enum State : uint32_t
    {
        kOpenForReading = 1,
        kOpenForWriting = 2,
        kIdle = 8,
    };

    // Holds one reference; null for a directory.
    MemoryFileData* data = nullptr;
    FileTime lastModified;
    uint32_t state = kIdle;
};
