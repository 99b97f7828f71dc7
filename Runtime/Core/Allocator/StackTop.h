#pragma once
// The part of a thread's StackAllocator that a TempAlloc allocation or free of the last block
// touches, kept apart so that the entry points in Memory.h can bump and pop inline in their
// callers. Everything else (overflow, frees out of order, reallocation) stays out of line.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

struct StackTop
{
    // Header in front of each user pointer: the previous allocation (pointer-sized), then
    // (requested size << 1) | freed bit.
    static constexpr size_t kHeaderSize = sizeof(void*) + sizeof(uint32_t);
    // Sizes the 32-bit size word can hold.
    static constexpr size_t kMaxRequestSize = 0x7FFFFFFFu;

    // The end of the last allocation (the block start when empty), kept so that an allocation
    // does not wait on reading the previous one's header.
    uintptr_t m_Top = 0;
    // The block's end while the inline entry points may serve this stack, else 0 (which no
    // request fits): a stack the manager does not count, or one whose manager is shut down.
    std::atomic<uintptr_t> m_InlineEnd{0};
    // The user pointer of the most recent live allocation; null when the stack is empty.
    void* m_LastAllocation = nullptr;
    uintptr_t m_BlockStart = 0;
    // Used bytes in the high half, the live allocation count in the low half: one update per
    // allocation and free instead of two, and read together. Both fit 32 bits, as the block
    // does. The peak word is the largest totals word so far; its high half is the peak of the
    // used bytes, since the high half decides the order. Read from any thread.
    std::atomic<uint64_t> m_Totals{0};
    std::atomic<uint64_t> m_PeakTotals{0};

    // One allocation of `size` bytes in the totals word.
    static uint64_t TotalsOf(size_t size) { return (static_cast<uint64_t>(size) << 32) | 1u; }
    static uintptr_t AlignUp(uintptr_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }
    static void* Previous(const void* user)
    {
        void* previous;
        std::memcpy(&previous, static_cast<const char*>(user) - kHeaderSize, sizeof(previous));
        return previous;
    }
    static uint32_t SizeWord(const void* user)
    {
        uint32_t word;
        std::memcpy(&word, static_cast<const char*>(user) - sizeof(uint32_t), sizeof(word));
        return word;
    }
    static void SetSizeWord(void* user, uint32_t word)
    {
        std::memcpy(static_cast<char*>(user) - sizeof(uint32_t), &word, sizeof(word));
    }

    // Places `size` bytes at a power-of-two alignment when they end within `end`; null, and
    // nothing changed, otherwise. With the alignment bounded by the block (the caller's test) and
    // the size by the size word, the sums cannot wrap. The header space is a multiple of the
    // alignment, so the user pointer is the top plus the header space, rounded up.
    __attribute__((always_inline)) void* Bump(size_t size, size_t alignment, uintptr_t end)
    {
        const uintptr_t userAddress = AlignUp(m_Top + AlignUp(kHeaderSize, alignment), alignment);
        if (__builtin_expect(size > kMaxRequestSize || userAddress + AlignUp(size, alignment) > end, 0))
            return nullptr;
        char* user = reinterpret_cast<char*>(userAddress);
        std::memcpy(user - kHeaderSize, &m_LastAllocation, sizeof(m_LastAllocation));
        SetSizeWord(user, static_cast<uint32_t>(size << 1));
        m_LastAllocation = user;
        m_Top = userAddress + size;
        // The new totals from a register: reading them back would wait on the store.
        const uint64_t totals = m_Totals.load(std::memory_order_relaxed) + TotalsOf(size);
        m_Totals.store(totals, std::memory_order_relaxed);
        if (__builtin_expect(totals > m_PeakTotals.load(std::memory_order_relaxed), 0))
            m_PeakTotals.store(totals, std::memory_order_relaxed);
        return user;
    }

    // Frees the last allocation when the one below it is live (or there is none): false, and
    // nothing changed, for any other pointer, and for a pop that would go on through freed
    // allocations, which the out-of-line free does.
    __attribute__((always_inline)) bool PopLastIfSimple(void* pointer)
    {
        if (__builtin_expect(pointer != m_LastAllocation || pointer == nullptr, 0))
            return false;
        void* previous = Previous(pointer);
        uintptr_t top = m_BlockStart;
        if (__builtin_expect(previous != nullptr, 1))
        {
            const uint32_t word = SizeWord(previous);
            if (__builtin_expect((word & 1u) != 0, 0))
                return false;
            top = reinterpret_cast<uintptr_t>(previous) + (word >> 1);
        }
        m_Totals.store(m_Totals.load(std::memory_order_relaxed) - TotalsOf(SizeWord(pointer) >> 1),
                       std::memory_order_relaxed);
        m_LastAllocation = previous;
        m_Top = top;
        return true;
    }
};

// The calling thread's stack; constant-initialised, so valid on every thread from its start.
extern constinit thread_local StackTop* tThreadStackTop;

// TempAlloc at the default alignment on the calling thread's stack, when it fits: the inline
// entry points' case. Null sends the request through the manager.
__attribute__((always_inline)) inline void* AllocateOnThreadStack(size_t size)
{
    StackTop* stack = tThreadStackTop;
    if (__builtin_expect(stack == nullptr, 0))
        return nullptr;
    // The manager turns a size of 0 into 1.
    return stack->Bump(size + (size == 0), 16, stack->m_InlineEnd.load(std::memory_order_relaxed));
}

// A closed stack frees through the manager too, which drops a TempAlloc block after shutdown.
__attribute__((always_inline)) inline bool FreeOnThreadStack(void* pointer)
{
    StackTop* stack = tThreadStackTop;
    return __builtin_expect(stack != nullptr, 1) && stack->m_InlineEnd.load(std::memory_order_relaxed) != 0 &&
           stack->PopLastIfSimple(pointer);
}
