#pragma once
// Blocks of up to 256 bytes for one allocator, carved from 64 KiB chunks of its own. The chunk
// registry and the chunk's record bytes answer whether a pointer is a live block of this heap;
// each thread keeps free blocks and statistics of its own, so the common allocation and free
// take no lock. The heap also keeps the statistics of its allocator's other blocks.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Allocator/PoolPoisoning.h"
#include "Runtime/Core/Allocator/SmallBlockChunk.h"
#include "Runtime/Core/Allocator/SmallBlockChunkRegistry.h"
#include "Runtime/Core/Allocator/SmallBlockThreadCache.h"
#include "Runtime/Core/Threads/SpinLock.h"

class SmallBlockHeap
{
public:
    typedef void* (*ChunkAllocateFunction)(size_t alignment, size_t size);
    typedef void (*ChunkFreeFunction)(void* chunk);

    enum : size_t
    {
        kMaxBlockSize = 256,
        kClassCount = SmallBlockThreadCache::kClassCount,
        // A thread's free list of one class gives half back to the heap beyond this.
        kBinLimit = 64,
        // Statistics changes a thread keeps before handing them to the heap.
        kCounterFlushBytes = 64 * 1024,
    };

    struct Totals
    {
        size_t usedBytes;
        size_t allocationCount;
        size_t peakUsedBytes;
    };

    // Chunks come from, and go back to, the given C-heap functions.
    SmallBlockHeap(ChunkAllocateFunction allocateChunk, ChunkFreeFunction freeChunk);
    ~SmallBlockHeap();
    SmallBlockHeap(const SmallBlockHeap&) = delete;
    SmallBlockHeap& operator=(const SmallBlockHeap&) = delete;

    static bool Serves(size_t size, size_t alignment) { return size <= kMaxBlockSize && alignment <= 16; }

    // A 16-byte aligned block of size bytes (at most kMaxBlockSize), or null.
    __attribute__((always_inline)) void* Allocate(size_t size)
    {
        if (void* block = AllocateCached(size))
            return block;
        return AllocateSlow(size);
    }
    // Allocate's common case, a block from the calling thread's free list, making no call: null,
    // touching nothing, when the list is empty or the counters are due to go to the heap. So its
    // callers need no registers saved for it.
    __attribute__((always_inline)) void* AllocateCached(size_t size)
    {
        const unsigned sizeClass = ClassOf(size);
        SmallBlockThreadCache* cache = tSmallBlockThreadCache;
        if (cache == nullptr || m_CacheIndex < 0)
            return nullptr;
        SmallBlockThreadCache::Bin& bin = cache->bins[m_CacheIndex][sizeClass];
        if (bin.head.load(std::memory_order_relaxed) == nullptr)
            return nullptr;
        SmallBlockThreadCache::Counters& counters = cache->counters[m_CacheIndex];
        const int64_t used = counters.usedBytes.load(std::memory_order_relaxed) + static_cast<int64_t>(size);
        if (FlushesOnAllocation(counters, used))
            return nullptr;
        return TakeFromBin(bin, counters, sizeClass, size, used);
    }

    // The live block of this heap that starts at the pointer, or null.
    SmallBlockChunk* ChunkOf(const void* pointer) const
    {
        if (!InOwnChunk(pointer))
            return nullptr;
        return SmallBlockChunk::Record(pointer).load(std::memory_order_relaxed) != 0
                   ? SmallBlockChunk::Containing(pointer)
                   : nullptr;
    }
    bool Owns(const void* pointer) const { return ChunkOf(pointer) != nullptr; }

    // False, touching nothing, when the pointer is no live block of this heap.
    __attribute__((always_inline)) bool Free(void* pointer) { return FreeCached(pointer) || FreeSlow(pointer); }
    // Free's common case, onto the calling thread's free list, making no call: false, touching
    // nothing, also when the list is full or the counters are due to go to the heap.
    __attribute__((always_inline)) bool FreeCached(void* pointer)
    {
        if (!InOwnChunk(pointer))
            return false;
        const uint8_t record = SmallBlockChunk::Record(pointer).load(std::memory_order_relaxed);
        SmallBlockThreadCache* cache = tSmallBlockThreadCache;
        if (record == 0 || cache == nullptr || m_CacheIndex < 0)
            return false;
        SmallBlockChunk* chunk = SmallBlockChunk::Containing(pointer);
        const int64_t size = static_cast<int64_t>(SizeFromRecord(chunk->slotSize, record));
        const unsigned sizeClass = ClassOf(chunk->slotSize);
        SmallBlockThreadCache::Bin& bin = cache->bins[m_CacheIndex][sizeClass];
        SmallBlockThreadCache::Counters& counters = cache->counters[m_CacheIndex];
        const uint32_t count = bin.count.load(std::memory_order_relaxed) + 1;
        const int64_t used = counters.usedBytes.load(std::memory_order_relaxed) - size;
        if (NeedsHeapOnFree(count, used))
            return false;
        SmallBlockChunk::Record(pointer).store(0, std::memory_order_relaxed);
        PoisonPoolMemory(pointer, chunk->slotSize);
        PutInBin(pointer, bin, counters, count, used);
        return true;
    }

    // The requested size of a live block of this heap; 0 for any other pointer.
    size_t SizeOf(const void* pointer) const
    {
        SmallBlockChunk* chunk = ChunkOf(pointer);
        return chunk ? SizeFromRecord(chunk->slotSize,
                                      SmallBlockChunk::Record(pointer).load(std::memory_order_relaxed))
                     : 0;
    }
    // Gives a live block a new size in place; false when the new size is of another size class.
    bool Resize(void* pointer, size_t size);

    // Statistics of blocks the allocator keeps elsewhere, counted with the small blocks.
    void CountOther(int64_t bytes, int64_t allocations);
    Totals ReadTotals() const;

