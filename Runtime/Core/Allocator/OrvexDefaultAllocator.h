#pragma once
// The allocator behind most labels. Blocks of up to 256 bytes come from chunks of its own
// (SmallBlockHeap), whose addresses and records answer ownership; larger ones are one C-heap
// block each with a small header in front, recorded in an ownership table that answers,
// without touching memory, whether a pointer is one of its live allocations.
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/PointerOwnershipTable.h"
#include "Runtime/Core/Allocator/SmallBlockHeap.h"
#include "Runtime/Core/Threads/SpinLock.h"

template <class LLAllocator>
class OrvexDefaultAllocator : public BaseAllocator
{
public:
    // Bookkeeping bytes counted per allocation.
    enum : size_t
    {
        kOverheadPerAllocation = 19
    };

    explicit OrvexDefaultAllocator(const char* name);
    ~OrvexDefaultAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool DeallocateIfOwned(void* pointer) override;
    bool Owns(const void* pointer) const override;
    SmallBlockHeap* GetSmallBlockHeap() override { return &m_SmallBlocks; }
    size_t SizeOf(const void* pointer) const override;
    size_t UsedBytes() const override;
    size_t ReservedBytes() const override;
    size_t PeakUsedBytes() const override;
    size_t OverheadBytes() const override;
    size_t AllocationCount() const override;

private:
    // One C-heap block with a header, recorded in the ownership table.
    __attribute__((noinline)) void* AllocateLarge(size_t size, size_t alignment);
    __attribute__((noinline)) bool DeallocateLarge(void* pointer);
    void RegisterAllocation(size_t size);
    void UnregisterAllocation(size_t size);
    static void* AllocateChunk(size_t alignment, size_t size) { return LLAllocator::AlignedMalloc(alignment, size); }
    static void FreeChunk(void* chunk) { LLAllocator::Free(chunk); }

    SmallBlockHeap m_SmallBlocks;
    PointerOwnershipTable m_OwnershipTable;
    mutable SpinLock m_Mutex;
};

struct LowLevelAllocator;
extern template class OrvexDefaultAllocator<LowLevelAllocator>;
