#include "Runtime/Core/Allocator/SmallBlockChunkRegistry.h"
#include <cstdlib>
#include "Runtime/Core/Threads/SpinLock.h"

std::atomic<SmallBlockChunkRegistry::Middle*> SmallBlockChunkRegistry::s_Root[1u << kRootBits];

namespace
{
// Serialises table creation only; lookups take no lock.
SpinLock gTableLock;

template <class Table>
Table* LoadOrCreate(std::atomic<Table*>& entry, bool create)
{
    Table* table = entry.load(std::memory_order_acquire);
    if (table != nullptr || !create)
        return table;
    SpinLock::AutoLock lock(gTableLock);
    table = entry.load(std::memory_order_acquire);
    if (table == nullptr)
    {
        // The C heap's zeroed memory: atomics of null pointers. Never freed: lookups may be under way.
        table = static_cast<Table*>(std::calloc(1, sizeof(Table)));
        if (table != nullptr)
            entry.store(table, std::memory_order_release);
    }
    return table;
}
} // namespace

std::atomic<SmallBlockChunk*>* SmallBlockChunkRegistry::Slot(const void* chunk, bool create)
{
    uintptr_t key = reinterpret_cast<uintptr_t>(chunk) >> SmallBlockChunk::kShift;
    if ((key >> (kLeafBits + kMiddleBits)) >= (uintptr_t(1) << kRootBits))
        return nullptr;
    Middle* middle = LoadOrCreate(s_Root[key >> (kLeafBits + kMiddleBits)], create);
    if (middle == nullptr)
        return nullptr;
    Leaf* leaf = LoadOrCreate(middle->leaves[(key >> kLeafBits) & ((1u << kMiddleBits) - 1)], create);
    if (leaf == nullptr)
        return nullptr;
    return &leaf->chunks[key & ((1u << kLeafBits) - 1)];
}

bool SmallBlockChunkRegistry::Add(SmallBlockChunk* chunk)
{
    std::atomic<SmallBlockChunk*>* slot = Slot(chunk, true);
    if (slot == nullptr)
        return false;
    slot->store(chunk, std::memory_order_release);
    return true;
}

void SmallBlockChunkRegistry::Remove(SmallBlockChunk* chunk)
{
    if (std::atomic<SmallBlockChunk*>* slot = Slot(chunk, false))
        slot->store(nullptr, std::memory_order_release);
}
