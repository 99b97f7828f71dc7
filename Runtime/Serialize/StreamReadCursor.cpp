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
