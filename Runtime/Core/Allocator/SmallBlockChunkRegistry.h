#pragma once
// Every small-block chunk of the process, by address: a two-level radix table over the 48-bit
// address space, read without a lock, that names the heap owning the chunk a pointer lies in
// before anything reads the chunk. Tables are created on first need (their pages are touched
// only where chunks lie) and kept for the life of the process.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Allocator/SmallBlockChunk.h"

class SmallBlockChunkRegistry
{
public:
    enum : unsigned
    {
        kLeafBits = 16,
        kRootBits = 48 - SmallBlockChunk::kShift - kLeafBits,
    };
    struct Leaf
    {
        std::atomic<SmallBlockHeap*> heaps[1u << kLeafBits];
    };

    // The heap whose chunk the pointer lies in, or null.
    static SmallBlockHeap* HeapOf(const void* pointer)
    {
        uintptr_t key = reinterpret_cast<uintptr_t>(pointer) >> SmallBlockChunk::kShift;
        if ((key >> kLeafBits) >= (uintptr_t(1) << kRootBits))
            return nullptr;
        Leaf* leaf = s_Root[key >> kLeafBits].load(std::memory_order_acquire);
        if (leaf == nullptr)
            return nullptr;
        return leaf->heaps[key & ((1u << kLeafBits) - 1)].load(std::memory_order_acquire);
    }
    // False when the chunk lies outside the table's range or a table could not be had.
    static bool Add(SmallBlockChunk* chunk);
    static void Remove(SmallBlockChunk* chunk);

private:
    static std::atomic<SmallBlockHeap*>* Slot(const void* chunk, bool create);
    static std::atomic<Leaf*> s_Root[1u << kRootBits];
};
