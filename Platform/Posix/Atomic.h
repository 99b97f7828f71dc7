#pragma once
// Atomic operations with full barriers. Every read-modify-write here is sequentially consistent,
// so it orders all memory accesses around it, as the engine's lock-free code expects.
#include <atomic>
#include <cstdint>

// Adds amount and answers the new value.
inline int32_t AtomicAdd32Barrier(int32_t amount, std::atomic<int32_t>* value)
{
    return value->fetch_add(amount, std::memory_order_seq_cst) + amount;
}

// Stores newValue when the value equals oldValue; true when it did.
inline bool AtomicCompareAndSwap32Barrier(int32_t oldValue, int32_t newValue, std::atomic<int32_t>* value)
{
    return value->compare_exchange_strong(oldValue, newValue, std::memory_order_seq_cst);
}

inline bool AtomicCompareAndSwap64Barrier(int64_t oldValue, int64_t newValue, std::atomic<int64_t>* value)
{
    return value->compare_exchange_strong(oldValue, newValue, std::memory_order_seq_cst);
}

// A double word that changes as one: a pointer and a counter of a lock-free head.
struct alignas(16) AtomicWord128
{
    uint64_t low;
    uint64_t high;
};

// The __sync builtins become one cmpxchg16b with -mcx16; std::atomic of 16 bytes would go
// through a library lock instead.
inline bool AtomicCompareAndSwap128Barrier(AtomicWord128 oldValue, AtomicWord128 newValue,
                                           AtomicWord128* value)
{
    unsigned __int128 expected = (static_cast<unsigned __int128>(oldValue.high) << 64) | oldValue.low;
    unsigned __int128 desired = (static_cast<unsigned __int128>(newValue.high) << 64) | newValue.low;
    return __sync_bool_compare_and_swap(reinterpret_cast<unsigned __int128*>(value), expected, desired);
}

// Reads both halves at once (a compare-and-swap that leaves the word as it is).
inline AtomicWord128 AtomicLoad128(AtomicWord128* value)
{
    unsigned __int128 word = __sync_val_compare_and_swap(reinterpret_cast<unsigned __int128*>(value), 0, 0);
    return AtomicWord128{static_cast<uint64_t>(word), static_cast<uint64_t>(word >> 64)};
}

inline void MemoryBarrier()
{
#if defined(__SANITIZE_THREAD__)
    // The thread sanitizer does not model fences and warns on them; the same full barrier.
    __asm__ __volatile__("mfence" ::: "memory");
#else
    std::atomic_thread_fence(std::memory_order_seq_cst);
#endif
}
