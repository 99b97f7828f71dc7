#pragma once
// Where the bytes a stream pass reads live: a file, memory blocks or one byte array. The
// cursor sees them as equal-sized blocks and keeps one locked at a time.
#include <cstddef>
#include <cstdint>
#include <string>

class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() = default;
    // Copies bytes straight from the source, bypassing the block cache. Bytes the source
    // cannot deliver are zeros.
    virtual void DirectRead(void* destination, size_t position, size_t size) = 0;
    // Makes block `block` available as [begin, end); answers the lock count. A block at
    // or past the end of the data is empty.
    virtual int LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(size_t block) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    // The whole data when it is one memory area; null (with an error) otherwise.
    virtual uint8_t* GetAddressOfMemory();
};

// Copies [position, position + size) block by block through the cacher's locks; the
// part of the range that the cacher does not hold is zeroed.
void ReadFromCacheBlocks(CacheReaderBase& cacher, void* destination, size_t position, size_t size);

// Readers handed over to an owner (a serialized file) are created with ORVEX_NEW under
// kMemFile and deleted through this.
void DeleteCacheReader(CacheReaderBase* reader);
