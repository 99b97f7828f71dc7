#include "Runtime/Core/Allocator/SmallBlockHeap.h"
#include <algorithm>
#include <cstdlib>
#include <new>

constinit thread_local SmallBlockThreadCache* tSmallBlockThreadCache = nullptr;

namespace
{
// Set once the thread's cache has been handed back: what the thread frees or allocates after
// that (other thread-local destructors) goes straight to the heaps.
constinit thread_local bool tThreadCacheRetired = false;
} // namespace

// Every live thread cache and the heap behind each share of them. Its lock is taken to make or
// retire a cache, to make or destroy a heap, and to sum the statistics; never on the fast paths.
struct SmallBlockThreadCacheList
{
    static inline SpinLock s_Lock;
    static inline SmallBlockThreadCache* s_First = nullptr;
    static inline SmallBlockHeap* s_Heaps[SmallBlockThreadCache::kMaxHeaps] = {};

    static SmallBlockThreadCache* CreateForThisThread();
    static void RetireThisThread();
};

namespace
{
// Hands the thread's cache back when the thread ends.
struct ThreadCacheRetirement
{
    bool armed = false;
    ~ThreadCacheRetirement()
    {
        if (armed)
            SmallBlockThreadCacheList::RetireThisThread();
    }
};
thread_local ThreadCacheRetirement tThreadCacheRetirement;
} // namespace

SmallBlockThreadCache* SmallBlockThreadCacheList::CreateForThisThread()
{
    // From the C heap itself: the engine's allocators may be the very ones being served.
    void* memory = std::calloc(1, sizeof(SmallBlockThreadCache));
    if (memory == nullptr)
        return nullptr;
    SmallBlockThreadCache* cache = new (memory) SmallBlockThreadCache();
    {
        SpinLock::AutoLock lock(s_Lock);
        cache->next = s_First;
        if (s_First != nullptr)
            s_First->previous = cache;
        s_First = cache;
    }
    tSmallBlockThreadCache = cache;
    tThreadCacheRetirement.armed = true;
    return cache;
}

void SmallBlockThreadCacheList::RetireThisThread()
{
    SmallBlockThreadCache* cache = tSmallBlockThreadCache;
    tSmallBlockThreadCache = nullptr;
    tThreadCacheRetired = true;
    if (cache == nullptr)
        return;
    {
        SpinLock::AutoLock lock(s_Lock);
        for (int index = 0; index < SmallBlockThreadCache::kMaxHeaps; ++index)
        {
            SmallBlockHeap* heap = s_Heaps[index];
            if (heap == nullptr)
                continue;
            for (unsigned sizeClass = 0; sizeClass < SmallBlockThreadCache::kClassCount; ++sizeClass)
            {
                SmallBlockThreadCache::Bin& bin = cache->bins[index][sizeClass];
                while (bin.head.load(std::memory_order_relaxed) != nullptr)
                    heap->GiveBack(bin, sizeClass);
            }
            heap->FlushCounters(cache->counters[index]);
        }
        if (cache->previous != nullptr)
            cache->previous->next = cache->next;
        else
            s_First = cache->next;
        if (cache->next != nullptr)
            cache->next->previous = cache->previous;
    }
    cache->~SmallBlockThreadCache();
    std::free(cache);
}

SmallBlockHeap::SmallBlockHeap(ChunkAllocateFunction allocateChunk, ChunkFreeFunction freeChunk)
    : m_AllocateChunk(allocateChunk), m_FreeChunk(freeChunk), m_CacheIndex(-1), m_UsedBytes(0),
      m_AllocationCount(0), m_PeakUsedBytes(0)
{
    SpinLock::AutoLock lock(SmallBlockThreadCacheList::s_Lock);
    for (int index = 0; index < SmallBlockThreadCache::kMaxHeaps; ++index)
    {
        if (SmallBlockThreadCacheList::s_Heaps[index] == nullptr)
        {
            SmallBlockThreadCacheList::s_Heaps[index] = this;
            m_CacheIndex = index;
            break;
        }
    }
}

