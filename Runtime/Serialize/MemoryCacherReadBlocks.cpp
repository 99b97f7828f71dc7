#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include <algorithm>

MemoryCacherReadBlocks::MemoryCacherReadBlocks(uint8_t* const* blocks, size_t length, size_t blockSize)
    : m_Blocks(blocks), m_Length(length), m_BlockSize(blockSize != 0 ? blockSize : 1)
{
}

void MemoryCacherReadBlocks::DirectRead(void* destination, size_t position, size_t size)
{
    ReadFromCacheBlocks(*this, destination, position, size);
}

int MemoryCacherReadBlocks::LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end)
{
    const size_t blockCount = (m_Length + m_BlockSize - 1) / m_BlockSize;
    if (block >= blockCount)
    {
        *begin = *end = nullptr;
        return 1;
    }
    *begin = m_Blocks[block];
    *end = *begin + std::min(m_BlockSize, m_Length - block * m_BlockSize);
    return 1;
}

uint8_t* MemoryCacherReadBlocks::GetAddressOfMemory()
{
    return m_Blocks != nullptr ? m_Blocks[0] : nullptr;
}
