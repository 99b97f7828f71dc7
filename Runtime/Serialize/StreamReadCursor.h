#pragma once
// The read position of the stream-read passes: a CachedBlockReader over a range of a
// cacher's data, or over one block of bytes in memory. A read that runs past the end, or
// a stored count that the remaining bytes cannot hold, marks the cursor failed: the
// failure is reported once, and from then on every read delivers zero bytes, so nothing
// past the failure is taken for data. Positions count from the start of the range.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/CachedBlockReader.h"
#include "Runtime/Serialize/MemoryCacheReader.h"

class CacheReaderBase;

class StreamReadCursor
{
public:
    // Reads [data, data + size) in memory.
    StreamReadCursor(const void* data, size_t size);
    // Reads [start, start + size) of the cacher's data.
    StreamReadCursor(CacheReaderBase& cacher, size_t start, size_t size);
    // A copy reads the same range from the same position on its own (a failed cursor's
    // copy has failed as well).
    StreamReadCursor(const StreamReadCursor& other);
    StreamReadCursor& operator=(const StreamReadCursor& other);
    ~StreamReadCursor();

    // Copies n bytes and advances; past the end the destination is zeroed and the read fails.
    void Read(void* destination, size_t n) { m_Reader.Read(destination, n); }
    // Skip n bytes (failing when fewer remain).
    void Skip(size_t n) { m_Reader.Skip(n); }
    // Skip to the next multiple of 4 from the start.
    void Align() { m_Reader.Align(); }

    // Whether count elements of at least minimumElementSize bytes each can still be read.
    // A negative count or one the data cannot hold is reported (what names the field kind)
    // and fails the cursor.
    bool CheckCount(int32_t count, uint32_t minimumElementSize, const char* what);

    size_t GetPosition() const { return m_Reader.GetPosition() - m_Reader.GetRangeStart(); }
    size_t GetSize() const { return m_Size; }
    size_t GetRemaining() const { return m_Size > GetPosition() ? m_Size - GetPosition() : 0; }
    bool HasFailed() const { return m_Reader.IsOutOfBounds(); }
    // For a failure already reported elsewhere.
    void MarkFailed() { m_Reader.MarkOutOfBounds(); }

    // The block cursor itself, for resource-image payloads and absolute positions.
    CachedBlockReader& GetCachedReader() { return m_Reader; }

private:
    void CopyFrom(const StreamReadCursor& other);

    dynamic_array<uint8_t> m_Memory;
    MemoryCacheReader m_MemoryReader;
    CachedBlockReader m_Reader;
    size_t m_Size;
};
