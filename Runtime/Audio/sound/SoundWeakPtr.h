#pragma once
// The shared record behind a weak handle: an atomic count (1 for the target's own reference)
// and the target, cleared when the target dies so every handle reads null.
#include <atomic>

template <class T>
struct SoundWeakShared
{
    std::atomic<int> count{1};
    T* target = nullptr;

    void Retain() { count.fetch_add(1, std::memory_order_relaxed); }
    void Release()
    {
        if (count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
};
