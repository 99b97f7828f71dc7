#include "Runtime/Core/Containers/MemoryPool.h"
#include <cstdint>
#include <cstdio>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Allocator/PoolPoisoning.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

namespace
{
// A free block's first word links to the next free block. Blocks need not be pointer
// aligned (any block size is allowed), so the link is copied bytewise. Free blocks stay
// poisoned but for the moment their link is read or written.
void* ReadLink(const void* block)
{
    void* next;
    UnpoisonPoolMemory(block, sizeof(next));
    std::memcpy(&next, block, sizeof(next));
    PoisonPoolMemory(block, sizeof(next));
    return next;
}

void WriteLink(void* block, void* next)
{
    UnpoisonPoolMemory(block, sizeof(next));
    std::memcpy(block, &next, sizeof(next));
    PoisonPoolMemory(block, sizeof(next));
}

const int kBubbleGranularity = 4096;
}

MemoryPool::MemoryPool(bool, const char*, int blockSize, int bubbleSize, MemoryLabel label, int bubbleAlignment)
    : m_Bubbles(label), m_BubbleAlignment(bubbleAlignment), m_Label(label)
{
    // The smallest block still holds the free-list link, which is pointer sized here.
    const int minimumBlock = static_cast<int>(sizeof(void*));
    m_BlockSize = blockSize < minimumBlock ? minimumBlock : blockSize;
    // A bubble holds at least one block, else adding one would give nothing to hand out.
    int64_t wanted = bubbleSize < m_BlockSize ? m_BlockSize : bubbleSize;
    int64_t rounded = (wanted + kBubbleGranularity - 1) / kBubbleGranularity * kBubbleGranularity;
    const int64_t largest = INT32_MAX / kBubbleGranularity * kBubbleGranularity;
    m_BubbleSize = static_cast<int>(rounded > largest ? largest : rounded);
    m_BlocksPerBubble = m_BubbleSize / m_BlockSize;
}

MemoryPool::~MemoryPool()
{
    DeallocateAll();
    m_Bubbles.clear();
}

void* MemoryPool::Allocate() { return Allocate(static_cast<size_t>(m_BlockSize)); }

void* MemoryPool::Allocate(size_t requested)
{
    if (requested > static_cast<size_t>(m_BlockSize))
    {
        char message[128];
        std::snprintf(message, sizeof(message), "requested larger amount than block size! requested: %zu, blocksize: %d",
                      requested, m_BlockSize);
        DebugLogMessage(message, 0, __FILE__, __LINE__, kLogModeError);
        return nullptr;
    }
    if (m_HeadOfFreeList == nullptr)
    {
        AllocateBubble();
        if (m_HeadOfFreeList == nullptr)
            return nullptr;
    }
    void* block = m_HeadOfFreeList;
    m_HeadOfFreeList = ReadLink(block);
    UnpoisonPoolMemory(block, requested);
    return block;
}

void MemoryPool::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    PoisonPoolMemory(block, static_cast<size_t>(m_BlockSize));
    WriteLink(block, m_HeadOfFreeList);
    m_HeadOfFreeList = block;
}

void MemoryPool::DeallocateAll()
{
    for (void* bubble : m_Bubbles)
    {
        UnpoisonPoolMemory(bubble, static_cast<size_t>(m_BubbleSize));
        FreeWithLabel(bubble, m_Label);
    }
    m_Bubbles.resize_uninitialized(0);
    m_HeadOfFreeList = nullptr;
}

void MemoryPool::AllocateBubble()
{
    if (m_BlocksPerBubble < 1)
    {
        DebugLogMessage("out of memory!", 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    char* bubble = static_cast<char*>(AllocateWithLabelAndOptions(
        static_cast<size_t>(m_BubbleSize), static_cast<size_t>(m_BubbleAlignment), m_Label, kAllocateOptionNone,
        __FILE__, __LINE__));
    if (bubble == nullptr)
    {
        DebugLogMessage("out of memory!", 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    if (!m_Bubbles.push_back(bubble))
    {
        FreeWithLabel(bubble, m_Label);
        DebugLogMessage("out of memory!", 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    // Blocks in address order; the last one continues with the old free list.
    PoisonPoolMemory(bubble, static_cast<size_t>(m_BubbleSize));
    char* block = bubble;
    for (int i = 0; i < m_BlocksPerBubble - 1; ++i, block += m_BlockSize)
        WriteLink(block, block + m_BlockSize);
    WriteLink(block, m_HeadOfFreeList);
    m_HeadOfFreeList = bubble;
}

MemoryPoolRegistry::MemoryPoolRegistry() : m_Pools(kMemPoolAlloc) {}

MemoryPoolRegistry::~MemoryPoolRegistry()
{
    for (MemoryPool* pool : m_Pools)
    {
        pool->~MemoryPool();
        FreeWithLabel(pool, kMemPoolAlloc);
    }
    m_Pools.clear();
}

void MemoryPoolRegistry::Register(MemoryPool* pool)
{
    if (pool != nullptr)
        m_Pools.push_back(pool);
}

namespace
{
MemoryPoolRegistry* gMemoryPoolRegistry = nullptr;

void CreateMemoryPoolRegistry(void*)
{
    if (gMemoryPoolRegistry == nullptr)
        gMemoryPoolRegistry = ORVEX_NEW(MemoryPoolRegistry, kMemPoolAlloc)();
}

void DestroyMemoryPoolRegistry(void*)
{
    ORVEX_DELETE(gMemoryPoolRegistry, kMemPoolAlloc);
    gMemoryPoolRegistry = nullptr;
}

StaticInitCleanupRegistration gMemoryPoolRegistryRegistration(CreateMemoryPoolRegistry, DestroyMemoryPoolRegistry,
                                                              0);
}

void RegisterMemoryPool(MemoryPool* pool)
{
    // A pool made by another static initialiser may arrive before the registry's own init.
    CreateMemoryPoolRegistry(nullptr);
    gMemoryPoolRegistry->Register(pool);
}
