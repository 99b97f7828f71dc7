#pragma once
// Helpers for the double-word heads of the lock-free containers: a pointer in the low half and
// a counter or version in the high half, changed together by one 128-bit compare-and-swap.
#include "Platform/Posix/Atomic.h"

// Reads the halves one after the other without writing the cache line. The pair may be torn;
// every counter value occurs once, so a torn pair never passes the compare-and-swap that follows.
inline AtomicWord128 LoadHeadHalves(const AtomicWord128* word)
{
    AtomicWord128 value;
    value.low = __atomic_load_n(&word->low, __ATOMIC_ACQUIRE);
    value.high = __atomic_load_n(&word->high, __ATOMIC_ACQUIRE);
    return value;
}

inline uint64_t LoadHeadHigh(const AtomicWord128* word)
{
    return __atomic_load_n(&word->high, __ATOMIC_ACQUIRE);
}

// Full-barrier compare-and-swap that answers the word as it was (equal to expected on success).
inline AtomicWord128 CompareAndSwapHead(AtomicWord128* word, AtomicWord128 expected, AtomicWord128 desired)
{
    unsigned __int128 oldBits = (static_cast<unsigned __int128>(expected.high) << 64) | expected.low;
    unsigned __int128 newBits = (static_cast<unsigned __int128>(desired.high) << 64) | desired.low;
    unsigned __int128 seen =
        __sync_val_compare_and_swap(reinterpret_cast<unsigned __int128*>(word), oldBits, newBits);
    return AtomicWord128{static_cast<uint64_t>(seen), static_cast<uint64_t>(seen >> 64)};
}

inline bool SameHead(const AtomicWord128& a, const AtomicWord128& b)
{
    return a.low == b.low && a.high == b.high;
}

// Stores the pair as one change (a compare-and-swap loop; there is no plain 128-bit store).
inline void StoreHead(AtomicWord128* word, AtomicWord128 value)
{
    AtomicWord128 seen = LoadHeadHalves(word);
    for (;;)
    {
        AtomicWord128 previous = CompareAndSwapHead(word, seen, value);
        if (SameHead(previous, seen))
            return;
        seen = previous;
    }
}
