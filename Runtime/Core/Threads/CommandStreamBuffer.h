#pragma once
// A stream of variable-sized records from one writing thread to one reading thread through a
// ring, without locks. The same class is a growable single-thread buffer (recorded command
// lists) and a read-only view over memory that already holds a stream.
//
// Records take whole 4-byte words, so every record starts 4-aligned and only alignments above 4
// add padding. A record never straddles the end of the ring: one that does not fit behind the
// current position starts at offset 0, on both sides, because both ask for the same sizes.
#include <atomic>
#include <cstdint>
#include <cstring>

class Semaphore;

class alignas(64) CommandStreamBuffer
{
public:
    enum Mode
    {
        kModeThreaded = 0,
        kModeReadOnly = 1,
        kModeGrowable = 2,
    };

    enum : uint32_t
    {
        kDefaultMinimumGrowth = 8192,
        kDefaultSpinCount = 10000,
        kLargeDataMarker = 1234,
    };

    // Called with true before a side sleeps and with false after it woke.
    typedef void (*WaitCallback)(bool waiting);

    CommandStreamBuffer();
    ~CommandStreamBuffer();
    CommandStreamBuffer(const CommandStreamBuffer&) = delete;
    CommandStreamBuffer& operator=(const CommandStreamBuffer&) = delete;

    // A non-zero size allocates the buffer; the threaded mode also creates the two semaphores.
    void Create(Mode mode, uint32_t size);
    // Read-only over memory the buffer does not own: all size bytes are readable at once.
    void CreateReadView(const void* memory, uint32_t size);
    // Frees what the buffer owns and returns every field to the initial state (an empty view).
    void Destroy();
    // Rewinds both sides to the start of the buffer.
    void ResetGrowable();

    void* GetBuffer() const { return m_Buffer; }
    uint32_t GetBufferSize() const { return m_Size; }
    Mode GetMode() const { return static_cast<Mode>(m_Mode); }
    // The bytes written so far in the growable mode, else the buffer size.
    uint32_t GetDataSize() const { return m_Mode == kModeGrowable ? m_Writer.position : m_Size; }
    // Records larger than this go through WriteLargeData (in the ring they are refused).
    uint32_t GetLargeDataThreshold() const { return m_Size / 2; }

    // The names the graphics device's command stream uses for the same operations.
    void CreateReadOnly(const void* memory, uint32_t size) { CreateReadView(memory, size); }
    void ResetPositions() { ResetGrowable(); }
    uint32_t GetCurrentSize() const { return GetDataSize(); }
    uint32_t GetChunkSize() const { return GetLargeDataThreshold(); }

    // Writer side.
    // Space for a record of size bytes at the given alignment; waits for the reader when the ring
    // is full, grows a growable buffer.
    void* GetWriteDataPointer(uint32_t size, uint32_t alignment);
    template <class T>
    void WriteValueType(const T& value, uint32_t alignment = alignof(T))
    {
        std::memcpy(GetWriteDataPointer(sizeof(T), alignment), &value, sizeof(T));
    }
    // Makes everything written so far visible to the reader.
    void SubmitWrite();
    // A block of any size in chunks of at most chunkSize bytes, submitted one by one.
    void WriteLargeData(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize);

    // Reader side.
    const void* GetReadDataPointer(uint32_t size, uint32_t alignment);
    template <class T>
    const T& ReadValueType(uint32_t alignment = alignof(T))
    {
        return *static_cast<const T*>(GetReadDataPointer(sizeof(T), alignment));
    }
    // Hands the space of everything read so far back to the writer.
    void ReleaseRead();
    // Passes over everything published so far unread, for a reader that can no longer follow the
    // records but must keep the ring draining. Does not release; returns false when nothing was there.
    bool SkipWritten();
    // The block WriteLargeData sent, into destination (or skipped when null), released chunk by chunk.
    void ReadLargeData(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize);

    // Called by the inline paths when a reservation passes the known limit; may move the record.
    void ReserveWrite(uint32_t& start, uint32_t& end);
    void ReserveRead(uint32_t& start, uint32_t& end);
    void WakeReader();
    void WakeWriter();

    double GetReaderWaitTime() const { return m_ReaderWaitTime; }
    double GetWriterWaitTime() const { return m_WriterWaitTime; }
    void ResetReaderWaitTime() { m_ReaderWaitTime = 0.0; }
    void ResetWriterWaitTime() { m_WriterWaitTime = 0.0; }
    void SetReaderCallback(WaitCallback callback) { m_ReaderCallback = callback; }
    void SetWriterCallback(WaitCallback callback) { m_WriterCallback = callback; }

    // Test hook: begins the stream at the given 32-bit stream offset instead of 0 (right after
    // Create), so that the offsets' wrap-around is reached without 4 GiB of traffic.
    void StartStreamAtOffsetForTests(uint32_t streamOffset);

private:
    struct Side
    {
        uint32_t position; // offset of the next record in the buffer
        uint32_t limit;    // end of the area known to be usable in the current lap
        uint32_t base;     // stream offset of the current lap's start
    };

    static uint32_t AlignStart(uint32_t position, uint32_t alignment)
    {
        return alignment > 4 ? (position + alignment - 1) & ~(alignment - 1) : position;
    }
    static uint32_t WholeWords(uint32_t size) { return (size + 3) & ~3u; }

    void ResetFields();
    void ApplyWrapRule(Side& side, uint32_t& start, uint32_t& end);
    uint32_t WriterLimit(uint32_t readTotal) const;
    uint32_t ReaderLimit(uint32_t writtenTotal) const;
    void Grow(uint32_t start, uint32_t end);
    [[noreturn]] void Misuse(const char* what, uint32_t bytes) const;

    int32_t m_Mode;
    uint8_t* m_Buffer;
    bool m_OwnsBuffer;
    uint32_t m_Size;
    uint32_t m_MinimumGrowth;
    uint32_t m_SpinCount;
    Semaphore* m_WriterSemaphore;
    Semaphore* m_ReaderSemaphore;
    std::atomic<int32_t> m_WriterWaiting;
    std::atomic<int32_t> m_ReaderWaiting;
    double m_ReaderWaitTime;
    double m_WriterWaitTime;

    // Each side writes only its own lines.
    alignas(64) std::atomic<uint32_t> m_ReadTotal;
    alignas(64) std::atomic<uint32_t> m_WrittenTotal;
    alignas(64) Side m_Reader;
    alignas(64) Side m_Writer;

    alignas(64) WaitCallback m_ReaderCallback;
    WaitCallback m_WriterCallback;
};

inline void* CommandStreamBuffer::GetWriteDataPointer(uint32_t size, uint32_t alignment)
{
    uint32_t start = AlignStart(m_Writer.position, alignment);
    uint32_t end = start + WholeWords(size);
    if (end > m_Writer.limit || end < start)
        ReserveWrite(start, end);
    m_Writer.position = end;
    return m_Buffer + start;
}

inline const void* CommandStreamBuffer::GetReadDataPointer(uint32_t size, uint32_t alignment)
{
    uint32_t start = AlignStart(m_Reader.position, alignment);
    uint32_t end = start + WholeWords(size);
    if (end > m_Reader.limit || end < start)
        ReserveRead(start, end);
    m_Reader.position = end;
    return m_Buffer + start;
}
