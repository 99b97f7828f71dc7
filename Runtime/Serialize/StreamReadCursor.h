#pragma once
// The read position of the stream-read passes over one block of bytes in memory. A read
// that runs past the end, or a stored count that the remaining bytes cannot hold, marks
// the cursor failed: the failure is reported once, and from then on every read delivers
// zero bytes, so nothing past the failure is taken for data.
#include <cstddef>
#include <cstdint>
#include <cstring>

class StreamReadCursor
{
public:
    StreamReadCursor(const void* data, size_t size);

    // Copies n bytes and advances; past the end the destination is zeroed and the read fails.
    void Read(void* destination, size_t n)
    {
        if (n <= m_Size - m_Position && !m_Failed)
        {
            std::memcpy(destination, m_Data + m_Position, n);
            m_Position += n;
        }
        else
            ReadSlow(destination, n);
    }
    // Skip n bytes (failing when fewer remain).
    void Skip(size_t n);
    // Skip to the next multiple of 4 from the start.
    void Align();

    // Whether count elements of at least minimumElementSize bytes each can still be read.
    // A negative count or one the data cannot hold is reported (what names the field kind)
    // and fails the cursor.
    bool CheckCount(int32_t count, uint32_t minimumElementSize, const char* what);

    size_t GetPosition() const { return m_Position; }
    size_t GetSize() const { return m_Size; }
    size_t GetRemaining() const { return m_Size - m_Position; }
    bool HasFailed() const { return m_Failed; }
    // For a failure already reported elsewhere.
    void MarkFailed() { m_Failed = true; }

private:
    void ReadSlow(void* destination, size_t n);
    void Fail();

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position;
    bool m_Failed;
};
