#include "Runtime/Core/Allocator/IphoneNewLabelAllocator.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include "Runtime/Core/Allocator/AllocatorAlignment.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"

IphoneNewLabelAllocator::IphoneNewLabelAllocator(const char* name)
    : BaseAllocator(name), m_SmallBlocks(&LowLevelAllocator::AlignedMalloc, &LowLevelAllocator::Free)
{
}

IphoneNewLabelAllocator::~IphoneNewLabelAllocator()
{
    SpinLock::AutoLock lock(m_Mutex);
    m_OwnershipTable.Clear();
}

static void* AllocateBlock(size_t size, size_t alignment)
{
    if (alignment > 4)
    {
        void* block = nullptr;
        return posix_memalign(&block, alignment, size) == 0 ? block : nullptr;
    }
    void* block = std::malloc(size);
    if (block != nullptr && !PointerOwnershipTable::IsRecordable(block))
    {
        // The records hold granule starts; take an aligned block instead.
        std::free(block);
        block = nullptr;
        if (posix_memalign(&block, PointerOwnershipTable::kGranule, size) != 0)
            block = nullptr;
    }
    return block;
}

bool IphoneNewLabelAllocator::Record(void* pointer)
{
    SpinLock::AutoLock lock(m_Mutex);
    return m_OwnershipTable.Insert(pointer);
}

void* IphoneNewLabelAllocator::Allocate(size_t size, size_t alignment)
{
    if (SmallBlockHeap::Serves(size, alignment))
        return m_SmallBlocks.Allocate(size);
    if (alignment < PointerOwnershipTable::kGranule && alignment > 4)
        alignment = PointerOwnershipTable::kGranule;
    void* block = AllocateBlock(size, alignment);
    if (block == nullptr)
        return nullptr;
    if (!Record(block))
    {
        std::free(block);
        return nullptr;
    }
    return block;
}

void* IphoneNewLabelAllocator::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (!Owns(pointer))
        return nullptr;
    if (size == 0)
    {
        Deallocate(pointer);
        return nullptr;
    }
    if (m_SmallBlocks.Owns(pointer))
    {
        if (IsAlignedTo(pointer, alignment == 0 ? 1 : alignment) && m_SmallBlocks.Resize(pointer, size))
            return pointer;
        return MoveToNewBlock(pointer, m_SmallBlocks.SizeOf(pointer), size, alignment);
    }
    if (alignment > 4)
    {
        void* block = Allocate(size, alignment);
        if (block == nullptr)
            return nullptr;
        std::memcpy(block, pointer, std::min(SizeOf(pointer), size));
        Deallocate(pointer);
        return block;
    }

    {
        SpinLock::AutoLock lock(m_Mutex);
        if (!m_OwnershipTable.Remove(pointer, true))
            return nullptr;
    }
    // Only the address is used once the C heap has taken the old block.
    const uintptr_t oldAddress = reinterpret_cast<uintptr_t>(pointer);
    void* block = std::realloc(pointer, size);
    SpinLock::AutoLock lock(m_Mutex);
    if (block == nullptr)
    {
        m_OwnershipTable.Insert(pointer);
        return nullptr;
    }
    // A block the records cannot hold is handed back unrecorded: its later free is reported and
    // dropped instead of reaching the C heap as a foreign pointer.
    m_OwnershipTable.Insert(block);
    m_OwnershipTable.ReleaseLeafIfEmpty(oldAddress);
    return block;
}

void IphoneNewLabelAllocator::Deallocate(void* pointer) { DeallocateIfOwned(pointer); }

bool IphoneNewLabelAllocator::DeallocateIfOwned(void* pointer)
{
    if (m_SmallBlocks.Free(pointer))
        return true;
    {
        SpinLock::AutoLock lock(m_Mutex);
        if (!m_OwnershipTable.Remove(pointer))
            return false;
    }
    std::free(pointer);
    return true;
}

bool IphoneNewLabelAllocator::Owns(const void* pointer) const
{
    if (m_SmallBlocks.Owns(pointer))
        return true;
    SpinLock::AutoLock lock(m_Mutex);
    return m_OwnershipTable.Contains(pointer);
}

size_t IphoneNewLabelAllocator::SizeOf(const void* pointer) const
{
    // Asked only of blocks this allocator handed out.
    if (m_SmallBlocks.Owns(pointer))
        return m_SmallBlocks.SizeOf(pointer);
    if (!Owns(pointer))
        return 0;
    return malloc_usable_size(const_cast<void*>(pointer));
}