SmallBlockHeap::~SmallBlockHeap()
{
    if (m_CacheIndex >= 0)
    {
        // The threads' shares point into chunks about to go; the share is left empty for the next heap.
        SpinLock::AutoLock lock(SmallBlockThreadCacheList::s_Lock);
        for (SmallBlockThreadCache* cache = SmallBlockThreadCacheList::s_First; cache; cache = cache->next)
        {
            for (SmallBlockThreadCache::Bin& bin : cache->bins[m_CacheIndex])
            {
                bin.head.store(nullptr, std::memory_order_relaxed);
                bin.count.store(0, std::memory_order_relaxed);
            }
            cache->counters[m_CacheIndex].Clear();
        }
        SmallBlockThreadCacheList::s_Heaps[m_CacheIndex] = nullptr;
    }
    for (Central& central : m_Central)
    {
        SpinLock::AutoLock lock(central.lock);
        while (SmallBlockChunk* chunk = central.chunks)
        {
            central.chunks = chunk->next;
            SmallBlockChunkRegistry::Remove(chunk);
            chunk->~SmallBlockChunk();
            UnpoisonPoolMemory(chunk, SmallBlockChunk::kSize);
            m_FreeChunk(chunk);
        }
        central.head = nullptr;
    }
}

void* SmallBlockHeap::AllocateSlow(size_t size)
{
    const unsigned sizeClass = ClassOf(size);
    SmallBlockThreadCache* cache = tSmallBlockThreadCache;
    if (cache == nullptr && m_CacheIndex >= 0 && !tThreadCacheRetired)
        cache = SmallBlockThreadCacheList::CreateForThisThread();
    uint32_t taken = 0;
    if (cache != nullptr && m_CacheIndex >= 0)
    {
        SmallBlockThreadCache::Bin& bin = cache->bins[m_CacheIndex][sizeClass];
        if (bin.head.load(std::memory_order_relaxed) == nullptr)
        {
            void* list = TakeFromCentral(sizeClass, kBinLimit / 2, taken);
            if (list == nullptr)
                return nullptr;
            bin.head.store(list, std::memory_order_relaxed);
            bin.count.store(taken, std::memory_order_relaxed);
        }
        SmallBlockThreadCache::Counters& counters = cache->counters[m_CacheIndex];
        const int64_t used = counters.usedBytes.load(std::memory_order_relaxed) + static_cast<int64_t>(size);
        const bool flush = FlushesOnAllocation(counters, used);
        void* block = TakeFromBin(bin, counters, sizeClass, size, used);
        if (flush)
            FlushCounters(counters);
        return block;
    }
    void* block = TakeFromCentral(sizeClass, 1, taken);
    if (block == nullptr)
        return nullptr;
    SmallBlockChunk::Record(block).store(RecordFor(sizeClass, size), std::memory_order_relaxed);
    UnpoisonPoolMemory(block, size);
    AddToShared(static_cast<int64_t>(size), 1);
    return block;
}

bool SmallBlockHeap::FreeUncached(void* pointer, SmallBlockChunk* chunk, int64_t size)
{
    Central& central = m_Central[ClassOf(chunk->slotSize)];
    PoisonPoolMemory(pointer, chunk->slotSize);
    {
        SpinLock::AutoLock lock(central.lock);
        SetNext(pointer, central.head);
        central.head = pointer;
    }
    AddToShared(-size, -1);
    return true;
}

