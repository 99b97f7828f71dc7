#include "Runtime/Core/Allocator/SmallBlockChunkRegistry.h"
#include <cstdlib>
#include "Runtime/Core/Threads/SpinLock.h"

std::atomic<SmallBlockChunkRegistry::Leaf*> SmallBlockChunkRegistry::s_Root[1u << kRootBits];

namespace
{
// Serialises leaf creation only; lookups take no lock.
SpinLock gLeafLock;
} // namespace

std::atomic<SmallBlockHeap*>* SmallBlockChunkRegistry::Slot(const void* chunk, bool create)
{
    uintptr_t key = reinterpret_cast<uintptr_t>(chunk) >> SmallBlockChunk::kShift;
    if ((key >> kLeafBits) >= (uintptr_t(1) << kRootBits))
        return nullptr;
    std::atomic<Leaf*>& entry = s_Root[key >> kLeafBits];
    Leaf* leaf = entry.load(std::memory_order_acquire);
    if (leaf == nullptr && create)
    {
        SpinLock::AutoLock lock(gLeafLock);
        leaf = entry.load(std::memory_order_acquire);
        if (leaf == nullptr)
        {
            // The C heap's zeroed memory: atomics of null pointers. Never freed: lookups may be under way.
            leaf = static_cast<Leaf*>(std::calloc(1, sizeof(Leaf)));
            if (leaf != nullptr)
                entry.store(leaf, std::memory_order_release);
        }
    }
    return leaf != nullptr ? &leaf->heaps[key & ((1u << kLeafBits) - 1)] : nullptr;
}

bool SmallBlockChunkRegistry::Add(SmallBlockChunk* chunk)
{
    std::atomic<SmallBlockHeap*>* slot = Slot(chunk, true);
    if (slot == nullptr)
        return false;
    slot->store(chunk->heap, std::memory_order_release);
    return true;
}

void SmallBlockChunkRegistry::Remove(SmallBlockChunk* chunk)
{
    if (std::atomic<SmallBlockHeap*>* slot = Slot(chunk, false))
        slot->store(nullptr, std::memory_order_release);
}
