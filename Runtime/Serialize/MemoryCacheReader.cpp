#include "Runtime/Serialize/MemoryCacheReader.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Core/Containers/dynamic_array.h"

void MemoryCacheReader::DirectRead(void* destination, size_t position, size_t size)
{
    if (size == 0)
        return;
    // Bytes past the array are answered as zeros, never taken from beyond it.
    const size_t length = m_Data.size();
    const size_t available = position < length ? std::min(size, length - position) : 0;
    if (available != 0)
        std::memcpy(destination, m_Data.data() + position, available);
    if (available < size)
        std::memset(static_cast<uint8_t*>(destination) + available, 0, size - available);
}

int MemoryCacheReader::LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end)
{
    const size_t length = m_Data.size();
    const size_t start = block < length / kBlockSize + 1 ? block * kBlockSize : length;
    if (start >= length)
    {
        *begin = *end = m_Data.data() + length;
    }
    else
    {
        *begin = m_Data.data() + start;
        *end = *begin + std::min(kBlockSize, length - start);
    }
    return ++m_LockCount;
}

void MemoryCacheReader::UnlockCacheBlock(size_t)
{
    --m_LockCount;
}

size_t MemoryCacheReader::GetFileLength() const
{
    return m_Data.size();
}

uint8_t* MemoryCacheReader::GetAddressOfMemory()
{
    return m_Data.data();
}
