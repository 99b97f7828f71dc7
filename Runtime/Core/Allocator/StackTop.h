#pragma once
// The part of a thread's StackAllocator that a TempAlloc allocation or free of the last block
// touches, kept apart so that the entry points in Memory.h can bump and pop inline in their
// callers. Everything else (overflow, frees out of order, reallocation) stays out of line.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include "Runtime/Core/Allocator/PoolPoisoning.h"

struct StackTop
{
    // Header in front of each user pointer: the previous allocation (pointer-sized), then
    // (requested size << 1) | freed bit.
    static constexpr size_t kHeaderSize = sizeof(void*) + sizeof(uint32_t);
    // Sizes the 32-bit size word can hold.
    static constexpr size_t kMaxRequestSize = 0x7FFFFFFFu;

    // The end of the last allocation rounded up to 16 (the block start rounded up when empty): a
    // request at the default alignment starts its header right here, so the next allocation's
    // position is one add away from this one's.
    uintptr_t m_Top = 0;
    // The block's end while the inline entry points may serve this stack, else 0 (which no
    // request fits): a stack the manager does not count, or one whose manager is shut down.
    std::atomic<uintptr_t> m_InlineEnd{0};
    // The user pointer of the most recent live allocation; null when the stack is empty.
    void* m_LastAllocation = nullptr;
    uintptr_t m_BlockStart = 0;
    // m_Top of the empty stack.
    uintptr_t m_BaseTop = 0;
    // Used bytes in the high half, the live allocation count in the low half: one update per
    // allocation and free instead of two, and read together. Both fit 32 bits, as the block
    // does. The peak word is the largest totals word so far; its high half is the peak of the
    // used bytes, since the high half decides the order. Read from any thread.
    std::atomic<uint64_t> m_Totals{0};
    std::atomic<uint64_t> m_PeakTotals{0};

    // One allocation of `size` bytes in the totals word.
    static uint64_t TotalsOf(size_t size) { return (static_cast<uint64_t>(size) << 32) | 1u; }
    static uintptr_t AlignUp(uintptr_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }
    // What a free of the last allocation takes off the totals: its size word shifted into the
    // high half (the last allocation is live, so the freed bit is clear), and one allocation.
    static uint64_t TotalsOfLast(const void* user) { return (static_cast<uint64_t>(SizeWord(user)) << 31) | 1u; }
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
    // the size by the size word, the sums cannot wrap. From 16 up the header space is a multiple
    // of the alignment and the rounded top serves; below 16 the exact end of the last allocation
    // does (only direct callers ask for those: the manager rounds every alignment up to 16).
    __attribute__((always_inline)) void* Bump(size_t size, size_t alignment, uintptr_t end)
    {
        const uintptr_t top = alignment >= 16 ? m_Top : ExactTop();
        const uintptr_t userAddress = AlignUp(top + AlignUp(kHeaderSize, alignment), alignment);
        if (__builtin_expect(size > kMaxRequestSize || userAddress + AlignUp(size, alignment) > end, 0))
            return nullptr;
        Push(reinterpret_cast<char*>(userAddress), size, AlignUp(userAddress + size, 16));
        return reinterpret_cast<void*>(userAddress);
    }

    // The default alignment's case, for the inline entry points: a size of 0 or one too large
    // for the size word, and a block without the room, are left to the out-of-line code. The
    // top is a multiple of 16, so the user pointer is the top plus the header space (16) and the
    // new top the user pointer plus the size rounded up; `end` being at most the block's end,
    // the rounded end within it is the same test as the size within it.
    __attribute__((always_inline)) void* BumpDefault(size_t size, uintptr_t end)
    {
        if (__builtin_expect(size - 1 >= kMaxRequestSize, 0))
            return nullptr;
        char* user = reinterpret_cast<char*>(m_Top + 16);
        const uintptr_t top = reinterpret_cast<uintptr_t>(user) + AlignUp(size, 16);
        if (__builtin_expect(top > end, 0))
            return nullptr;
        Push(user, size, top);
        return user;
    }

    // The end of the last allocation, not rounded.
    uintptr_t ExactTop() const
    {
        return m_LastAllocation != nullptr ? reinterpret_cast<uintptr_t>(m_LastAllocation) + (SizeWord(m_LastAllocation) >> 1)
                                           : m_BlockStart;
    }

    // Frees the last allocation when the one below it is live (or there is none): false, and
    // nothing changed, for any other pointer, and for a pop that would go on through freed
    // allocations, which the out-of-line free does.
    __attribute__((always_inline)) bool PopLastIfSimple(void* pointer)
    {
        if (__builtin_expect(pointer != m_LastAllocation || pointer == nullptr, 0))
            return false;
        void* previous = Previous(pointer);
        uintptr_t top;
        if (__builtin_expect(previous != nullptr, 1))
        {
            const uint32_t word = SizeWord(previous);
            if (__builtin_expect((word & 1u) != 0, 0))
                return false;
            top = AlignUp(reinterpret_cast<uintptr_t>(previous) + (word >> 1), 16);
        }
        else
            top = m_BaseTop;
        m_Totals.store(m_Totals.load(std::memory_order_relaxed) - TotalsOfLast(pointer), std::memory_order_relaxed);
        m_LastAllocation = previous;
        PoisonPoolMemory(reinterpret_cast<void*>(top), m_Top - top);
        m_Top = top;
        return true;
    }

private:
    // Links the new allocation in, writes its header and counts it.
    __attribute__((always_inline)) void Push(char* user, size_t size, uintptr_t top)
    {
        UnpoisonPoolMemory(user - kHeaderSize, kHeaderSize + size);
        std::memcpy(user - kHeaderSize, &m_LastAllocation, sizeof(m_LastAllocation));
        SetSizeWord(user, static_cast<uint32_t>(size << 1));
        m_LastAllocation = user;
        m_Top = top;
        // The new totals from a register: reading them back would wait on the store.
        const uint64_t totals = m_Totals.load(std::memory_order_relaxed) + TotalsOf(size);
        m_Totals.store(totals, std::memory_order_relaxed);
        if (__builtin_expect(totals > m_PeakTotals.load(std::memory_order_relaxed), 0))
            m_PeakTotals.store(totals, std::memory_order_relaxed);
    }
};

// What the calling thread's slot holds while it has no stack: a stack that no request fits and
// that owns no pointer, so the inline entry points need no test for it. Never written.
extern constinit StackTop gNoThreadStack;

// The calling thread's stack, or gNoThreadStack; constant-initialised, so valid on every thread
// from its start.
extern constinit thread_local StackTop* tThreadStackTop;

// TempAlloc at the default alignment on the calling thread's stack, when it fits: the inline
// entry points' case. Null sends the request through the manager.
__attribute__((always_inline)) inline void* AllocateOnThreadStack(size_t size)
{
    StackTop* stack = tThreadStackTop;
    return stack->BumpDefault(size, stack->m_InlineEnd.load(std::memory_order_relaxed));
}

// A closed stack frees through the manager too, which drops a TempAlloc block after shutdown.
__attribute__((always_inline)) inline bool FreeOnThreadStack(void* pointer)
{
    StackTop* stack = tThreadStackTop;
    return __builtin_expect(stack->m_InlineEnd.load(std::memory_order_relaxed) != 0, 1) &&
           stack->PopLastIfSimple(pointer);
}
