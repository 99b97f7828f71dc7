#pragma once
// One thread's share of every small-block heap: free blocks to hand out without a lock, and the
// statistics changes it has not yet handed to the heap. Only its thread writes it, except when a
// heap is destroyed; others read the counters when the statistics are summed.
#include <atomic>
#include <cstddef>
#include <cstdint>

struct SmallBlockThreadCache
{
    enum
    {
        kMaxHeaps = 16,
        kClassCount = 16,
    };
    struct Bin
    {
        std::atomic<void*> head; // free blocks, linked through their first word
        std::atomic<uint32_t> count;
    };
    struct Counters
    {
        std::atomic<int64_t> usedBytes;
        std::atomic<int64_t> allocationCount;
        // The highest usedBytes reached since the counters were last handed to the heap.
        std::atomic<int64_t> peakUsedBytes;

        void Clear()
        {
            usedBytes.store(0, std::memory_order_relaxed);
            allocationCount.store(0, std::memory_order_relaxed);
            peakUsedBytes.store(0, std::memory_order_relaxed);
        }
    };

    Bin bins[kMaxHeaps][kClassCount];
    Counters counters[kMaxHeaps];
    SmallBlockThreadCache* next;
    SmallBlockThreadCache* previous;
};

// The calling thread's cache; null until its first small block, and again once it has ended.
extern constinit thread_local SmallBlockThreadCache* tSmallBlockThreadCache;
