#pragma once
// Where the bytes a write pass produces go: one growable byte array or a list of blocks.
#include <cstddef>
#include <cstdint>
#include <string>

class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() = default;
    // The data is complete with `size` bytes; answers success.
    virtual bool CompletedWriting(size_t size) = 0;
    // Both memory writers answer false; kept for writers that must flush.
    virtual bool Flush() { return false; }
    // Makes block `block` writable as [begin, end); answers the lock count. A block the
    // writer cannot provide is answered empty.
    virtual int LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(size_t block) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    virtual uint8_t* GetAddressOfMemory();
};
