#include "Runtime/Serialize/StreamReadCursor.h"
#include <cinttypes>
#include <cstdio>
#include "Runtime/Core/Logging/LogAssert.h"

StreamReadCursor::StreamReadCursor(const void* data, size_t size)
    : m_Memory(kMemSerialization), m_MemoryReader(m_Memory), m_Size(data != nullptr ? size : 0)
{
    // The bytes are only viewed, never written or freed.
    if (data != nullptr && !m_Memory.assign_external(static_cast<uint8_t*>(const_cast<void*>(data)),
                                                     static_cast<uint8_t*>(const_cast<void*>(data)) + size))
        m_Size = 0;
    m_Reader.InitRead(m_MemoryReader, 0, m_Size);
}

StreamReadCursor::StreamReadCursor(CacheReaderBase& cacher, size_t start, size_t size)
    : m_Memory(kMemSerialization), m_MemoryReader(m_Memory), m_Size(size)
{
    m_Reader.InitRead(cacher, start, size);
}

StreamReadCursor::StreamReadCursor(const StreamReadCursor& other)
    : m_Memory(kMemSerialization), m_MemoryReader(m_Memory), m_Size(0)
{
    CopyFrom(other);
}

StreamReadCursor& StreamReadCursor::operator=(const StreamReadCursor& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void StreamReadCursor::CopyFrom(const StreamReadCursor& other)
{
    m_Reader.EndReading();
    m_Size = other.m_Size;
    const CachedBlockReader& source = other.m_Reader;
    CacheReaderBase* cacher = source.GetCacher();
    if (cacher == nullptr || cacher == &other.m_MemoryReader)
    {
        // A view of the same memory, through this cursor's own reader.
        uint8_t* data = const_cast<uint8_t*>(other.m_Memory.data());
        m_Memory.assign_external(data, data + other.m_Memory.size());
        cacher = &m_MemoryReader;
    }
    m_Reader.InitRead(*cacher, source.GetRangeStart(), m_Size);
    if (source.IsOutOfBounds())
        m_Reader.MarkOutOfBounds();
    else
        m_Reader.SetPosition(source.GetPosition());
}

StreamReadCursor::~StreamReadCursor()
{
    m_Reader.EndReading();
}

bool StreamReadCursor::CheckCount(int32_t count, uint32_t minimumElementSize, const char* what)
{
    if (HasFailed())
        return false;
    if (count >= 0 && uint64_t(count) * minimumElementSize <= GetRemaining())
        return true;
    char message[200];
    std::snprintf(message, sizeof(message),
                  "Serialized %s count %" PRId32 " does not fit the %zu bytes left to read; the data is corrupted.",
                  what, count, GetRemaining());
    ErrorString(message);
    MarkFailed();
    return false;
}
