#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include <algorithm>
#include <cstdint>
#include "Runtime/Core/Allocator/Memory.h"

namespace strovan
{
namespace memory
{
namespace
{
// A block is its capacity plus its header and the step to a 16-byte boundary (on a 32-bit
// build 12 + 15 = 27 bytes; the header is wider here).
constexpr uint64_t kBlockOverhead = sizeof(ChainedAllocator::Block) + 15;
} // namespace

bool ChainedAllocator::AppendBlock(uint64_t capacity)
{
    // Sizes come from callers (stored reserve hints among them): refuse what cannot be a block.
    if (capacity > UINT32_MAX)
        return false;
    void* memory = ORVEX_MALLOC_NULL(kMemAnimation, size_t(capacity + kBlockOverhead), 16);
    if (memory == nullptr)
        return false;
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    block->dataStart = AlignUp(reinterpret_cast<uintptr_t>(memory) + sizeof(Block), 16);
    block->capacity = uint32_t(capacity);
    if (m_Tail != nullptr)
        m_Tail->next = block;
    else
        m_Head = block;
    m_Tail = block;
    m_Cursor = block->dataStart;
    return true;
}

void* ChainedAllocator::Allocate(uint32_t size, uint32_t alignment)
{
    if (alignment == 0)
        alignment = 1;
    if (m_Head == nullptr && !AppendBlock(m_BlockSize))
        return nullptr;
    const uint64_t needed = uint64_t(size) + alignment - 1;
    const uint64_t room = uint64_t(m_Tail->dataStart + m_Tail->capacity - m_Cursor);
    if (needed > room && !AppendBlock(std::max<uint64_t>(m_BlockSize, needed)))
        return nullptr;
    const uintptr_t aligned = AlignUp(m_Cursor, alignment);
    m_Cursor = aligned + size;
    return reinterpret_cast<void*>(aligned);
}

bool ChainedAllocator::Reserve(uint32_t byteCount)
{
    if (byteCount == 0)
        return true;
    // Room for the byte count at the largest alignment the records ask for.
    return AppendBlock(uint64_t(byteCount) + 15);
}

void ChainedAllocator::Reset()
{
    Block* block = m_Head;
    while (block != nullptr)
    {
        Block* next = block->next;
        FreeWithLabel(block, kMemAnimation);
        block = next;
    }
    m_Head = m_Tail = nullptr;
    m_Cursor = 0;
}
} // namespace memory
} // namespace strovan