    // Where the heap keeps its share of the thread caches; -1 when all shares were taken.
    int GetCacheIndex() const { return m_CacheIndex; }

private:
    struct Central
    {
        SpinLock lock;
        void* head = nullptr;
        SmallBlockChunk* chunks = nullptr;
    };

    static unsigned ClassOf(size_t size) { return size == 0 ? 0u : static_cast<unsigned>((size - 1) >> 4); }
    static uint32_t SlotSizeOf(unsigned sizeClass) { return (sizeClass + 1) * 16; }
    static uint8_t RecordFor(unsigned sizeClass, size_t size)
    {
        return static_cast<uint8_t>(SlotSizeOf(sizeClass) - size + 1);
    }
    // The requested size a live block's record byte stands for.
    static size_t SizeFromRecord(uint32_t slotSize, uint8_t record) { return slotSize - (record - 1u); }
    // A granule start inside a chunk of this heap. The registry answers first: the chunk's memory
    // is read only once it is known to be ours.
    __attribute__((always_inline)) bool InOwnChunk(const void* pointer) const
    {
        return SmallBlockChunkRegistry::HeapOf(pointer) == this &&
               (reinterpret_cast<uintptr_t>(pointer) & 15) == 0;
    }
    // A free block stays poisoned but for the moment its link is read or written.
    static void* NextOf(void* block)
    {
        void* next;
        UnpoisonPoolMemory(block, sizeof(next));
        __builtin_memcpy(&next, block, sizeof(next));
        PoisonPoolMemory(block, sizeof(next));
        return next;
    }
    static void SetNext(void* block, void* next)
    {
        UnpoisonPoolMemory(block, sizeof(next));
        __builtin_memcpy(block, &next, sizeof(next));
        PoisonPoolMemory(block, sizeof(next));
    }

    void Count(SmallBlockThreadCache::Counters& counters, int64_t bytes, int64_t allocations);

    // Whether an allocation that brings the thread's used bytes to `used` hands the counters to
    // the heap: only one that raises the thread's peak past the threshold does.
    static bool FlushesOnAllocation(const SmallBlockThreadCache::Counters& counters, int64_t used)
    {
        return used > static_cast<int64_t>(kCounterFlushBytes) && used > counters.peakUsedBytes.load(std::memory_order_relaxed);
    }
    // Whether a free that leaves `count` blocks in the list and the thread's used bytes at `used`
    // needs the heap (to take half the list, or the counters).
    static bool NeedsHeapOnFree(uint32_t count, int64_t used)
    {
        return count > kBinLimit || used < -static_cast<int64_t>(kCounterFlushBytes);
    }
    // Takes the list's first block for a request of `size`, counting it.
    __attribute__((always_inline)) void* TakeFromBin(SmallBlockThreadCache::Bin& bin,
                                                     SmallBlockThreadCache::Counters& counters, unsigned sizeClass,
                                                     size_t size, int64_t used)
    {
        void* block = bin.head.load(std::memory_order_relaxed);
        bin.head.store(NextOf(block), std::memory_order_relaxed);
        bin.count.store(bin.count.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
        SmallBlockChunk::Record(block).store(RecordFor(sizeClass, size), std::memory_order_relaxed);
        UnpoisonPoolMemory(block, size);
        counters.usedBytes.store(used, std::memory_order_relaxed);
        counters.allocationCount.store(counters.allocationCount.load(std::memory_order_relaxed) + 1,
                                       std::memory_order_relaxed);
        // Only an allocation raises the peak.
        if (used > counters.peakUsedBytes.load(std::memory_order_relaxed))
            counters.peakUsedBytes.store(used, std::memory_order_relaxed);
        return block;
    }
    // Puts a freed block (its record cleared) at the head of the list, counting it.
    __attribute__((always_inline)) static void PutInBin(void* pointer, SmallBlockThreadCache::Bin& bin,
                                                        SmallBlockThreadCache::Counters& counters, uint32_t count,
                                                        int64_t used)
    {
        SetNext(pointer, bin.head.load(std::memory_order_relaxed));
        bin.head.store(pointer, std::memory_order_relaxed);
        bin.count.store(count, std::memory_order_relaxed);
        counters.usedBytes.store(used, std::memory_order_relaxed);
        counters.allocationCount.store(counters.allocationCount.load(std::memory_order_relaxed) - 1,
                                       std::memory_order_relaxed);
    }

    __attribute__((noinline)) void* AllocateSlow(size_t size);
    // The rest of Free: what FreeCached declined.
    __attribute__((noinline)) bool FreeSlow(void* pointer);
    // Each answers true.
    __attribute__((noinline)) bool FreeUncached(void* pointer, SmallBlockChunk* chunk, int64_t size);
    __attribute__((noinline)) void GiveBack(SmallBlockThreadCache::Bin& bin, unsigned sizeClass);
    // Takes up to count free blocks of the class from the heap, making a chunk when it has none;
    // answers the list and its length.
    void* TakeFromCentral(unsigned sizeClass, uint32_t count, uint32_t& taken);
    bool AddChunk(Central& central, unsigned sizeClass);
    __attribute__((noinline)) void FlushCounters(SmallBlockThreadCache::Counters& counters);
    void AddToShared(int64_t bytes, int64_t allocations);

    friend struct SmallBlockThreadCacheList;

    ChunkAllocateFunction m_AllocateChunk;
    ChunkFreeFunction m_FreeChunk;
    int m_CacheIndex;
    Central m_Central[kClassCount];
    mutable SpinLock m_StatisticsLock;
    int64_t m_UsedBytes;
    int64_t m_AllocationCount;
    int64_t m_PeakUsedBytes;
};
