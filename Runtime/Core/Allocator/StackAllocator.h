#pragma once
// One thread's temporary memory: a block used last-in-first-out. A request that does not fit
// overflows to the TempJobAlloc allocator; at a quiet frame end the block grows to the peak.
#include <cstdint>
#include <cstring>
#include "Runtime/Core/Allocator/BaseAllocator.h"

class StackAllocator final : public BaseAllocator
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
        // An alignment beyond the block never fits; below it (and with the size bounded) the
        // sums here cannot wrap, so one comparison with the block's end decides the fit.
        if (size > kMaxRequestSize || (alignment > kSmallAlignment && alignment > m_BlockSize))
            return nullptr;
        // The header space is a multiple of the alignment, so the user pointer is the top plus
        // the header space, rounded up; the request fits when its rounded size ends within the
        // block. The same test as on the aligned top's offset, in fewer steps from the top.
        const size_t headerSpace = AlignUp(kHeaderSize, alignment);
        const uintptr_t userAddress = AlignUp(m_Top + headerSpace, alignment);
        if (userAddress + AlignUp(size, alignment) > m_BlockEnd)
            return nullptr;
        char* user = reinterpret_cast<char*>(userAddress);
        std::memcpy(user - kPreviousOffset, &m_LastAllocation, sizeof(m_LastAllocation));
        SetSizeWord(user, static_cast<uint32_t>(size << 1));
        m_LastAllocation = user;
        m_Top = reinterpret_cast<uintptr_t>(user) + size;
        // The new totals from a register: reading them back would wait on the store.
        const uint64_t totals = m_Totals.load(std::memory_order_relaxed) + TotalsOf(size);
        m_Totals.store(totals, std::memory_order_relaxed);
        if (totals > m_PeakTotals.load(std::memory_order_relaxed))
            m_PeakTotals.store(totals, std::memory_order_relaxed);
        return user;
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
        m_Totals.store(m_Totals.load(std::memory_order_relaxed) - TotalsOf(RequestedSize(pointer)),
                       std::memory_order_relaxed);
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

    // Header in front of each user pointer: the previous allocation (pointer-sized), then
    // (requested size << 1) | freed bit.
    enum : size_t
    {
        kHeaderSize = sizeof(void*) + sizeof(uint32_t)
    };
    // Sizes the 32-bit size word can hold.
    static constexpr size_t kMaxRequestSize = 0x7FFFFFFFu;

private:
    static constexpr size_t kPreviousOffset = kHeaderSize;
    static constexpr size_t kSizeWordOffset = sizeof(uint32_t);
    static constexpr uint32_t kFreedBit = 1;
    // Alignments up to this cannot carry the top past the block's end far enough to wrap.
    static constexpr size_t kSmallAlignment = 16;

    // One allocation of `size` bytes in the totals word.
    static uint64_t TotalsOf(size_t size) { return (static_cast<uint64_t>(size) << 32) | 1u; }

    static uintptr_t AlignUp(uintptr_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }
    static void* Previous(const void* user)
    {
        void* previous;
        std::memcpy(&previous, static_cast<const char*>(user) - kPreviousOffset, sizeof(previous));
        return previous;
    }
    static uint32_t SizeWord(const void* user)
    {
        uint32_t word;
        std::memcpy(&word, static_cast<const char*>(user) - kSizeWordOffset, sizeof(word));
        return word;
    }
    static void SetSizeWord(void* user, uint32_t word)
    {
        std::memcpy(static_cast<char*>(user) - kSizeWordOffset, &word, sizeof(word));
    }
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
        m_Top = previous ? reinterpret_cast<uintptr_t>(previous) + (word >> 1) : reinterpret_cast<uintptr_t>(m_Block);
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
    void* m_LastAllocation;
    // The end of the last allocation (the block start when empty), kept so that an allocation
    // does not wait on reading the previous one's header.
    uintptr_t m_Top;
    uint64_t m_OverflowBytes;
    uint64_t m_PeakOverflowBytes;
    // Used bytes in the high half, the live allocation count in the low half: one update per
    // allocation and free instead of two, and read together. Both fit 32 bits, as the block
    // does. The peak word is the largest totals word so far; its high half is the peak of the
    // used bytes, since the high half decides the order.
    std::atomic<uint64_t> m_Totals;
    std::atomic<uint64_t> m_PeakTotals;
};
