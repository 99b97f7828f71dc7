#pragma once
// One thread's temporary memory: a block used last-in-first-out. A request that does not fit
// overflows to the TempJobAlloc allocator; at a quiet frame end the block grows to the peak.
// The top of the stack (StackTop) is what the inline TempAlloc entry points touch.
#include <cstdint>
#include <cstring>
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/StackTop.h"

class StackAllocator final : public BaseAllocator, public StackTop
{
public:
    StackAllocator(size_t blockSize, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, size_t alignment) override
    {
        void* pointer = AllocateInBlock(size, alignment);
        return pointer != nullptr ? pointer : AllocateOverflow(size, alignment);
    }
    // The common case, a few pointer operations, inline for the memory manager: null when the
    // request does not fit the block.
    __attribute__((always_inline)) void* AllocateInBlock(size_t size, size_t alignment)
    {
        if (alignment == 0)
            alignment = 1;
        // An alignment beyond the block never fits; below it the sums in Bump cannot wrap.
        if (alignment > kSmallAlignment && alignment > m_BlockSize)
            return nullptr;
        return Bump(size, alignment, m_BlockEnd);
    }
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    __attribute__((always_inline)) bool DeallocateIfOwned(void* pointer) override
    {
        return DeallocateIfLast(pointer) || DeallocateOther(pointer);
    }
    // The common case without a call: false, and nothing changed, unless the pointer is the last
    // allocation.
    __attribute__((always_inline)) bool DeallocateIfLast(void* pointer)
    {
        if (pointer != m_LastAllocation || pointer == nullptr)
            return false;
        m_Totals.store(m_Totals.load(std::memory_order_relaxed) - TotalsOfLast(pointer), std::memory_order_relaxed);
        PopFrom(pointer);
        return true;
    }
    bool Owns(const void* pointer) const override;
    size_t SizeOf(const void* pointer) const override;
    // Used bytes and the allocation count share one word (see m_Totals).
    size_t UsedBytes() const override { return static_cast<size_t>(m_Totals.load(std::memory_order_relaxed) >> 32); }
    size_t AllocationCount() const override
    {
        return static_cast<size_t>(m_Totals.load(std::memory_order_relaxed) & 0xFFFFFFFFu);
    }
    size_t PeakUsedBytes() const override
    {
        return static_cast<size_t>(m_PeakTotals.load(std::memory_order_relaxed) >> 32);
    }
    // One header per live allocation: derived rather than counted on every request.
    size_t OverheadBytes() const override { return AllocationCount() * kHeaderSize; }
    void EndFrame(bool cleanup) override;

    // Replaces the block by one of the given size; only while the stack is empty.
    bool ResizeBlock(size_t blockSize);

    size_t GetBlockSize() const { return m_BlockSize; }
    bool IsEmpty() const { return m_LastAllocation == nullptr; }
    uint64_t OverflowBytesInUse() const { return m_OverflowBytes; }
    uint64_t PeakOverflowBytes() const { return m_PeakOverflowBytes; }

    // Opens or closes the inline entry points' path to this stack (closed at construction).
    void SetInlinePathOpen(bool open);

private:
    static constexpr uint32_t kFreedBit = 1;
    // Alignments up to this cannot carry the top past the block's end far enough to wrap.
    static constexpr size_t kSmallAlignment = 16;

    static size_t RequestedSize(const void* user) { return SizeWord(user) >> 1; }
    static bool IsFreed(const void* user) { return (SizeWord(user) & kFreedBit) != 0; }

    // Pops the last allocation, given as the caller already holds it, and every freed one below.
    // The walk starts from the argument and runs in a local: starting from the member would
    // make each free wait on the previous free's store of it.
    void PopFrom(const void* last)
    {
        void* previous = Previous(last);
        uint32_t word = 0;
        while (previous != nullptr && ((word = SizeWord(previous)) & kFreedBit) != 0)
            previous = Previous(previous);
        m_LastAllocation = previous;
        // The size word the walk stopped at: reading it again would wait on the store above.
        const uintptr_t top = previous ? AlignUp(reinterpret_cast<uintptr_t>(previous) + (word >> 1), 16) : m_BaseTop;
        // Everything popped, the freed allocations below the last included, is unused again.
        PoisonPoolMemory(reinterpret_cast<void*>(top), m_Top - top);
        m_Top = top;
    }
    void* AllocateOverflow(size_t size, size_t alignment);
    bool DeallocateOther(void* pointer);

    bool InBlock(const void* pointer) const
    {
        uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        uintptr_t block = reinterpret_cast<uintptr_t>(m_Block);
        return m_Block != nullptr && address >= block + kHeaderSize && address < block + m_BlockSize;
    }
    bool IsLive(const void* pointer) const;
    BaseAllocator* OverflowAllocator() const;

    void SetBlock(char* block, size_t blockSize);

    char* m_Block;
    uint32_t m_BlockSize;
    // m_Block + m_BlockSize, the bound of every fit test.
    uintptr_t m_BlockEnd;
    uint64_t m_OverflowBytes;
    uint64_t m_PeakOverflowBytes;
    // Whether m_InlineEnd follows the block or stays 0.
    bool m_InlinePathOpen;
};
