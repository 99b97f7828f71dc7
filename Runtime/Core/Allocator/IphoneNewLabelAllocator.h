#pragma once
// The allocator behind the global operator new and delete ("IOS new_delete"): blocks of up to
// 256 bytes from chunks of its own, larger ones plain C-heap blocks. Ownership comes from its own
// records, never from asking the C heap about a pointer.
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/PointerOwnershipTable.h"
#include "Runtime/Core/Allocator/SmallBlockHeap.h"
#include "Runtime/Core/Threads/SpinLock.h"

class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    explicit IphoneNewLabelAllocator(const char* name = "IOS new_delete");
    ~IphoneNewLabelAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool DeallocateIfOwned(void* pointer) override;
    bool Owns(const void* pointer) const override;
    SmallBlockHeap* GetSmallBlockHeap() override { return &m_SmallBlocks; }
    // The usable size of the C-heap block; the requested size of a small block.
    size_t SizeOf(const void* pointer) const override;

private:
    bool Record(void* pointer);

    SmallBlockHeap m_SmallBlocks;
    PointerOwnershipTable m_OwnershipTable;
    mutable SpinLock m_Mutex;
};
