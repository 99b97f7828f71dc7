#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include "Platform/Posix/Atomic.h"
#include "Platform/Posix/TickClock.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Utilities/TickConversion.h"

namespace
{
double SecondsSince(uint64_t startTicks)
{
    return static_cast<double>(TicksToNanoseconds(TickClockNow() - startTicks)) * 1e-9;
}

// The two 32-bit stream offsets as a signed distance. The offsets wrap after 4 GiB of traffic;
// their difference modulo 2^32 stays right as long as the sides are less than 2 GiB apart.
inline int64_t StreamDistance(uint32_t to, uint32_t from)
{
    return static_cast<int32_t>(to - from);
}

inline uint32_t ClampToSize(int64_t value, uint32_t size)
{
    if (value < 0)
        return 0;
    return value > size ? size : static_cast<uint32_t>(value);
}
} // namespace

CommandStreamBuffer::CommandStreamBuffer()
{
    // The reader's and the writer's fields each start a cache line of their own.
    static_assert(offsetof(CommandStreamBuffer, m_ReadTotal) % 64 == 0, "read total shares a line");
    static_assert(offsetof(CommandStreamBuffer, m_WrittenTotal) - offsetof(CommandStreamBuffer, m_ReadTotal) >= 64,
                  "written total shares a line");
    static_assert(offsetof(CommandStreamBuffer, m_Reader) - offsetof(CommandStreamBuffer, m_WrittenTotal) >= 64,
                  "reader fields share a line");
    static_assert(offsetof(CommandStreamBuffer, m_Writer) - offsetof(CommandStreamBuffer, m_Reader) >= 64,
                  "writer fields share a line");
    static_assert(offsetof(CommandStreamBuffer, m_ReaderCallback) - offsetof(CommandStreamBuffer, m_Writer) >= 64,
                  "writer fields share a line");
    ResetFields();
}

CommandStreamBuffer::~CommandStreamBuffer()
{
    Destroy();
}

void CommandStreamBuffer::ResetFields()
{
    m_Mode = kModeReadOnly;
    m_Buffer = nullptr;
    m_OwnsBuffer = false;
    m_Size = 0;
    m_MinimumGrowth = kDefaultMinimumGrowth;
    m_SpinCount = kDefaultSpinCount;
    m_WriterSemaphore = nullptr;
    m_ReaderSemaphore = nullptr;
    m_WriterWaiting.store(0, std::memory_order_relaxed);
    m_ReaderWaiting.store(0, std::memory_order_relaxed);
    m_ReaderWaitTime = 0.0;
    m_WriterWaitTime = 0.0;
    m_ReadTotal.store(0, std::memory_order_relaxed);
    m_WrittenTotal.store(0, std::memory_order_relaxed);
    m_Reader = Side{0, 0, 0};
    m_Writer = Side{0, 0, 0};
    m_ReaderCallback = nullptr;
    m_WriterCallback = nullptr;
}

void CommandStreamBuffer::Create(Mode mode, uint32_t size)
{
    // Creating over a live buffer would lose what it owns.
    if (m_Buffer != nullptr || m_WriterSemaphore != nullptr)
        Destroy();
    m_Mode = mode;
    if (size != 0)
        m_Buffer = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemUtility, size, 64));
    // Owned whatever the mode: a read-only buffer created with storage would leak it otherwise.
    m_OwnsBuffer = m_Buffer != nullptr;
    m_Size = m_Buffer != nullptr ? size : 0;
    m_Reader = Side{0, 0, 0};
    m_Writer = Side{0, m_Size, 0};
    m_ReadTotal.store(0, std::memory_order_relaxed);
    m_WrittenTotal.store(0, std::memory_order_relaxed);
    if (mode == kModeThreaded)
    {
        m_WriterSemaphore = ORVEX_NEW(Semaphore, kMemUtility)();
        m_ReaderSemaphore = ORVEX_NEW(Semaphore, kMemUtility)();
    }
    MemoryBarrier();
}

void CommandStreamBuffer::CreateReadView(const void* memory, uint32_t size)
{
    if (m_Buffer != nullptr || m_WriterSemaphore != nullptr)
        Destroy();
    m_Mode = kModeReadOnly;
    m_Buffer = static_cast<uint8_t*>(const_cast<void*>(memory));
    m_Size = size;
    m_Reader = Side{0, size, 0};
    m_Writer = Side{0, 0, 0};
    m_ReadTotal.store(0, std::memory_order_relaxed);
    m_WrittenTotal.store(size, std::memory_order_relaxed);
}

void CommandStreamBuffer::Destroy()
{
    if (m_Buffer != nullptr && m_OwnsBuffer)
        ORVEX_FREE(kMemUtility, m_Buffer);
    if (m_Mode == kModeThreaded)
    {
        ORVEX_DELETE(m_WriterSemaphore, kMemUtility);
        ORVEX_DELETE(m_ReaderSemaphore, kMemUtility);
    }
    ResetFields();
}

