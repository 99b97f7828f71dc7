#pragma once
// One asynchronous read request. The caller owns it and keeps it alive until it has completed.
#include <cstdint>
#include <string>
#include "Runtime/Core/Threads/Semaphore.h"

struct ReadCommand
{
    enum Status : int32_t
    {
        kCompleted = 0,
        kQueued = 1,
        kFailed = 2,
        kIdle = 3,
    };

    enum Kind : int32_t
    {
        kRead = 0,
        kCloseCachedFile = 1,
        kCloseAllCachedFiles = 2,
    };

    ReadCommand() = default;
    ReadCommand(const ReadCommand&) = delete;
    ReadCommand& operator=(const ReadCommand&) = delete;

    std::string path;
    void* buffer = nullptr;
    uint32_t size = 0;
    // Wider than the block reader needs, so that files past 4 GB stay addressable.
    uint64_t offset = 0;
    // Read and written under the manager's lock while the command is queued.
    int32_t status = kIdle;
    // How many bytes the last read delivered (fewer than size when it failed).
    uint32_t bytesRead = 0;
    int32_t kind = kRead;
    bool waiting = false;
    Semaphore completion;
};
