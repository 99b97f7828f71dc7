#pragma once
// Blocks of up to 256 bytes for one allocator, carved from 64 KiB chunks of its own. The chunk
// registry and the chunk's record bytes answer whether a pointer is a live block of this heap;
// each thread keeps free blocks and statistics of its own, so the common allocation and free
// take no lock. The heap also keeps the statistics of its allocator's other blocks.
#include <atomic>
#include <cstddef>
#include <cstdint>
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

    // A 16-byte aligned block of size bytes (at most kMaxBlockSize), or null. The fast paths
    // call nothing but as their last step, so they need no registers saved.
    __attribute__((always_inline)) void* Allocate(size_t size)
    {
        const unsigned sizeClass = ClassOf(size);
        SmallBlockThreadCache* cache = tSmallBlockThreadCache;
        if (cache != nullptr && m_CacheIndex >= 0)
        {
            SmallBlockThreadCache::Bin& bin = cache->bins[m_CacheIndex][sizeClass];
            void* block = bin.head.load(std::memory_order_relaxed);
            if (block != nullptr)
            {
                bin.head.store(NextOf(block), std::memory_order_relaxed);
                bin.count.store(bin.count.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
                SmallBlockChunk::Record(block).store(RecordFor(sizeClass, size), std::memory_order_relaxed);
                SmallBlockThreadCache::Counters& counters = cache->counters[m_CacheIndex];
                const int64_t used = counters.usedBytes.load(std::memory_order_relaxed) + static_cast<int64_t>(size);
                counters.usedBytes.store(used, std::memory_order_relaxed);
                counters.allocationCount.store(counters.allocationCount.load(std::memory_order_relaxed) + 1,
                                               std::memory_order_relaxed);
                // Only an allocation raises the peak; past the threshold the counts go to the heap.
                if (used > counters.peakUsedBytes.load(std::memory_order_relaxed))
                {
                    counters.peakUsedBytes.store(used, std::memory_order_relaxed);
                    if (used > static_cast<int64_t>(kCounterFlushBytes))
                        return FlushCounters(counters, block);
                }
                return block;
            }
        }
        return AllocateSlow(size);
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
    __attribute__((always_inline)) bool Free(void* pointer)
    {
        if (!InOwnChunk(pointer))
            return false;
        SmallBlockChunk* chunk = SmallBlockChunk::Containing(pointer);
        // A plain read and write: a locked exchange would cost more than the whole free. A block
        // freed twice on one thread is refused; two threads freeing one block at once are not told apart.
        std::atomic<uint8_t>& recordByte = SmallBlockChunk::Record(pointer);
        const uint8_t record = recordByte.load(std::memory_order_relaxed);
        if (record == 0)
            return false;
        recordByte.store(0, std::memory_order_relaxed);
        const int64_t size = static_cast<int64_t>(SizeFromRecord(chunk->slotSize, record));
        SmallBlockThreadCache* cache = tSmallBlockThreadCache;
        if (cache == nullptr || m_CacheIndex < 0)
            return FreeUncached(pointer, chunk, size);
        const unsigned sizeClass = ClassOf(chunk->slotSize);
        SmallBlockThreadCache::Bin& bin = cache->bins[m_CacheIndex][sizeClass];
        SetNext(pointer, bin.head.load(std::memory_order_relaxed));
        bin.head.store(pointer, std::memory_order_relaxed);
        const uint32_t count = bin.count.load(std::memory_order_relaxed) + 1;
        bin.count.store(count, std::memory_order_relaxed);
        SmallBlockThreadCache::Counters& counters = cache->counters[m_CacheIndex];
        const int64_t used = counters.usedBytes.load(std::memory_order_relaxed) - size;
        counters.usedBytes.store(used, std::memory_order_relaxed);
        counters.allocationCount.store(counters.allocationCount.load(std::memory_order_relaxed) - 1,
                                       std::memory_order_relaxed);
        if (count > kBinLimit || used < -static_cast<int64_t>(kCounterFlushBytes))
            return FinishFree(bin, sizeClass, counters);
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
    static void* NextOf(void* block)
    {
        void* next;
        __builtin_memcpy(&next, block, sizeof(next));
        return next;
    }
    static void SetNext(void* block, void* next) { __builtin_memcpy(block, &next, sizeof(next)); }

    void Count(SmallBlockThreadCache::Counters& counters, int64_t bytes, int64_t allocations);

    __attribute__((noinline)) void* AllocateSlow(size_t size);
    // Each answers true.
    __attribute__((noinline)) bool FreeUncached(void* pointer, SmallBlockChunk* chunk, int64_t size);
    __attribute__((noinline)) bool FinishFree(SmallBlockThreadCache::Bin& bin, unsigned sizeClass,
                                              SmallBlockThreadCache::Counters& counters);
    __attribute__((noinline)) void GiveBack(SmallBlockThreadCache::Bin& bin, unsigned sizeClass);
    // Takes up to count free blocks of the class from the heap, making a chunk when it has none;
    // answers the list and its length.
    void* TakeFromCentral(unsigned sizeClass, uint32_t count, uint32_t& taken);
    bool AddChunk(Central& central, unsigned sizeClass);
    __attribute__((noinline)) void FlushCounters(SmallBlockThreadCache::Counters& counters);
    // Answers the block.
    __attribute__((noinline)) void* FlushCounters(SmallBlockThreadCache::Counters& counters, void* block);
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