void CommandStreamBuffer::ResetGrowable()
{
    m_Reader = Side{0, 0, 0};
    m_Writer = Side{0, m_Size, 0};
    // The published totals go too, or a rewound reader would take old bytes for new ones.
    m_ReadTotal.store(0, std::memory_order_relaxed);
    m_WrittenTotal.store(0, std::memory_order_relaxed);
}

void CommandStreamBuffer::StartStreamAtOffsetForTests(uint32_t streamOffset)
{
    m_Reader.base = streamOffset;
    m_Writer.base = streamOffset;
    m_ReadTotal.store(streamOffset, std::memory_order_relaxed);
    m_WrittenTotal.store(streamOffset, std::memory_order_relaxed);
    m_Writer.limit = m_Mode == kModeThreaded ? WriterLimit(streamOffset) : m_Writer.limit;
    MemoryBarrier();
}

void CommandStreamBuffer::Misuse(const char* what, uint32_t bytes) const
{
    // Carrying on would overwrite unread records or wait for data that never comes.
    char message[256];
    snprintf(message, sizeof(message), "Command stream misuse: %s (%u bytes, buffer of %u bytes, mode %d)", what,
             bytes, m_Size, m_Mode);
    DebugLogMessage(message, 0, __FILE__, __LINE__, kLogModeAssert);
    std::abort();
}

void CommandStreamBuffer::ApplyWrapRule(Side& side, uint32_t& start, uint32_t& end)
{
    if (end <= m_Size)
        return;
    end -= start;
    start = 0;
    side.position = 0;
    side.base += m_Size;
}

uint32_t CommandStreamBuffer::WriterLimit(uint32_t readTotal) const
{
    return ClampToSize(static_cast<int64_t>(m_Size) + StreamDistance(readTotal, m_Writer.base), m_Size);
}

uint32_t CommandStreamBuffer::ReaderLimit(uint32_t writtenTotal) const
{
    return ClampToSize(StreamDistance(writtenTotal, m_Reader.base), m_Size);
}

void CommandStreamBuffer::Grow(uint32_t start, uint32_t end)
{
    uint64_t length = end - start;
    uint64_t newSize = static_cast<uint64_t>(m_Size) + (length > m_MinimumGrowth ? length : m_MinimumGrowth);
    // A start aligned past the old end needs more than the old size plus the length.
    if (newSize < end)
        newSize = end;
    if (newSize > UINT32_MAX)
        Misuse("growable buffer beyond 4 GiB", static_cast<uint32_t>(length));
    void* grown = ReallocateWithLabel(m_Buffer, static_cast<size_t>(newSize), 16, kMemUtility, kAllocateOptionNone,
                                      __FILE__, __LINE__);
    if (grown == nullptr)
        Misuse("growable buffer allocation failed", static_cast<uint32_t>(newSize));
    m_Buffer = static_cast<uint8_t*>(grown);
    m_OwnsBuffer = true;
    m_Size = static_cast<uint32_t>(newSize);
    m_Writer.limit = m_Size;
}

void CommandStreamBuffer::ReserveWrite(uint32_t& start, uint32_t& end)
{
    if (end < start)
        Misuse("record size overflows the stream", start);
    if (m_Mode == kModeGrowable)
    {
        Grow(start, end);
        return;
    }
    if (m_Mode != kModeThreaded)
        Misuse("write into a read-only stream", end - start);
    // A longer record could wrap to a lap whose free start is shorter than itself, and wait there
    // for a reader that has nothing left to read.
    if (end - start > GetLargeDataThreshold())
        Misuse("record larger than half the ring (use WriteLargeData)", end - start);

    ApplyWrapRule(m_Writer, start, end);
    uint32_t readTotal = m_ReadTotal.load(std::memory_order_acquire);
    m_Writer.limit = WriterLimit(readTotal);
    if (end <= m_Writer.limit)
        return;
    for (uint32_t spin = 0; spin < m_SpinCount; ++spin)
    {
        readTotal = m_ReadTotal.load(std::memory_order_acquire);
        m_Writer.limit = WriterLimit(readTotal);
        if (end <= m_Writer.limit)
            return;
    }
    for (;;)
    {
        AtomicAdd32Barrier(1, &m_WriterWaiting);
        // Progress published before the announcement would wake nobody: wake ourselves.
        if (m_ReadTotal.load(std::memory_order_seq_cst) != readTotal)
            WakeWriter();
        WakeReader();
        if (m_WriterCallback != nullptr)
            m_WriterCallback(true);
        uint64_t startTicks = TickClockNow();
        m_WriterSemaphore->WaitForSignal();
        m_WriterWaitTime += SecondsSince(startTicks);
        if (m_WriterCallback != nullptr)
            m_WriterCallback(false);
        readTotal = m_ReadTotal.load(std::memory_order_acquire);
        m_Writer.limit = WriterLimit(readTotal);
        if (end <= m_Writer.limit)
            return;
    }
}

