#include "Runtime/GI/Enlighten/OrvexGeoStream.h"
#include <cstring>
#include "Runtime/Serialize/FileSystem/FileAccessor.h"

OrvexGeoStream::OrvexGeoStream(FileAccessor& file)
    : m_File(file), m_Ok(true), m_EndOfStream(false), m_Position(0), m_PageStart(0), m_PageLength(0)
{
}

size_t OrvexGeoStream::Write(const void*, size_t, size_t count)
{
    if (count != 0)
        m_Ok = false;
    return 0;
}

bool OrvexGeoStream::InPage(uint64_t start, uint64_t length) const
{
    return m_PageLength != 0 && start >= m_PageStart && start - m_PageStart <= m_PageLength &&
           length <= m_PageLength - (start - m_PageStart);
}

size_t OrvexGeoStream::Read(void* destination, size_t elementSize, size_t count)
{
    // In 64 bits, so a large element count never wraps to a short transfer.
    if (elementSize == 0 || count == 0)
        return 0;
    if (count > UINT64_MAX / elementSize)
    {
        m_Ok = false;
        return 0;
    }
    const uint64_t n = uint64_t(elementSize) * count;
    if (n > UINT64_MAX - m_Position)
    {
        m_Ok = false;
        return 0;
    }
    if (!InPage(m_Position, n))
    {
        const uint64_t pageStart = m_Position / kPageSize * kPageSize;
        if (m_Position + n <= pageStart + kPageSize)
        {
            uint64_t got = 0;
            if (!m_File.ReadAt(pageStart, kPageSize, m_Page, &got))
            {
                m_PageLength = 0;
                m_Ok = false;
                return 0;
            }
            m_PageStart = pageStart;
            m_PageLength = got;
        }
    }
    if (InPage(m_Position, n))
    {
        std::memcpy(destination, m_Page + (m_Position - m_PageStart), size_t(n));
        m_Position += n;
        return count;
    }
    // Across a page boundary, or beyond the data the file holds: straight from the file.
    uint64_t got = 0;
    if (!m_File.ReadAt(m_Position, n, destination, &got) || got < n)
    {
        m_Ok = false;
        return size_t(got / elementSize);
    }
    m_Position += n;
    return count;
}

bool OrvexGeoStream::Seek(int64_t position)
{
    if (position < 0)
        return false;
    m_Position = uint64_t(position);
    return true;
}
