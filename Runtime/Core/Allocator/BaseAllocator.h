#pragma once
// The abstract allocator every built-in allocator derives from. The memory manager talks to
// allocators only through this interface.
#include <atomic>
#include <cstddef>

class SmallBlockHeap;
class StackAllocator;

class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator();
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, size_t alignment) = 0;
    virtual void* Reallocate(void* pointer, size_t size, size_t alignment) = 0;
    virtual void Deallocate(void* pointer) = 0;
    // Frees the pointer when this allocator owns it; false leaves it untouched.
    virtual bool DeallocateIfOwned(void* pointer);
    // True only for a live allocation of this allocator.
    virtual bool Owns(const void* pointer) const = 0;
    virtual size_t SizeOf(const void* pointer) const = 0;

    // Where blocks of up to 256 bytes come from, for the memory manager's direct path; null when
    // the allocator serves them itself.
    virtual SmallBlockHeap* GetSmallBlockHeap() { return nullptr; }

    virtual bool IsActive() const { return true; }
    virtual bool Validate() { return true; }

    virtual size_t UsedBytes() const { return m_UsedBytes.load(std::memory_order_relaxed); }
    virtual size_t ReservedBytes() const { return m_ReservedBytes.load(std::memory_order_relaxed); }
    virtual size_t PeakUsedBytes() const { return m_PeakUsedBytes.load(std::memory_order_relaxed); }
    virtual size_t OverheadBytes() const { return m_OverheadBytes.load(std::memory_order_relaxed); }
    virtual size_t AllocationCount() const { return m_AllocationCount.load(std::memory_order_relaxed); }

    // Per-thread notifications that no built-in allocator needs.
    virtual void ThreadInitialize() {}
    virtual void ThreadCleanup() {}

    virtual void AttachThread(StackAllocator* stackAllocator) { (void)stackAllocator; }
    virtual void DetachThread() {}
    virtual void EndFrame(bool cleanup) { (void)cleanup; }

    const char* GetName() const { return m_Name; }
    int GetAllocatorIdentifier() const { return m_AllocatorIdentifier; }

protected:
    // Reallocation that cannot stay in place: a new block from this allocator, the smaller of
    // the two sizes copied, the old block freed. Null (and the old block kept) when none is had.
    void* MoveToNewBlock(void* pointer, size_t oldSize, size_t size, size_t alignment);
    // The statistics are written by one thread at a time (the owner's lock or its only thread)
    // and may be read from any thread, so they are relaxed atomics updated without read-modify-write.
    static void AddTo(std::atomic<size_t>& counter, size_t amount)
    {
        counter.store(counter.load(std::memory_order_relaxed) + amount, std::memory_order_relaxed);
    }
    static void SubtractFrom(std::atomic<size_t>& counter, size_t amount)
    {
        counter.store(counter.load(std::memory_order_relaxed) - amount, std::memory_order_relaxed);
    }
    void UpdatePeak()
    {
        size_t used = m_UsedBytes.load(std::memory_order_relaxed);
        if (used > m_PeakUsedBytes.load(std::memory_order_relaxed))
            m_PeakUsedBytes.store(used, std::memory_order_relaxed);
    }

    const char* m_Name;
    int m_AllocatorIdentifier;
    std::atomic<size_t> m_AllocationCount;
    std::atomic<size_t> m_UsedBytes;
    std::atomic<size_t> m_ReservedBytes;
    std::atomic<size_t> m_PeakUsedBytes;
    std::atomic<size_t> m_OverheadBytes;
};
