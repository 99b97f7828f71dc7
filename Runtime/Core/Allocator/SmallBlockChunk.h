#pragma once
// A 64 KiB chunk of equal small blocks, aligned to its size. Its front holds the owning heap and
// one record byte per 16-byte granule: 0 where no live block starts, else the slot size minus the
// requested size plus 1. The records are the ownership test and the size of every block.
#include <atomic>
#include <cstddef>
#include <cstdint>

class SmallBlockHeap;

struct SmallBlockChunk
{
    enum : size_t
    {
        kShift = 16,
        kSize = size_t(1) << kShift,
        kGranuleShift = 4,
        kGranules = kSize >> kGranuleShift,
    };

    SmallBlockHeap* heap;
    SmallBlockChunk* next; // the heap's chunks
    uint32_t slotSize;
    std::atomic<uint8_t> records[kGranules];

    static size_t FirstSlotOffset() { return (sizeof(SmallBlockChunk) + 15) & ~size_t(15); }
    static SmallBlockChunk* Containing(const void* pointer)
    {
        return reinterpret_cast<SmallBlockChunk*>(reinterpret_cast<uintptr_t>(pointer) & ~uintptr_t(kSize - 1));
    }
    static std::atomic<uint8_t>& Record(const void* pointer)
    {
        uintptr_t offset = reinterpret_cast<uintptr_t>(pointer) & (kSize - 1);
        return Containing(pointer)->records[offset >> kGranuleShift];
    }
};
