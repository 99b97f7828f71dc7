#include "Runtime/Serialize/FileSystem/MultiBlocksMemoryFileData.h"
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"

MultiBlocksMemoryFileData::MultiBlocksMemoryFileData(MemoryLabel label, uint32_t blockSize)
    : m_Label(label), m_BlockSize(blockSize), m_Blocks(label), m_Length(0)
{
    m_Blocks.reserve(64);
}

MultiBlocksMemoryFileData::~MultiBlocksMemoryFileData()
{
    for (uint8_t* block : m_Blocks)
        if (block != nullptr)
            FreeWithLabel(block, m_Label);
}

bool MultiBlocksMemoryFileData::Lock(const uint8_t** pointer)
{
    m_Mutex.Lock();
    if (m_Length == 0)
        *pointer = nullptr;
    else if (m_Length <= m_BlockSize && !m_Blocks.empty() && m_Blocks[0] != nullptr)
        *pointer = m_Blocks[0];
    else
    {
        uint8_t* buffer = static_cast<uint8_t*>(ORVEX_MALLOC_NULL(m_Label, m_Length, 16));
        if (buffer != nullptr)
            ReadLocked(0, m_Length, buffer);
        *pointer = buffer;
    }
    return true;
}

void MultiBlocksMemoryFileData::Unlock(const uint8_t* pointer)
{
    if (pointer != nullptr && (m_Blocks.empty() || pointer != m_Blocks[0]))
        FreeWithLabel(const_cast<uint8_t*>(pointer), m_Label);
    m_Mutex.Unlock();
}

uint64_t MultiBlocksMemoryFileData::ReadLocked(uint64_t position, uint64_t size, void* destination)
{
    if (position >= m_Length)
        return 0;
    uint64_t count = size < m_Length - position ? size : m_Length - position;
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint64_t copied = 0;
    size_t block = static_cast<size_t>(position / m_BlockSize);
    uint64_t offset = position % m_BlockSize;
    while (copied < count && block < m_Blocks.size())
    {
        uint64_t piece = m_BlockSize - offset;
        if (piece > count - copied)
            piece = count - copied;
        if (m_Blocks[block] != nullptr)
            std::memcpy(out + copied, m_Blocks[block] + offset, piece);
        else
            std::memset(out + copied, 0, piece);
        copied += piece;
        offset = 0;
        ++block;
    }
    return copied;
}

uint64_t MultiBlocksMemoryFileData::Read(uint64_t position, uint64_t size, void* destination)
{
    Mutex::AutoLock lock(m_Mutex);
    return ReadLocked(position, size, destination);
}

uint64_t MultiBlocksMemoryFileData::Write(uint64_t position, uint64_t size, const void* source)
{
    Mutex::AutoLock lock(m_Mutex);
    if (size == 0)
        return 0;
    size_t last = static_cast<size_t>((position + size) / m_BlockSize);
    if (m_Blocks.size() < last + 1)
    {
        size_t doubled = m_Blocks.capacity() * 2;
        if (m_Blocks.capacity() < last + 1 && !m_Blocks.reserve(doubled > last + 1 ? doubled : last + 1))
            return 0;
        m_Blocks.resize(last + 1, nullptr);
    }
    const uint8_t* in = static_cast<const uint8_t*>(source);
    uint64_t copied = 0;
    size_t block = static_cast<size_t>(position / m_BlockSize);
    uint64_t offset = position % m_BlockSize;
    while (copied < size)
    {
        if (m_Blocks[block] == nullptr)
        {
            uint8_t* fresh = static_cast<uint8_t*>(ORVEX_MALLOC_NULL(m_Label, m_BlockSize, 16));
            if (fresh == nullptr)
                break;
            std::memset(fresh, 0, m_BlockSize);
            m_Blocks[block] = fresh;
        }
        uint64_t piece = m_BlockSize - offset;
        if (piece > size - copied)
            piece = size - copied;
        std::memcpy(m_Blocks[block] + offset, in + copied, piece);
        copied += piece;
        offset = 0;
        ++block;
    }
    if (position + copied > m_Length)
        m_Length = position + copied;
    return copied;
}

void MultiBlocksMemoryFileData::SetLength(uint64_t size)
{
    Mutex::AutoLock lock(m_Mutex);
    size_t kept = static_cast<size_t>((size + m_BlockSize - 1) / m_BlockSize);
    for (size_t i = kept; i < m_Blocks.size(); ++i)
        if (m_Blocks[i] != nullptr)
            FreeWithLabel(m_Blocks[i], m_Label);
    if (kept < m_Blocks.size())
        m_Blocks.resize_uninitialized(kept);
    else
        m_Blocks.resize(kept, nullptr);
    // Bytes cut off inside the last kept block must read as zeros when the file grows again.
    uint64_t tail = size % m_BlockSize;
    if (size < m_Length && kept != 0 && tail != 0 && m_Blocks[kept - 1] != nullptr)
        std::memset(m_Blocks[kept - 1] + tail, 0, m_BlockSize - tail);
    m_Length = size;
}

uint64_t MultiBlocksMemoryFileData::Size()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Length;
}

size_t MultiBlocksMemoryFileData::BlockCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Blocks.size();
}

bool MultiBlocksMemoryFileData::HasBlock(size_t index)
{
    Mutex::AutoLock lock(m_Mutex);
    return index < m_Blocks.size() && m_Blocks[index] != nullptr;
}
