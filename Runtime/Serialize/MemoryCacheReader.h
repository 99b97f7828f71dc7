#pragma once
// Reads one growable byte array in 256-byte blocks.
#include <cstddef>
#include <cstdint>
#include "Runtime/Serialize/CacheReaderBase.h"

template <class T> class dynamic_array;

class MemoryCacheReader : public CacheReaderBase
{
public:
    explicit MemoryCacheReader(dynamic_array<uint8_t>& data) : m_Data(data), m_LockCount(0) {}

    void DirectRead(void* destination, size_t position, size_t size) override;
    int LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t block) override;
    size_t GetCacheSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override;
    uint8_t* GetAddressOfMemory() override;

    int GetLockCount() const { return m_LockCount; }

    static constexpr size_t kBlockSize = 256;

private:
    dynamic_array<uint8_t>& m_Data;
    int m_LockCount;
};
