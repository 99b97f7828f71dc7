#pragma once
// Member definitions of DynamicHeapAllocator, for the instantiations.
#include <algorithm>
#include <cstring>
#include "Runtime/Core/Allocator/AllocationHeader.h"
#include "Runtime/Core/Allocator/AllocatorAlignment.h"
#include "Runtime/Core/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Core/Allocator/PoolPoisoning.h"
#include "Runtime/Core/Allocator/TLSF.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Thread.h"

template <class LLAllocator>
DynamicHeapAllocator<LLAllocator>::DynamicHeapAllocator(uint32_t poolSize, uint32_t smallAllocationThreshold,
                                                         bool useLocking, const char* name)
    : BaseAllocator(name), m_SmallAllocationThreshold(smallAllocationThreshold), m_UseLocking(useLocking),
      m_PoolSize(poolSize), m_LargeAllocations(nullptr)
{
}

template <class LLAllocator>
DynamicHeapAllocator<LLAllocator>::~DynamicHeapAllocator()
{
    Mutex::AutoLock lock(m_Mutex);
    for (PoolList* list : {&m_SmallPools, &m_LargePools})
    {
        while (list->front != nullptr)
        {
            HeapPool* pool = list->front;
            list->front = pool->next;
            UnpoisonPoolMemory(pool->memory, pool->size);
            LLAllocator::Free(pool->memory);
            LLAllocator::Free(pool);
        }
        list->back = nullptr;
    }
    while (m_LargeAllocations != nullptr)
    {
        LargeAllocation* large = m_LargeAllocations;
        m_LargeAllocations = large->next;
        LLAllocator::Free(large->block);
        LLAllocator::Free(large);
    }
    m_OwnershipTable.Clear();
}

template <class LLAllocator>
bool DynamicHeapAllocator<LLAllocator>::LockForQuery() const
{
    return m_UseLocking || !Thread::CurrentThreadIsMainThread();
}

template <class LLAllocator>
typename DynamicHeapAllocator<LLAllocator>::PoolList& DynamicHeapAllocator<LLAllocator>::ListFor(size_t roundedSize)
{
    return roundedSize < m_SmallAllocationThreshold ? m_SmallPools : m_LargePools;
}

template <class LLAllocator>
void DynamicHeapAllocator<LLAllocator>::Unlink(PoolList& list, HeapPool* pool)
{
    Mutex::AutoLock lock(m_Mutex);
    if (pool->previous)
        pool->previous->next = pool->next;
    else
        list.front = pool->next;
    if (pool->next)
        pool->next->previous = pool->previous;
    else
        list.back = pool->previous;
    pool->previous = pool->next = nullptr;
}

template <class LLAllocator>
void DynamicHeapAllocator<LLAllocator>::MoveToFront(PoolList& list, HeapPool* pool)
{
    Mutex::AutoLock lock(m_Mutex);
    if (list.front == pool)
        return;
    if (pool->previous || pool->next)
        Unlink(list, pool);
    pool->next = list.front;
    pool->previous = nullptr;
    if (list.front)
        list.front->previous = pool;
    list.front = pool;
    if (list.back == nullptr)
        list.back = pool;
}

template <class LLAllocator>
void* DynamicHeapAllocator<LLAllocator>::AllocateFromPool(HeapPool* pool, size_t roundedSize, size_t alignment)
{
    void* pointer = tlsf_memalign(pool->tlsf, alignment, roundedSize);
    if (pointer == nullptr)
        return nullptr;
    if (!m_OwnershipTable.Insert(pointer))
    {
        tlsf_free(pool->tlsf, pointer);
        return nullptr;
    }
    pool->liveAllocations++;
    UnpoisonPoolMemory(pointer, tlsf_block_size(pointer));
    AddTo(m_UsedBytes, tlsf_block_size(pointer));
    AddTo(m_AllocationCount, 1);
    UpdatePeak();
    return pointer;
}

