#pragma once
// Every small-block chunk of the process, by address: a radix table over the 48-bit address
// space, read without a lock, that tells whether a pointer lies in a chunk before anything
// reads the chunk. Tables are created on first need and kept for the life of the process.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Allocator/SmallBlockChunk.h"

class SmallBlockChunkRegistry
{
public:
    enum : unsigned
    {
        kLeafBits = 10,
        kMiddleBits = 10,
        kRootBits = 48 - SmallBlockChunk::kShift - kLeafBits - kMiddleBits,
    };
    struct Leaf
    {
        std::atomic<SmallBlockChunk*> chunks[1u << kLeafBits];
    };
    struct Middle
    {
        std::atomic<Leaf*> leaves[1u << kMiddleBits];
    };

    // The chunk the pointer lies in, or null.
    static SmallBlockChunk* Find(const void* pointer)
    {
        uintptr_t key = reinterpret_cast<uintptr_t>(pointer) >> SmallBlockChunk::kShift;
        if ((key >> (kLeafBits + kMiddleBits)) >= (uintptr_t(1) << kRootBits))
            return nullptr;
        Middle* middle = s_Root[key >> (kLeafBits + kMiddleBits)].load(std::memory_order_acquire);
        if (middle == nullptr)
            return nullptr;
        Leaf* leaf = middle->leaves[(key >> kLeafBits) & ((1u << kMiddleBits) - 1)].load(std::memory_order_acquire);
        if (leaf == nullptr)
            return nullptr;
        return leaf->chunks[key & ((1u << kLeafBits) - 1)].load(std::memory_order_acquire);
    }
    // False when the chunk lies outside the table's range or a table could not be had.
    static bool Add(SmallBlockChunk* chunk);
    static void Remove(SmallBlockChunk* chunk);

private:
    static std::atomic<SmallBlockChunk*>* Slot(const void* chunk, bool create);
    static std::atomic<Middle*> s_Root[1u << kRootBits];
};
