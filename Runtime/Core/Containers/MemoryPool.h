#pragma once
// Fixed-size blocks carved from large blocks ("bubbles") for objects that are created and
// destroyed often. The pool takes no lock.
#include <cstddef>
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class MemoryPool
{
public:
    // The thread-safety flag and the name are not kept. No bubble is allocated yet.
    MemoryPool(bool threadSafe, const char* name, int blockSize, int bubbleSize, MemoryLabel label = kMemPoolAlloc,
               int bubbleAlignment = kDefaultMemoryAlignment);
    ~MemoryPool();

    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // A block of the block size, or null when no bubble could be added.
    void* Allocate();
    // Null (and an error) when more than the block size is requested.
    void* Allocate(size_t requested);
    // Returns a block of this pool to the free list; null does nothing.
    void Deallocate(void* block);
    // Frees every bubble; blocks handed out before become invalid.
    void DeallocateAll();

    int GetBlockSize() const { return m_BlockSize; }
    int GetBubbleSize() const { return m_BubbleSize; }
    size_t GetBubbleCount() const { return m_Bubbles.size(); }

private:
    void AllocateBubble();

    int m_BlockSize;
    int m_BubbleSize;
    int m_BlocksPerBubble;
    dynamic_array<void*> m_Bubbles;
    void* m_HeadOfFreeList = nullptr;
    int m_BubbleAlignment;
    MemoryLabel m_Label;
};

// The process-wide list of pools that live until runtime shutdown. Its cleanup destroys
// every registered pool, which must have been made under label PoolAlloc.
class MemoryPoolRegistry
{
public:
    MemoryPoolRegistry();
    // Destroys every registered pool and frees it under label PoolAlloc.
    ~MemoryPoolRegistry();

    void Register(MemoryPool* pool);
    size_t GetCount() const { return m_Pools.size(); }

private:
    dynamic_array<MemoryPool*> m_Pools;
};

// Hands the pool (made with ORVEX_NEW(MemoryPool, kMemPoolAlloc)) to the process registry.
void RegisterMemoryPool(MemoryPool* pool);