bool SmallBlockHeap::FreeSlow(void* pointer)
{
    if (!InOwnChunk(pointer))
        return false;
    // A plain read and write: a locked exchange would cost more than the whole free. A block
    // freed twice on one thread is refused; two threads freeing one block at once are not told apart.
    std::atomic<uint8_t>& recordByte = SmallBlockChunk::Record(pointer);
    const uint8_t record = recordByte.load(std::memory_order_relaxed);
    if (record == 0)
        return false;
    recordByte.store(0, std::memory_order_relaxed);
    SmallBlockChunk* chunk = SmallBlockChunk::Containing(pointer);
    const int64_t size = static_cast<int64_t>(SizeFromRecord(chunk->slotSize, record));
    SmallBlockThreadCache* cache = tSmallBlockThreadCache;
    if (cache == nullptr || m_CacheIndex < 0)
        return FreeUncached(pointer, chunk, size);
    const unsigned sizeClass = ClassOf(chunk->slotSize);
    SmallBlockThreadCache::Bin& bin = cache->bins[m_CacheIndex][sizeClass];
    SmallBlockThreadCache::Counters& counters = cache->counters[m_CacheIndex];
    const uint32_t count = bin.count.load(std::memory_order_relaxed) + 1;
    const int64_t used = counters.usedBytes.load(std::memory_order_relaxed) - size;
    PoisonPoolMemory(pointer, chunk->slotSize);
    PutInBin(pointer, bin, counters, count, used);
    if (count > kBinLimit)
        GiveBack(bin, sizeClass);
    if (used < -static_cast<int64_t>(kCounterFlushBytes))
        FlushCounters(counters);
    return true;
}

void SmallBlockHeap::GiveBack(SmallBlockThreadCache::Bin& bin, unsigned sizeClass)
{
    void* first = bin.head.load(std::memory_order_relaxed);
    if (first == nullptr)
        return;
    void* last = first;
    uint32_t moved = 1;
    while (moved < kBinLimit / 2 && NextOf(last) != nullptr)
    {
        last = NextOf(last);
        ++moved;
    }
    bin.head.store(NextOf(last), std::memory_order_relaxed);
    bin.count.store(bin.count.load(std::memory_order_relaxed) - std::min(moved, bin.count.load(std::memory_order_relaxed)),
                    std::memory_order_relaxed);
    Central& central = m_Central[sizeClass];
    SpinLock::AutoLock lock(central.lock);
    SetNext(last, central.head);
    central.head = first;
}

void* SmallBlockHeap::TakeFromCentral(unsigned sizeClass, uint32_t count, uint32_t& taken)
{
    Central& central = m_Central[sizeClass];
    SpinLock::AutoLock lock(central.lock);
    if (central.head == nullptr && !AddChunk(central, sizeClass))
        return nullptr;
    void* first = central.head;
    void* last = first;
    taken = 1;
    while (taken < count && NextOf(last) != nullptr)
    {
        last = NextOf(last);
        ++taken;
    }
    central.head = NextOf(last);
    SetNext(last, nullptr);
    return first;
}

bool SmallBlockHeap::AddChunk(Central& central, unsigned sizeClass)
{
    void* memory = m_AllocateChunk(SmallBlockChunk::kSize, SmallBlockChunk::kSize);
    if (memory == nullptr)
        return false;
    SmallBlockChunk* chunk = new (memory) SmallBlockChunk();
    chunk->heap = this;
    chunk->slotSize = SlotSizeOf(sizeClass);
    if (!SmallBlockChunkRegistry::Add(chunk))
    {
        chunk->~SmallBlockChunk();
        m_FreeChunk(memory);
        return false;
    }
    chunk->next = central.chunks;
    central.chunks = chunk;
    // Linked from the highest slot down, so the list hands them out in address order.
    char* base = static_cast<char*>(memory);
    const size_t first = SmallBlockChunk::FirstSlotOffset();
    const size_t slotCount = (SmallBlockChunk::kSize - first) / chunk->slotSize;
    void* head = central.head;
    PoisonPoolMemory(base + first, slotCount * chunk->slotSize);
    for (size_t slot = slotCount; slot-- > 0;)
    {
        void* block = base + first + slot * chunk->slotSize;
        SetNext(block, head);
        head = block;
    }
    central.head = head;
    return true;
}

