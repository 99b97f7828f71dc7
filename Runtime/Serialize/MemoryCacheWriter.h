#pragma once
// Writes into one growable byte array in 256-byte blocks. The data begins at the given
// offset of the array, so a pass can append to what the array holds.
#include <cstddef>
#include <cstdint>
#include "Runtime/Serialize/CacheWriterBase.h"

template <class T> class dynamic_array;

class MemoryCacheWriter : public CacheWriterBase
{
public:
    explicit MemoryCacheWriter(dynamic_array<uint8_t>& data, size_t startOffset = 0)
        : m_Data(data), m_Start(startOffset), m_LockCount(0)
    {
    }

    // Sizes the array to the data and shrinks its storage to fit (when it owns it).
    bool CompletedWriting(size_t size) override;
    int LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t block) override;
    size_t GetCacheSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override;

    int GetLockCount() const { return m_LockCount; }

    static constexpr size_t kBlockSize = 256;

private:
    dynamic_array<uint8_t>& m_Data;
    size_t m_Start;
    int m_LockCount;
};
