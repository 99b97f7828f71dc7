#pragma once
// Member definitions of OrvexDefaultAllocator, for the instantiations.
#include <algorithm>
#include <cstring>
#include "Runtime/Core/Allocator/AllocationHeader.h"
#include "Runtime/Core/Allocator/AllocatorAlignment.h"
#include "Runtime/Core/Allocator/OrvexDefaultAllocator.h"

template <class LLAllocator>
OrvexDefaultAllocator<LLAllocator>::OrvexDefaultAllocator(const char* name)
    : BaseAllocator(name), m_SmallBlocks(&AllocateChunk, &FreeChunk)
{
}

template <class LLAllocator>
OrvexDefaultAllocator<LLAllocator>::~OrvexDefaultAllocator()
{
    SpinLock::AutoLock lock(m_Mutex);
    m_OwnershipTable.Clear();
}

template <class LLAllocator>
void OrvexDefaultAllocator<LLAllocator>::RegisterAllocation(size_t size)
{
    // Overhead and reserved bytes follow from these two: kOverheadPerAllocation per allocation.
    m_SmallBlocks.CountOther(static_cast<int64_t>(size), 1);
}

template <class LLAllocator>
void OrvexDefaultAllocator<LLAllocator>::UnregisterAllocation(size_t size)
{
    m_SmallBlocks.CountOther(-static_cast<int64_t>(size), -1);
}

template <class LLAllocator>
void* OrvexDefaultAllocator<LLAllocator>::Allocate(size_t size, size_t alignment)
{
    // Every user pointer starts a 16-byte granule, so the ownership test is exact.
    alignment = RoundUpAlignment(alignment);
    if (SmallBlockHeap::Serves(size, alignment))
        return m_SmallBlocks.Allocate(size);
    return AllocateLarge(size, alignment);
}

template <class LLAllocator>
void* OrvexDefaultAllocator<LLAllocator>::AllocateLarge(size_t size, size_t alignment)
{
    if (!AllocationHeader::CanHold(size, alignment))
        return nullptr;
    void* block = LLAllocator::Malloc(AllocationHeader::SystemBlockSize(size, alignment));
    if (block == nullptr)
        return nullptr;
    void* user = AllocationHeader::Write(block, size, alignment);
    bool recorded;
    {
        SpinLock::AutoLock lock(m_Mutex);
        recorded = m_OwnershipTable.Insert(user);
    }
    if (recorded)
    {
        RegisterAllocation(size);
        return user;
    }
    LLAllocator::Free(block);
    return nullptr;
}

template <class LLAllocator>
void* OrvexDefaultAllocator<LLAllocator>::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    alignment = RoundUpAlignment(alignment);
    if (m_SmallBlocks.Owns(pointer))
    {
        // A small block stays in its slot while the new size fits it.
        if (alignment <= 16 && m_SmallBlocks.Resize(pointer, size))
            return pointer;
        return this->MoveToNewBlock(pointer, m_SmallBlocks.SizeOf(pointer), size, alignment);
    }
    if (!AllocationHeader::CanHold(size, alignment))
        return nullptr;

    size_t oldSize, oldPadding;
    {
        SpinLock::AutoLock lock(m_Mutex);
        // The leaf stays so that the old pointer can be recorded again if the C heap refuses.
        if (!m_OwnershipTable.Remove(pointer, true))
            return nullptr;
        oldSize = AllocationHeader::RequestedSize(pointer);
        oldPadding = AllocationHeader::Padding(pointer);
    }
    size_t keep = std::min(oldSize, size);
    // Never cut off payload that still sits behind a larger old padding.
    size_t blockSize = std::max(AllocationHeader::SystemBlockSize(size, alignment),
                                AllocationHeader::kHeaderSize + oldPadding + keep);
    void* oldBlock = static_cast<char*>(pointer) - AllocationHeader::kHeaderSize - oldPadding;
    const uintptr_t oldAddress = reinterpret_cast<uintptr_t>(pointer);
    void* newBlock = LLAllocator::Realloc(oldBlock, blockSize);
    if (newBlock == nullptr)
    {
        SpinLock::AutoLock lock(m_Mutex);
        m_OwnershipTable.Insert(pointer);
        return nullptr;
    }

    uintptr_t start = reinterpret_cast<uintptr_t>(newBlock);
    size_t newPadding = static_cast<size_t>((0 - start - AllocationHeader::kHeaderSize) & (alignment - 1));
    char* newUser = static_cast<char*>(newBlock) + AllocationHeader::kHeaderSize + newPadding;
    if (newPadding != oldPadding)
        std::memmove(newUser, static_cast<char*>(newBlock) + AllocationHeader::kHeaderSize + oldPadding, keep);
    AllocationHeader::Write(newBlock, size, alignment);

    {
        SpinLock::AutoLock lock(m_Mutex);
        // A table that cannot grow leaves the block unrecorded: a later free of it is reported and
        // dropped, never handed to the C heap with a wrong address.
        m_OwnershipTable.Insert(newUser);
        m_OwnershipTable.ReleaseLeafIfEmpty(oldAddress);
    }
    m_SmallBlocks.CountOther(static_cast<int64_t>(size) - static_cast<int64_t>(oldSize), 0);
    return newUser;
}

