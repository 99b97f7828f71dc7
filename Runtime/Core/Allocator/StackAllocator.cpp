#include "Runtime/Core/Allocator/StackAllocator.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Core/Allocator/AllocatorAlignment.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
constexpr size_t kGrowthStep = 1048576;
}

StackAllocator::StackAllocator(size_t blockSize, const char* name)
    : BaseAllocator(name), m_Block(nullptr), m_BlockSize(0), m_BlockEnd(0), m_OverflowBytes(0),
      m_PeakOverflowBytes(0), m_InlinePathOpen(false)
{
    if (blockSize > UINT32_MAX)
        blockSize = UINT32_MAX;
    char* block = static_cast<char*>(LowLevelAllocator::Malloc(blockSize));
    SetBlock(block, block != nullptr ? blockSize : 0);
}

void StackAllocator::SetBlock(char* block, size_t blockSize)
{
    // Nothing of a new block is handed out yet.
    if (block != nullptr)
        PoisonPoolMemory(block, blockSize);
    m_Block = block;
    m_BlockStart = reinterpret_cast<uintptr_t>(block);
    m_BaseTop = AlignUp(m_BlockStart, 16);
    m_Top = m_BaseTop;
    m_BlockSize = static_cast<uint32_t>(blockSize);
    m_BlockEnd = reinterpret_cast<uintptr_t>(block) + m_BlockSize;
    m_ReservedBytes.store(m_BlockSize, std::memory_order_relaxed);
    SetInlinePathOpen(m_InlinePathOpen);
}

void StackAllocator::SetInlinePathOpen(bool open)
{
    m_InlinePathOpen = open;
    // The inline path takes only the default alignment, which never wraps past the block's end.
    m_InlineEnd.store(open && m_Block != nullptr ? m_BlockEnd : 0, std::memory_order_relaxed);
}

StackAllocator::~StackAllocator()
{
    if (m_Block != nullptr)
        UnpoisonPoolMemory(m_Block, m_BlockSize);
    LowLevelAllocator::Free(m_Block);
}

BaseAllocator* StackAllocator::OverflowAllocator() const
{
    return GetMemoryManager().AllocatorForLabel(kMemTempJobAlloc);
}

void* StackAllocator::AllocateOverflow(size_t size, size_t alignment)
{
    BaseAllocator* overflow = OverflowAllocator();
    void* pointer = overflow ? overflow->Allocate(size, RoundUpAlignment(alignment)) : nullptr;
    if (pointer != nullptr)
    {
        m_OverflowBytes += overflow->SizeOf(pointer);
        m_PeakOverflowBytes = std::max(m_PeakOverflowBytes, m_OverflowBytes);
    }
    return pointer;
}

bool StackAllocator::IsLive(const void* pointer) const
{
    // Walks the live chain, so a pointer popped earlier (or never handed out) is not mistaken
    // for one: freeing it must not flip a bit in somebody else's data.
    for (const void* entry = m_LastAllocation; entry != nullptr; entry = Previous(entry))
    {
        if (entry == pointer)
            return !IsFreed(entry);
        if (entry < pointer)
            return false;
    }
    return false;
}

bool StackAllocator::DeallocateOther(void* pointer)
{
    if (pointer == nullptr)
        return true;
    if (InBlock(pointer) && IsLive(pointer))
    {
        // Its space comes back when everything above it is popped.
        m_Totals.store(m_Totals.load(std::memory_order_relaxed) - TotalsOf(RequestedSize(pointer)),
                       std::memory_order_relaxed);
        // The header stays readable: the pops below walk it.
        PoisonPoolMemory(pointer, RequestedSize(pointer));
        SetSizeWord(pointer, SizeWord(pointer) | kFreedBit);
        return true;
    }
    if (InBlock(pointer))
        return false;

    BaseAllocator* overflow = OverflowAllocator();
    if (overflow == nullptr)
        return false;
    size_t size = overflow->SizeOf(pointer);
    if (!overflow->DeallocateIfOwned(pointer))
        return false;
    m_OverflowBytes -= std::min<uint64_t>(size, m_OverflowBytes);
    return true;
}

void StackAllocator::Deallocate(void* pointer) { DeallocateIfOwned(pointer); }

