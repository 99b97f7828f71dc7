#pragma once
// The bytes of one memory file, shared by its node and every open file; each operation takes the
// data's own lock, so open files may be used from several threads.
#include <cstdint>
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Utilities/ThreadSharedObject.h"

class MemoryFileData : public ThreadSharedObject
{
public:
    // Locks the data and hands out one contiguous pointer to all bytes (null when empty).
    virtual bool Lock(const uint8_t** pointer) = 0;
    // Gives the pointer back and unlocks.
    virtual void Unlock(const uint8_t* pointer) = 0;
    virtual uint64_t Read(uint64_t position, uint64_t size, void* destination) = 0;
    // Grows the data as needed; answers the bytes written.
    virtual uint64_t Write(uint64_t position, uint64_t size, const void* source) = 0;
    virtual void SetLength(uint64_t size) = 0;
    virtual uint64_t Size() = 0;

protected:
    Mutex m_Mutex;
};