template <class LLAllocator>
typename DynamicHeapAllocator<LLAllocator>::HeapPool* DynamicHeapAllocator<LLAllocator>::CreatePool(size_t minimumSize)
{
    size_t size = m_PoolSize;
    char* memory = static_cast<char*>(LLAllocator::Malloc(size));
    while (memory == nullptr && size / 2 > minimumSize)
    {
        size /= 2;
        memory = static_cast<char*>(LLAllocator::Malloc(size));
    }
    if (memory == nullptr)
        return nullptr;
    HeapPool* pool = static_cast<HeapPool*>(LLAllocator::Calloc(1, sizeof(HeapPool)));
    void* tlsf = pool ? tlsf_create_with_pool(memory, size) : nullptr;
    if (tlsf == nullptr)
    {
        LLAllocator::Free(pool);
        LLAllocator::Free(memory);
        return nullptr;
    }
    pool->tlsf = tlsf;
    pool->memory = memory;
    pool->size = size;
    // Behind the control structure, nothing is handed out yet.
    PoisonPoolMemory(memory + kTlsfControlSize, size - kTlsfControlSize);
    AddTo(m_ReservedBytes, size);
    return pool;
}

template <class LLAllocator>
void* DynamicHeapAllocator<LLAllocator>::AllocateLarge(size_t size, size_t alignment)
{
    LargeAllocation* large = static_cast<LargeAllocation*>(LLAllocator::Malloc(sizeof(LargeAllocation)));
    void* block = nullptr;
    size_t blockSize = AllocationHeader::SystemBlockSize(size, alignment);
    if (large != nullptr && AllocationHeader::CanHold(size, alignment))
        block = LLAllocator::Malloc(blockSize);
    if (block == nullptr)
    {
        LogPrintf("DynamicHeapAllocator out of memory - Could not get memory for large allocation");
        LLAllocator::Free(large);
        return nullptr;
    }
    void* user = AllocationHeader::Write(block, size, alignment);
    if (!m_OwnershipTable.Insert(user))
    {
        LLAllocator::Free(block);
        LLAllocator::Free(large);
        return nullptr;
    }
    large->block = block;
    large->user = user;
    large->blockSize = blockSize;
    large->requestedSize = size;
    AddTo(m_ReservedBytes, size);
    large->next = m_LargeAllocations;
    m_LargeAllocations = large;
    AddTo(m_UsedBytes, size);
    AddTo(m_OverheadBytes, blockSize - size);
    UpdatePeak();
    AddTo(m_AllocationCount, 1);
    return user;
}

template <class LLAllocator>
void* DynamicHeapAllocator<LLAllocator>::Allocate(size_t size, size_t alignment)
{
    OptionalLock lock(m_Mutex, m_UseLocking);
    // Pool pointers start a 16-byte granule, as the ownership records need.
    alignment = RoundUpAlignment(alignment);
    if (size >= (size_t(1) << 62))
        return AllocateLarge(size, alignment);

    size_t rounded = (size + alignment - 1) & ~(alignment - 1);
    if (rounded > 32)
    {
        // Up to the granularity of the request's TLSF size class.
        size_t granularity = size_t(1) << ((63 - __builtin_clzll(rounded)) - 5);
        rounded = (rounded + granularity - 1) & ~(granularity - 1);
    }
    PoolList& list = ListFor(rounded);

    if (size < m_PoolSize && list.front != nullptr)
    {
        if (void* pointer = AllocateFromPool(list.front, rounded, alignment))
            return pointer;
    }
    if (size < m_PoolSize / 4)
    {
        // Least recently successful first; the front pool has just failed.
        for (HeapPool* pool = list.back; pool != nullptr && pool != list.front; pool = pool->previous)
        {
            if (void* pointer = AllocateFromPool(pool, rounded, alignment))
            {
                MoveToFront(list, pool);
                return pointer;
            }
        }
        if (HeapPool* pool = CreatePool(2 * size))
        {
            MoveToFront(list, pool);
            if (void* pointer = AllocateFromPool(pool, rounded, alignment))
                return pointer;
        }
    }
    return AllocateLarge(size, alignment);
}

