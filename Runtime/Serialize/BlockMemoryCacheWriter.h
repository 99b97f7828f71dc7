#pragma once
// Writes into a list of 256-byte blocks allocated under the writer's label; read the
// result back with a MemoryCacherReadBlocks over GetBlocks(), GetSize() and 256.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/CacheWriterBase.h"

class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    explicit BlockMemoryCacheWriter(MemoryLabel label);
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    // Records the size and keeps size / 256 + 1 blocks.
    bool CompletedWriting(size_t size) override;
    int LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t block) override;
    size_t GetCacheSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return m_Size; }

    uint8_t* const* GetBlocks() const { return m_Blocks.data(); }
    size_t GetBlockCount() const { return m_Blocks.size(); }
    size_t GetSize() const { return m_Size; }

    static constexpr size_t kBlockSize = 256;

private:
    MemoryLabel m_Label;
    dynamic_array<uint8_t*> m_Blocks;
    size_t m_Size;
    int m_LockCount;
};
