#include "Runtime/Serialize/FileSystem/SingleBlockMemoryFileData.h"
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"

SingleBlockMemoryFileData::SingleBlockMemoryFileData(MemoryLabel label, void* pointer, uint64_t length,
                                                     bool takeOwnership)
    : m_Label(label), m_Bytes(nullptr), m_Length(0), m_Capacity(0), m_Owned(true)
{
    if (length == 0)
        return;
    if (pointer != nullptr)
    {
        m_Bytes = static_cast<uint8_t*>(pointer);
        m_Length = length;
        m_Capacity = length;
        m_Owned = takeOwnership;
    }
    else
        Reserve(length);
}

SingleBlockMemoryFileData::~SingleBlockMemoryFileData()
{
    if (m_Owned && m_Bytes != nullptr)
        FreeWithLabel(m_Bytes, m_Label);
}

bool SingleBlockMemoryFileData::Reserve(uint64_t capacity)
{
    if (capacity <= m_Capacity)
        return true;
    if (!m_Owned)
        return false;
    void* fresh = ReallocateWithLabel(m_Bytes, capacity, kDefaultMemoryAlignment, m_Label,
                                      kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (fresh == nullptr)
        return false;
    m_Bytes = static_cast<uint8_t*>(fresh);
    m_Capacity = capacity;
    return true;
}

bool SingleBlockMemoryFileData::Lock(const uint8_t** pointer)
{
    m_Mutex.Lock();
    *pointer = m_Length != 0 ? m_Bytes : nullptr;
    return true;
}

void SingleBlockMemoryFileData::Unlock(const uint8_t*) { m_Mutex.Unlock(); }

uint64_t SingleBlockMemoryFileData::Read(uint64_t position, uint64_t size, void* destination)
{
    Mutex::AutoLock lock(m_Mutex);
    if (position >= m_Length)
        return 0;
    uint64_t count = size < m_Length - position ? size : m_Length - position;
    std::memcpy(destination, m_Bytes + position, count);
    return count;
}

uint64_t SingleBlockMemoryFileData::Write(uint64_t position, uint64_t size, const void* source)
{
    Mutex::AutoLock lock(m_Mutex);
    if (!m_Owned)
    {
        if (position >= m_Capacity)
            return 0;
        if (size > m_Capacity - position)
            size = m_Capacity - position;
    }
    if (size == 0)
        return 0;
    uint64_t end = position + size;
    if (end > m_Length)
    {
        if (end > m_Capacity && !Reserve(end > 2 * m_Capacity ? end : 2 * m_Capacity) && !Reserve(end))
            return 0;
        // A gap between the old end and the write reads as zeros, never as stale memory.
        if (position > m_Length)
            std::memset(m_Bytes + m_Length, 0, position - m_Length);
        m_Length = end;
    }
    std::memcpy(m_Bytes + position, source, size);
    return size;
}

void SingleBlockMemoryFileData::SetLength(uint64_t size)
{
    Mutex::AutoLock lock(m_Mutex);
    if (size > m_Capacity && !Reserve(size))
        size = m_Capacity;
    if (size > m_Length)
        std::memset(m_Bytes + m_Length, 0, size - m_Length);
    m_Length = size;
}

uint64_t SingleBlockMemoryFileData::Size()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Length;
}
