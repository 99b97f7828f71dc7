#pragma once
// The allocator behind most labels: one C-heap block per allocation with a small header in
// front, and an ownership table that answers, without touching memory, whether a pointer is
// one of its live allocations.
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/PointerOwnershipTable.h"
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
    size_t SizeOf(const void* pointer) const override;
    size_t OverheadBytes() const override;

private:
    void RegisterAllocation(size_t size);
    void UnregisterAllocation(size_t size);

    PointerOwnershipTable m_OwnershipTable;
    mutable SpinLock m_Mutex;
};

struct LowLevelAllocator;
extern template class OrvexDefaultAllocator<LowLevelAllocator>;
