#pragma once
// A heap of TLSF pools taken from the C heap, with one C-heap block per large request. It
// serves every request before the engine runtime is up ("ALLOC_FALLBACK"), so it must work
// before anything else exists. Its own records decide ownership, so a stray or repeated free
// never reaches a pool.
#include <cstdint>
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/PointerOwnershipTable.h"
#include "Runtime/Core/Threads/Mutex.h"

template <class LLAllocator>
class DynamicHeapAllocator : public BaseAllocator
{
public:
    DynamicHeapAllocator(uint32_t poolSize, uint32_t smallAllocationThreshold, bool useLocking, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool DeallocateIfOwned(void* pointer) override;
    bool Owns(const void* pointer) const override;
    size_t SizeOf(const void* pointer) const override;
    // The TLSF check and a walk of every pool; false when either finds a fault.
    bool Validate() override;
    size_t OverheadBytes() const override;

    // Pools currently held, over both lists.
    int PoolCount() const;

private:
    struct HeapPool
    {
        HeapPool* previous;
        HeapPool* next;
        void* tlsf;
        char* memory;
        size_t size;
        int liveAllocations;
    };
    struct PoolList
    {
        HeapPool* front = nullptr;
        HeapPool* back = nullptr;
    };
    struct LargeAllocation
    {
        LargeAllocation* next;
        void* block;
        void* user;
        size_t blockSize;
        size_t requestedSize;
    };

    class OptionalLock
    {
    public:
        OptionalLock(Mutex& mutex, bool lock) : m_Mutex(lock ? &mutex : nullptr)
        {
            if (m_Mutex)
                m_Mutex->Lock();
        }
        ~OptionalLock()
        {
            if (m_Mutex)
                m_Mutex->Unlock();
        }
        OptionalLock(const OptionalLock&) = delete;
        OptionalLock& operator=(const OptionalLock&) = delete;

    private:
        Mutex* m_Mutex;
    };

    bool LockForQuery() const;
    PoolList& ListFor(size_t roundedSize);
    void* AllocateFromPool(HeapPool* pool, size_t roundedSize, size_t alignment);
    void MoveToFront(PoolList& list, HeapPool* pool);
    void Unlink(PoolList& list, HeapPool* pool);
    HeapPool* CreatePool(size_t minimumSize);
    void* AllocateLarge(size_t size, size_t alignment);
    HeapPool* FindPool(const void* pointer, PoolList** list) const;
    LargeAllocation* FindLarge(const void* pointer, LargeAllocation** previous) const;
    void ReleasePool(PoolList& list, HeapPool* pool);

    uint32_t m_SmallAllocationThreshold;
    PoolList m_SmallPools; // list A
    PoolList m_LargePools; // list B
    mutable Mutex m_Mutex;
    bool m_UseLocking;
    uint32_t m_PoolSize;
    LargeAllocation* m_LargeAllocations;
    PointerOwnershipTable m_OwnershipTable;
};

struct LowLevelAllocator;
extern template class DynamicHeapAllocator<LowLevelAllocator>;
