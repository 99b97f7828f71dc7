#include "Runtime/Serialize/BlobWriter.h"
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
size_t RoundUp(size_t value, size_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}
} // namespace

BlobWriter::BlobWriter(dynamic_array<uint8_t>& output, uint32_t flags, int target)
    : TransferBase(flags), m_Output(output), m_Target(target), m_PushPending(true),
      m_WideOffsets(target == 19 || target == 24 || target == 25), m_ReverseBytes((flags & kSwapEndianess) != 0),
      m_Blocks(kMemSerialization)
{
}

void BlobWriter::Push(size_t size, const void* source, size_t alignment)
{
    const size_t start = RoundUp(m_Output.size(), alignment);
    m_Blocks.push_back(Block{int32_t(start), 0, source, int32_t(size)});
    m_Output.resize(start + size, uint8_t(0));
    m_PushPending = false;
}

void BlobWriter::Pop()
{
    if (!m_Blocks.empty())
        m_Blocks.pop_back();
}

size_t BlobWriter::AbsolutePosition() const
{
    const Block& top = m_Blocks.back();
    return size_t(top.start) + size_t(top.position);
}

void BlobWriter::WriteValue(const void* data, size_t size)
{
    if (m_Blocks.empty())
    {
        ErrorString("BlobWriter: a value was written outside of any block.");
        return;
    }
    const size_t at = AbsolutePosition();
    // A record that writes past its declared size grows the output rather than overrun it.
    if (at + size > m_Output.size() && !m_Output.resize(at + size, uint8_t(0)))
        return;
    uint8_t* out = m_Output.data() + at;
    const uint8_t* in = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        out[i] = m_ReverseBytes ? in[size - 1 - i] : in[i];
    m_Blocks.back().position += int32_t(size);
}

void BlobWriter::WriteOffsetPtr(bool nonNull, BlobOffsetLocation* location, size_t alignment)
{
    m_PushPending = nonNull;
    if (m_Blocks.empty())
    {
        ErrorString("BlobWriter: an offset pointer was written outside of any block.");
        return;
    }
    const size_t pointer = AbsolutePosition();
    const size_t sizeBefore = m_Output.size();
    const size_t target = RoundUp(sizeBefore, alignment);
    const uint32_t distance = nonNull ? uint32_t(target - pointer) : 0u;
    if (m_WideOffsets)
    {
        uint64_t wide = distance;
        WriteValue(&wide, 8);
    }
    else
        WriteValue(&distance, 4);
    if (location != nullptr)
    {
        if (nonNull)
            *location = BlobOffsetLocation{uint32_t(pointer), uint32_t(target), uint32_t(sizeBefore)};
        else
            *location = BlobOffsetLocation{0xFFFFF, 0xFFFFF, 0xFFFFF};
    }
    if (NeedsPointerPadding())
        m_Blocks.back().position += 4;
}

void BlobWriter::Align(size_t alignment)
{
    if (m_Blocks.empty())
        return;
    Block& top = m_Blocks.back();
    top.position = int32_t(RoundUp(AbsolutePosition(), alignment) - size_t(top.start));
}

void* BlobWriter::FinishBlob(MemoryLabel label, size_t& size)
{
    if (!m_Blocks.empty())
        Align(16);
    size = m_Output.size();
    if (size == 0)
        return nullptr;
    void* blob = ORVEX_MALLOC_ALIGNED(label, size, 16);
    if (blob != nullptr)
        std::memcpy(blob, m_Output.data(), size);
    return blob;
}
