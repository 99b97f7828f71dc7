#include "Runtime/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Allocator/Memory.h"

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemoryLabel label)
    : m_Label(label), m_Blocks(label), m_Size(0), m_LockCount(0)
{
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    for (uint8_t* block : m_Blocks)
        FreeWithLabel(block, m_Label);
}

bool BlockMemoryCacheWriter::CompletedWriting(size_t size)
{
    m_Size = size;
    const size_t keep = size / kBlockSize + 1;
    while (m_Blocks.size() > keep)
    {
        FreeWithLabel(m_Blocks.back(), m_Label);
        m_Blocks.pop_back();
    }
    return m_Blocks.size() * kBlockSize >= size;
}

int BlockMemoryCacheWriter::LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end)
{
    ++m_LockCount;
    while (m_Blocks.size() <= block)
    {
        uint8_t* fresh = static_cast<uint8_t*>(ORVEX_MALLOC_NULL(m_Label, kBlockSize, kDefaultMemoryAlignment));
        if (fresh == nullptr || !m_Blocks.push_back(fresh))
        {
            if (fresh != nullptr)
                FreeWithLabel(fresh, m_Label);
            *begin = *end = nullptr;
            return m_LockCount;
        }
    }
    *begin = m_Blocks[block];
    *end = *begin + kBlockSize;
    return m_LockCount;
}

void BlockMemoryCacheWriter::UnlockCacheBlock(size_t)
{
    --m_LockCount;
}