template <class LLAllocator>
void OrvexDefaultAllocator<LLAllocator>::Deallocate(void* pointer)
{
    DeallocateIfOwned(pointer);
}

template <class LLAllocator>
bool OrvexDefaultAllocator<LLAllocator>::DeallocateIfOwned(void* pointer)
{
    if (m_SmallBlocks.Free(pointer))
        return true;
    return DeallocateLarge(pointer);
}

template <class LLAllocator>
bool OrvexDefaultAllocator<LLAllocator>::DeallocateLarge(void* pointer)
{
    void* block;
    size_t size;
    {
        // Test and clear under one lock, so two racing frees of one pointer free it once.
        SpinLock::AutoLock lock(m_Mutex);
        if (!m_OwnershipTable.Remove(pointer))
            return false;
        size = AllocationHeader::RequestedSize(pointer);
        block = AllocationHeader::BlockStart(pointer);
    }
    UnregisterAllocation(size);
    LLAllocator::Free(block);
    return true;
}

template <class LLAllocator>
bool OrvexDefaultAllocator<LLAllocator>::Owns(const void* pointer) const
{
    if (m_SmallBlocks.Owns(pointer))
        return true;
    SpinLock::AutoLock lock(m_Mutex);
    return m_OwnershipTable.Contains(pointer);
}

template <class LLAllocator>
size_t OrvexDefaultAllocator<LLAllocator>::SizeOf(const void* pointer) const
{
    if (m_SmallBlocks.Owns(pointer))
        return m_SmallBlocks.SizeOf(pointer);
    if (!Owns(pointer))
        return 0;
    return AllocationHeader::RequestedSize(pointer);
}

template <class LLAllocator>
size_t OrvexDefaultAllocator<LLAllocator>::UsedBytes() const
{
    return m_SmallBlocks.ReadTotals().usedBytes;
}

template <class LLAllocator>
size_t OrvexDefaultAllocator<LLAllocator>::ReservedBytes() const
{
    SmallBlockHeap::Totals totals = m_SmallBlocks.ReadTotals();
    return totals.usedBytes + totals.allocationCount * kOverheadPerAllocation;
}

template <class LLAllocator>
size_t OrvexDefaultAllocator<LLAllocator>::PeakUsedBytes() const
{
    return m_SmallBlocks.ReadTotals().peakUsedBytes;
}

template <class LLAllocator>
size_t OrvexDefaultAllocator<LLAllocator>::AllocationCount() const
{
    return m_SmallBlocks.ReadTotals().allocationCount;
}

template <class LLAllocator>
size_t OrvexDefaultAllocator<LLAllocator>::OverheadBytes() const
{
    size_t perAllocation = m_SmallBlocks.ReadTotals().allocationCount * kOverheadPerAllocation;
    SpinLock::AutoLock lock(m_Mutex);
    return perAllocation + m_OwnershipTable.OverheadBytes();
}
