#pragma once
// Reads an array of equal-sized memory blocks (the last one may be short) as one stream,
// such as what a BlockMemoryCacheWriter produced.
#include <cstddef>
#include <cstdint>
#include "Runtime/Serialize/CacheReaderBase.h"

class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    // The blocks stay owned by the caller and must hold length bytes together.
    MemoryCacherReadBlocks(uint8_t* const* blocks, size_t length, size_t blockSize);

    void DirectRead(void* destination, size_t position, size_t size) override;
    int LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t) override {}
    size_t GetCacheSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return "none"; }
    size_t GetFileLength() const override { return m_Length; }
    uint8_t* GetAddressOfMemory() override;

private:
    uint8_t* const* m_Blocks;
    size_t m_Length;
    size_t m_BlockSize;
};
