#include "Tools/GIDataWriter/GIMemoryStream.h"
#include <cstring>

size_t GIMemoryStream::Write(const void*, size_t, size_t)
{
    // Fixtures are made with the writer; nothing writes through a read stream.
    m_Ok = false;
    return 0;
}

size_t GIMemoryStream::Read(void* destination, size_t elementSize, size_t count)
{
    ++m_ReadCount;
    if (elementSize == 0 || count == 0)
        return 0;
    const uint64_t available = m_Position < int64_t(m_Bytes.size()) ? m_Bytes.size() - uint64_t(m_Position) : 0;
    if (count > available / elementSize)
    {
        const size_t whole = size_t(available / elementSize);
        std::memcpy(destination, m_Bytes.data() + m_Position, whole * elementSize);
        m_Ok = false;
        return whole;
    }
    std::memcpy(destination, m_Bytes.data() + m_Position, elementSize * count);
    m_Position += int64_t(elementSize * count);
    return count;
}

bool GIMemoryStream::Seek(int64_t position)
{
    if (position < 0)
        return false;
    m_Position = position;
    return true;
}
