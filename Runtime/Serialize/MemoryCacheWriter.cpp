#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Containers/dynamic_array.h"

bool MemoryCacheWriter::CompletedWriting(size_t size)
{
    if (!m_Data.resize_uninitialized(m_Start + size))
        return false;
    if (m_Data.owns_data() && m_Data.capacity() != m_Data.size())
    {
        dynamic_array<uint8_t> exact(m_Data);
        if (exact.size() != m_Data.size())
            return false;
        m_Data.swap(exact);
    }
    return true;
}

int MemoryCacheWriter::LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end)
{
    ++m_LockCount;
    const size_t needed = m_Start + kBlockSize * (block + 1);
    if (needed > m_Data.size())
    {
        // Growing at least doubles the storage, so writing stays linear.
        if (needed > m_Data.capacity() && !m_Data.reserve(needed > 2 * m_Data.capacity() ? needed : 2 * m_Data.capacity()) &&
            !m_Data.reserve(needed))
        {
            *begin = *end = nullptr;
            return m_LockCount;
        }
        m_Data.resize_uninitialized(needed);
    }
    *begin = m_Data.data() + m_Start + kBlockSize * block;
    *end = *begin + kBlockSize;
    return m_LockCount;
}

void MemoryCacheWriter::UnlockCacheBlock(size_t)
{
    --m_LockCount;
}

size_t MemoryCacheWriter::GetFileLength() const
{
    return m_Data.size() > m_Start ? m_Data.size() - m_Start : 0;
}
