#pragma once
// Temporary memory any thread may use at once ("ALLOC_TEMP_JOB"): bump allocation in blocks,
// lock-free on the fast path. A block is reused once all of its allocations are freed; when no
// block is free, requests overflow to TempOverflow.
#include <atomic>
#include <cstdint>
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/PointerOwnershipTable.h"
#include "Runtime/Core/Threads/Mutex.h"

class ThreadsafeLinearAllocator : public BaseAllocator
{
public:
    // Header in front of each user pointer, three 32-bit words: requested size;
    // (offset from the raw start << 9) | (1 for an overflow, else (block index << 1) & 0x1FE);
    // the live marker, overwritten with the freed marker.
    enum : uint32_t
    {
        kHeaderSize = 12,
        kLiveMarker = 0xCACEF00Du,
        kFreedMarker = 0xCDCDCDCDu,
        kMaxBlockCount = 256,
    };

    ThreadsafeLinearAllocator(uint32_t blockSize, int maxBlocks, const char* name);
    ~ThreadsafeLinearAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    // False for a pointer that is not one of its live allocations (never allocated, or freed).
    bool DeallocateIfOwned(void* pointer) override;
    bool Owns(const void* pointer) const override;
    size_t SizeOf(const void* pointer) const override;
    size_t UsedBytes() const override;
    size_t ReservedBytes() const override;

    int BlockCount() const { return m_BlockCount.load(); }
    int CurrentBlockIndex() const { return m_CurrentBlock.load(); }
    int OverflowAllocationCount() const { return m_OverflowCount.load(); }
    uint32_t GetBlockSize() const { return m_BlockSize; }

private:
    struct LinearBlock
    {
        char* memory;
        std::atomic<int32_t> usedBytes;
        std::atomic<int32_t> liveAllocations;
    };

    int BlockIndexOf(const void* pointer) const;
    bool IsLiveInBlock(const void* pointer, int index) const;
    void* WriteHeader(char* raw, size_t size, size_t alignment, uint32_t location);
    void* AllocateOverflow(size_t size, size_t alignment, size_t need);
    // With the mutex held: moves off the exhausted block d.
    void ReplaceBlock(int exhausted);
    // Drops one live allocation of the block; a block emptied while none is current becomes current.
    void ReleaseLive(int index);

    LinearBlock* m_Blocks;
    std::atomic<int> m_CurrentBlock;
    std::atomic<int> m_BlockCount;
    std::atomic<int> m_OverflowCount;
    uint32_t m_BlockSize;
    int m_MaxBlocks;
    mutable Mutex m_Mutex;
    // Live overflow allocations, by user pointer (under the mutex).
    PointerOwnershipTable m_OverflowAllocations;
};
