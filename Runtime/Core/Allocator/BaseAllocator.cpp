#include "Runtime/Core/Allocator/BaseAllocator.h"
#include <algorithm>
#include <cstring>

static std::atomic<int> gAllocatorIdentifierCounter{0};

BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name), m_AllocatorIdentifier(gAllocatorIdentifierCounter.fetch_add(1, std::memory_order_seq_cst) + 1),
      m_AllocationCount(0), m_UsedBytes(0), m_ReservedBytes(0), m_PeakUsedBytes(0), m_OverheadBytes(0)
{
}

BaseAllocator::~BaseAllocator() = default;

bool BaseAllocator::DeallocateIfOwned(void* pointer)
{
    if (!Owns(pointer))
        return false;
    Deallocate(pointer);
    return true;
}

void* BaseAllocator::MoveToNewBlock(void* pointer, size_t oldSize, size_t size, size_t alignment)
{
    void* fresh = Allocate(size, alignment);
    if (fresh == nullptr)
        return nullptr;
    std::memcpy(fresh, pointer, std::min(oldSize, size));
    DeallocateIfOwned(pointer);
    return fresh;
}