bool SmallBlockHeap::Resize(void* pointer, size_t size)
{
    SmallBlockChunk* chunk = ChunkOf(pointer);
    // A smaller class gives the slot back; the record byte spans one class.
    if (chunk == nullptr || size > kMaxBlockSize || ClassOf(size) != ClassOf(chunk->slotSize))
        return false;
    std::atomic<uint8_t>& record = SmallBlockChunk::Record(pointer);
    const int64_t oldSize =
        static_cast<int64_t>(SizeFromRecord(chunk->slotSize, record.load(std::memory_order_relaxed)));
    record.store(RecordFor(ClassOf(size), size), std::memory_order_relaxed);
    PoisonPoolMemory(pointer, chunk->slotSize);
    UnpoisonPoolMemory(pointer, size);
    CountOther(static_cast<int64_t>(size) - oldSize, 0);
    return true;
}

void SmallBlockHeap::CountOther(int64_t bytes, int64_t allocations)
{
    SmallBlockThreadCache* cache = tSmallBlockThreadCache;
    if (cache != nullptr && m_CacheIndex >= 0)
        Count(cache->counters[m_CacheIndex], bytes, allocations);
    else
        AddToShared(bytes, allocations);
}

void SmallBlockHeap::Count(SmallBlockThreadCache::Counters& counters, int64_t bytes, int64_t allocations)
{
    const int64_t used = counters.usedBytes.load(std::memory_order_relaxed) + bytes;
    counters.usedBytes.store(used, std::memory_order_relaxed);
    counters.allocationCount.store(counters.allocationCount.load(std::memory_order_relaxed) + allocations,
                                   std::memory_order_relaxed);
    if (used > counters.peakUsedBytes.load(std::memory_order_relaxed))
        counters.peakUsedBytes.store(used, std::memory_order_relaxed);
    if (used > static_cast<int64_t>(kCounterFlushBytes) || used < -static_cast<int64_t>(kCounterFlushBytes))
        FlushCounters(counters);
}

void SmallBlockHeap::FlushCounters(SmallBlockThreadCache::Counters& counters)
{
    SpinLock::AutoLock lock(m_StatisticsLock);
    const int64_t used = counters.usedBytes.load(std::memory_order_relaxed);
    m_PeakUsedBytes = std::max(m_PeakUsedBytes, m_UsedBytes + counters.peakUsedBytes.load(std::memory_order_relaxed));
    m_UsedBytes += used;
    m_AllocationCount += counters.allocationCount.load(std::memory_order_relaxed);
    counters.Clear();
}

void SmallBlockHeap::AddToShared(int64_t bytes, int64_t allocations)
{
    SpinLock::AutoLock lock(m_StatisticsLock);
    m_UsedBytes += bytes;
    m_PeakUsedBytes = std::max(m_PeakUsedBytes, m_UsedBytes);
    m_AllocationCount += allocations;
}

SmallBlockHeap::Totals SmallBlockHeap::ReadTotals() const
{
    int64_t used, count, peakOfSum;
    int64_t peak;
    {
        SpinLock::AutoLock listLock(SmallBlockThreadCacheList::s_Lock);
        SpinLock::AutoLock lock(m_StatisticsLock);
        used = m_UsedBytes;
        count = m_AllocationCount;
        peakOfSum = m_UsedBytes;
        peak = m_PeakUsedBytes;
        if (m_CacheIndex >= 0)
        {
            for (SmallBlockThreadCache* cache = SmallBlockThreadCacheList::s_First; cache; cache = cache->next)
            {
                const SmallBlockThreadCache::Counters& counters = cache->counters[m_CacheIndex];
                used += counters.usedBytes.load(std::memory_order_relaxed);
                count += counters.allocationCount.load(std::memory_order_relaxed);
                peakOfSum += counters.peakUsedBytes.load(std::memory_order_relaxed);
            }
        }
    }
    // With one thread at work the sum of the threads' peaks is the peak itself; with several it
    // may run ahead of it by what each holds back, never behind.
    peak = std::max(peak, peakOfSum);
    Totals totals;
    totals.usedBytes = static_cast<size_t>(std::max<int64_t>(used, 0));
    totals.allocationCount = static_cast<size_t>(std::max<int64_t>(count, 0));
    totals.peakUsedBytes = static_cast<size_t>(std::max<int64_t>(peak, 0));
    return totals;
}