void* StackAllocator::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (alignment == 0)
        alignment = 1;
    if (!InBlock(pointer))
    {
        BaseAllocator* overflow = OverflowAllocator();
        if (overflow == nullptr || !overflow->Owns(pointer))
            return nullptr;
        size_t oldSize = overflow->SizeOf(pointer);
        void* result = overflow->Reallocate(pointer, size, RoundUpAlignment(alignment));
        if (result == nullptr)
            return nullptr;
        m_OverflowBytes -= std::min<uint64_t>(oldSize, m_OverflowBytes);
        m_OverflowBytes += overflow->SizeOf(result);
        m_PeakOverflowBytes = std::max(m_PeakOverflowBytes, m_OverflowBytes);
        return result;
    }
    if (pointer != m_LastAllocation && !IsLive(pointer))
        return nullptr;

    size_t oldSize = RequestedSize(pointer);
    uintptr_t block = m_BlockStart;
    uintptr_t top = reinterpret_cast<uintptr_t>(m_LastAllocation) + RequestedSize(m_LastAllocation);
    uintptr_t alignedTop = AlignUp(top, alignment);
    size_t freeSpace = alignedTop - block < m_BlockSize ? m_BlockSize - (alignedTop - block) : 0;
    if ((pointer == m_LastAllocation || size <= oldSize) && IsAlignedTo(pointer, alignment) &&
        size <= kMaxRequestSize && size < oldSize + freeSpace)
    {
        PoisonPoolMemory(static_cast<char*>(pointer) + std::min(size, oldSize), oldSize - std::min(size, oldSize));
        UnpoisonPoolMemory(pointer, size);
        SetSizeWord(pointer, static_cast<uint32_t>(size << 1));
        if (pointer == m_LastAllocation)
            m_Top = AlignUp(reinterpret_cast<uintptr_t>(pointer) + size, 16);
        // Same count, new size: the low half is unchanged, the high half wraps as it should.
        const uint64_t totals = m_Totals.load(std::memory_order_relaxed) + (static_cast<uint64_t>(size) << 32) -
                                (static_cast<uint64_t>(oldSize) << 32);
        m_Totals.store(totals, std::memory_order_relaxed);
        if (totals > m_PeakTotals.load(std::memory_order_relaxed))
            m_PeakTotals.store(totals, std::memory_order_relaxed);
        return pointer;
    }
    return this->MoveToNewBlock(pointer, oldSize, size, alignment);
}

bool StackAllocator::Owns(const void* pointer) const
{
    if (pointer == nullptr)
        return false;
    if (pointer == m_LastAllocation)
        return true;
    if (InBlock(pointer))
        return IsLive(pointer);
    BaseAllocator* overflow = OverflowAllocator();
    return overflow != nullptr && overflow->Owns(pointer);
}

size_t StackAllocator::SizeOf(const void* pointer) const
{
    if (InBlock(pointer))
        return RequestedSize(pointer);
    BaseAllocator* overflow = OverflowAllocator();
    return overflow ? overflow->SizeOf(pointer) : 0;
}

void StackAllocator::EndFrame(bool)
{
    if (m_LastAllocation != nullptr || m_OverflowBytes != 0 || m_PeakOverflowBytes == 0)
        return;
    uint64_t target = m_PeakOverflowBytes + m_BlockSize;
    uint64_t size = 1;
    while (size < target)
        size = size <= kGrowthStep ? size * 2 : size + kGrowthStep;
    m_OverflowBytes = 0;
    m_PeakOverflowBytes = 0;
    if (size > UINT32_MAX)
        return;
    // Take the new block first: without one the thread keeps the old.
    char* block = static_cast<char*>(LowLevelAllocator::Malloc(static_cast<size_t>(size)));
    if (block == nullptr)
        return;
    if (m_Block != nullptr)
        UnpoisonPoolMemory(m_Block, m_BlockSize);
    LowLevelAllocator::Free(m_Block);
    SetBlock(block, static_cast<size_t>(size));
}

bool StackAllocator::ResizeBlock(size_t blockSize)
{
    // Live allocations would move with the block.
    if (m_LastAllocation != nullptr || blockSize > UINT32_MAX)
        return false;
    // The copy reads the old block whole.
    if (m_Block != nullptr)
        UnpoisonPoolMemory(m_Block, m_BlockSize);
    char* block = static_cast<char*>(LowLevelAllocator::Realloc(m_Block, blockSize));
    if (block == nullptr && blockSize != 0)
        return false;
    SetBlock(block, blockSize);
    return true;
}