template <class LLAllocator>
typename DynamicHeapAllocator<LLAllocator>::HeapPool*
DynamicHeapAllocator<LLAllocator>::FindPool(const void* pointer, PoolList** list) const
{
    const char* address = static_cast<const char*>(pointer);
    for (const PoolList* candidate : {&m_SmallPools, &m_LargePools})
    {
        for (HeapPool* pool = candidate->front; pool != nullptr; pool = pool->next)
        {
            if (address >= pool->memory && address < pool->memory + pool->size)
            {
                if (list)
                    *list = const_cast<PoolList*>(candidate);
                return pool;
            }
        }
    }
    return nullptr;
}

template <class LLAllocator>
typename DynamicHeapAllocator<LLAllocator>::LargeAllocation*
DynamicHeapAllocator<LLAllocator>::FindLarge(const void* pointer, LargeAllocation** previous) const
{
    LargeAllocation* before = nullptr;
    for (LargeAllocation* large = m_LargeAllocations; large != nullptr; large = large->next)
    {
        if (large->user == pointer)
        {
            if (previous)
                *previous = before;
            return large;
        }
        before = large;
    }
    return nullptr;
}

template <class LLAllocator>
void DynamicHeapAllocator<LLAllocator>::ReleasePool(PoolList& list, HeapPool* pool)
{
    Unlink(list, pool);
    SubtractFrom(m_ReservedBytes, pool->size);
    UnpoisonPoolMemory(pool->memory, pool->size);
    LLAllocator::Free(pool->memory);
    LLAllocator::Free(pool);
}

template <class LLAllocator>
bool DynamicHeapAllocator<LLAllocator>::DeallocateIfOwned(void* pointer)
{
    if (pointer == nullptr)
        return true;
    OptionalLock lock(m_Mutex, m_UseLocking);
    if (!m_OwnershipTable.Remove(pointer))
        return false;
    PoolList* list = nullptr;
    if (HeapPool* pool = FindPool(pointer, &list))
    {
        const size_t blockSize = tlsf_block_size(pointer);
        SubtractFrom(m_UsedBytes, blockSize);
        SubtractFrom(m_AllocationCount, 1);
        pool->liveAllocations--;
        tlsf_free(pool->tlsf, pointer);
        PoisonPoolMemory(pointer, blockSize);
        if (pool->liveAllocations == 0)
            ReleasePool(*list, pool);
        return true;
    }
    LargeAllocation* previous = nullptr;
    LargeAllocation* large = FindLarge(pointer, &previous);
    if (large == nullptr)
        return true; // recorded but neither pooled nor large cannot happen
    SubtractFrom(m_UsedBytes, large->requestedSize);
    SubtractFrom(m_OverheadBytes, large->blockSize - large->requestedSize);
    SubtractFrom(m_AllocationCount, 1);
    {
        Mutex::AutoLock listLock(m_Mutex);
        if (previous)
            previous->next = large->next;
        else
            m_LargeAllocations = large->next;
    }
    SubtractFrom(m_ReservedBytes, large->requestedSize);
    LLAllocator::Free(large->block);
    LLAllocator::Free(large);
    return true;
}

template <class LLAllocator>
void DynamicHeapAllocator<LLAllocator>::Deallocate(void* pointer)
{
    DeallocateIfOwned(pointer);
}