void CommandStreamBuffer::ReserveRead(uint32_t& start, uint32_t& end)
{
    if (end < start)
        Misuse("record size overflows the stream", start);
    if (m_Mode != kModeThreaded)
    {
        // One thread and no wrap: the record is there already or never will be.
        m_Reader.limit = ReaderLimit(m_WrittenTotal.load(std::memory_order_acquire));
        if (end <= m_Reader.limit)
            return;
        Misuse("read past the end of the stream", end - start);
    }
    if (end - start > GetLargeDataThreshold())
        Misuse("record larger than half the ring (use ReadLargeData)", end - start);

    ApplyWrapRule(m_Reader, start, end);
    uint32_t writtenTotal = m_WrittenTotal.load(std::memory_order_acquire);
    m_Reader.limit = ReaderLimit(writtenTotal);
    if (end <= m_Reader.limit)
        return;
    for (uint32_t spin = 0; spin < m_SpinCount; ++spin)
    {
        writtenTotal = m_WrittenTotal.load(std::memory_order_acquire);
        m_Reader.limit = ReaderLimit(writtenTotal);
        if (end <= m_Reader.limit)
            return;
    }
    for (;;)
    {
        AtomicAdd32Barrier(1, &m_ReaderWaiting);
        if (m_WrittenTotal.load(std::memory_order_seq_cst) != writtenTotal)
            WakeReader();
        WakeWriter();
        if (m_ReaderCallback != nullptr)
            m_ReaderCallback(true);
        uint64_t startTicks = TickClockNow();
        m_ReaderSemaphore->WaitForSignal();
        m_ReaderWaitTime += SecondsSince(startTicks);
        if (m_ReaderCallback != nullptr)
            m_ReaderCallback(false);
        writtenTotal = m_WrittenTotal.load(std::memory_order_acquire);
        m_Reader.limit = ReaderLimit(writtenTotal);
        if (end <= m_Reader.limit)
            return;
    }
}

void CommandStreamBuffer::SubmitWrite()
{
    MemoryBarrier();
    m_WrittenTotal.store(m_Writer.position + m_Writer.base, std::memory_order_seq_cst);
    MemoryBarrier();
    WakeReader();
}

void CommandStreamBuffer::ReleaseRead()
{
    MemoryBarrier();
    m_ReadTotal.store(m_Reader.position + m_Reader.base, std::memory_order_seq_cst);
    MemoryBarrier();
    WakeWriter();
}

bool CommandStreamBuffer::SkipWritten()
{
    if (m_Mode != kModeThreaded)
        Misuse("skip in a stream that is not threaded", 0);
    const uint32_t writtenTotal = m_WrittenTotal.load(std::memory_order_acquire);
    const int64_t ahead = StreamDistance(writtenTotal, m_Reader.base);
    if (ahead <= static_cast<int64_t>(m_Reader.position))
        return false;
    // The writer is at most one lap ahead: past the end, it has wrapped into the next lap.
    if (ahead > static_cast<int64_t>(m_Size))
        m_Reader.base += m_Size;
    m_Reader.position = writtenTotal - m_Reader.base;
    m_Reader.limit = ReaderLimit(writtenTotal);
    return true;
}

void CommandStreamBuffer::WakeReader()
{
    if (AtomicCompareAndSwap32Barrier(1, 0, &m_ReaderWaiting))
        m_ReaderSemaphore->Signal();
}

void CommandStreamBuffer::WakeWriter()
{
    if (AtomicCompareAndSwap32Barrier(1, 0, &m_WriterWaiting))
        m_WriterSemaphore->Signal();
}

void CommandStreamBuffer::WriteLargeData(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    if (chunkSize == 0)
        Misuse("large data with chunk size 0", size);
    uint32_t unit = alignment > 4 ? alignment : 4;
    WriteValueType<uint32_t>(size);
    const uint8_t* source = static_cast<const uint8_t*>(data);
    uint32_t left = size;
    while (left > 0)
    {
        uint32_t chunk = left < chunkSize ? left : chunkSize;
        uint32_t padded = (chunk + unit - 1) / unit * unit;
        uint8_t* target = static_cast<uint8_t*>(GetWriteDataPointer(padded, alignment));
        std::memcpy(target, source, chunk);
        std::memset(target + chunk, 0, padded - chunk);
        WriteValueType<uint32_t>(kLargeDataMarker);
        SubmitWrite();
        source += chunk;
        left -= chunk;
    }
    SubmitWrite();
}

void CommandStreamBuffer::ReadLargeData(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    if (chunkSize == 0)
        Misuse("large data with chunk size 0", size);
    uint32_t unit = alignment > 4 ? alignment : 4;
    // The size word: the caller already knows the size.
    GetReadDataPointer(sizeof(uint32_t), 4);
    uint8_t* target = static_cast<uint8_t*>(destination);
    uint32_t left = size;
    while (left > 0)
    {
        uint32_t chunk = left < chunkSize ? left : chunkSize;
        uint32_t padded = (chunk + unit - 1) / unit * unit;
        const void* source = GetReadDataPointer(padded, alignment);
        if (target != nullptr)
        {
            std::memcpy(target, source, chunk);
            target += chunk;
        }
        GetReadDataPointer(sizeof(uint32_t), 4); // the marker, not checked
        ReleaseRead();
        left -= chunk;
    }
}
