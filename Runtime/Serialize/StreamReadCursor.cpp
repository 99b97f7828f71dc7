#include "Runtime/Serialize/StreamReadCursor.h"
#include <cinttypes>
#include <cstdio>
#include "Runtime/Core/Logging/LogAssert.h"

StreamReadCursor::StreamReadCursor(const void* data, size_t size)
    : m_Data(static_cast<const uint8_t*>(data)), m_Size(data != nullptr ? size : 0), m_Position(0), m_Failed(false)
{
}

void StreamReadCursor::Fail()
{
    if (!m_Failed)
        ErrorString("The file 'MemoryStream' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]");
    m_Failed = true;
}

void StreamReadCursor::ReadSlow(void* destination, size_t n)
{
    if (n != 0)
        std::memset(destination, 0, n);
    if (n > GetRemaining())
        Fail();
}

void StreamReadCursor::Skip(size_t n)
{
    if (m_Failed)
        return;
    if (n > GetRemaining())
    {
        Fail();
        return;
    }
    m_Position += n;
}

void StreamReadCursor::Align()
{
    Skip((4 - (m_Position & 3)) & 3);
}

bool StreamReadCursor::CheckCount(int32_t count, uint32_t minimumElementSize, const char* what)
{
    if (m_Failed)
        return false;
    if (count >= 0 && uint64_t(count) * minimumElementSize <= GetRemaining())
        return true;
    char message[200];
    std::snprintf(message, sizeof(message),
                  "Serialized %s count %" PRId32 " does not fit the %zu bytes left to read; the data is corrupted.",
                  what, count, GetRemaining());
    ErrorString(message);
    m_Failed = true;
    return false;
}