template <class LLAllocator>
void* DynamicHeapAllocator<LLAllocator>::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (size == 0)
    {
        Deallocate(pointer);
        return nullptr;
    }
    OptionalLock lock(m_Mutex, m_UseLocking);
    if (!m_OwnershipTable.Contains(pointer))
        return nullptr;
    alignment = RoundUpAlignment(alignment);
    size_t oldSize;
    if (HeapPool* pool = FindPool(pointer, nullptr))
    {
        oldSize = tlsf_block_size(pointer);
        size_t rounded = (size + alignment - 1) & ~(alignment - 1);
        if (IsAlignedTo(pointer, alignment) && size < (size_t(1) << 30) && tlsf_resize_in_place(pool->tlsf, pointer, rounded))
        {
            size_t newSize = tlsf_block_size(pointer);
            if (newSize < oldSize)
                PoisonPoolMemory(static_cast<char*>(pointer) + newSize, oldSize - newSize);
            UnpoisonPoolMemory(pointer, newSize);
            SubtractFrom(m_UsedBytes, oldSize);
            AddTo(m_UsedBytes, newSize);
            UpdatePeak();
            return pointer;
        }
        if (size < (size_t(1) << 30))
        {
            // Move within the same pool before going elsewhere.
            if (void* moved = AllocateFromPool(pool, rounded, alignment))
            {
                std::memcpy(moved, pointer, std::min(oldSize, size));
                DeallocateIfOwned(pointer);
                return moved;
            }
        }
    }
    else
    {
        oldSize = AllocationHeader::RequestedSize(pointer);
    }
    return this->MoveToNewBlock(pointer, oldSize, size, alignment);
}

template <class LLAllocator>
bool DynamicHeapAllocator<LLAllocator>::Owns(const void* pointer) const
{
    OptionalLock lock(m_Mutex, LockForQuery());
    return m_OwnershipTable.Contains(pointer);
}

template <class LLAllocator>
size_t DynamicHeapAllocator<LLAllocator>::SizeOf(const void* pointer) const
{
    OptionalLock lock(m_Mutex, LockForQuery());
    if (!m_OwnershipTable.Contains(pointer))
        return 0;
    if (FindPool(pointer, nullptr) != nullptr)
        return tlsf_block_size(pointer);
    return AllocationHeader::RequestedSize(pointer);
}

namespace DynamicHeapAllocatorDetail
{
struct PoolWalk
{
    const char* begin;
    const char* end;
    size_t bytes;
    bool sound;
};
inline void CheckBlock(void* pointer, size_t size, int, void* user)
{
    PoolWalk& walk = *static_cast<PoolWalk*>(user);
    const char* start = static_cast<const char*>(pointer);
    if (start < walk.begin || start + size > walk.end)
        walk.sound = false;
    walk.bytes += size + 4;
}
}

template <class LLAllocator>
bool DynamicHeapAllocator<LLAllocator>::Validate()
{
    Mutex::AutoLock lock(m_Mutex);
    bool sound = true;
    for (PoolList* list : {&m_SmallPools, &m_LargePools})
    {
        for (HeapPool* pool = list->front; pool != nullptr; pool = pool->next)
        {
            if (tlsf_check(pool->tlsf) != 0)
                sound = false;
            // The blocks must tile the pool behind the control structure exactly.
            DynamicHeapAllocatorDetail::PoolWalk walk = {pool->memory, pool->memory + pool->size, 0, true};
            tlsf_walk_pool(pool->tlsf, DynamicHeapAllocatorDetail::CheckBlock, &walk);
            size_t expected = ((pool->size & ~size_t(3)) - kTlsfControlSize - 8) + 4;
            if (!walk.sound || walk.bytes != expected)
                sound = false;
        }
    }
    return sound;
}

template <class LLAllocator>
size_t DynamicHeapAllocator<LLAllocator>::OverheadBytes() const
{
    OptionalLock lock(m_Mutex, LockForQuery());
    return BaseAllocator::OverheadBytes() + m_OwnershipTable.OverheadBytes();
}

template <class LLAllocator>
int DynamicHeapAllocator<LLAllocator>::PoolCount() const
{
    OptionalLock lock(m_Mutex, LockForQuery());
    int count = 0;
    for (const PoolList* list : {&m_SmallPools, &m_LargePools})
        for (HeapPool* pool = list->front; pool != nullptr; pool = pool->next)
            ++count;
    return count;
}
