#pragma once
// Memory file bytes in fixed-size blocks: growing never copies what was written, blocks are made
// only when written, and never-written ranges read as zeros.
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/FileSystem/MemoryFileData.h"

class MultiBlocksMemoryFileData : public MemoryFileData
{
public:
    enum
    {
        kDefaultBlockSize = 4096
    };

    MultiBlocksMemoryFileData(MemoryLabel label, uint32_t blockSize = kDefaultBlockSize);
    ~MultiBlocksMemoryFileData() override;

    bool Lock(const uint8_t** pointer) override;
    void Unlock(const uint8_t* pointer) override;
    uint64_t Read(uint64_t position, uint64_t size, void* destination) override;
    uint64_t Write(uint64_t position, uint64_t size, const void* source) override;
    void SetLength(uint64_t size) override;
    uint64_t Size() override;

    // Blocks in the table (null entries included) and whether block i was ever written.
    size_t BlockCount();
    bool HasBlock(size_t index);

private:
    uint64_t ReadLocked(uint64_t position, uint64_t size, void* destination);

    MemoryLabel m_Label;
    uint32_t m_BlockSize;
    dynamic_array<uint8_t*> m_Blocks;
    uint64_t m_Length;
};
