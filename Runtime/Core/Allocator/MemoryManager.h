#pragma once
// The one memory manager: owns the built-in allocators and routes labels to them.
#include <cstddef>
#include "Runtime/Core/Allocator/MemoryLabels.h"

class BaseAllocator;

class MemoryManager
{
public:
    void* Allocate(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label, int options,
                     const char* file, int line);
    void Deallocate(void* pointer, MemoryLabel label);

    void AttachThread(size_t tempSize = 0);
    void DetachThread();
    void EndFrame(bool cleanup);
    void EndFrameForThread();
    void ResizeThreadTempBlock(size_t size);

    BaseAllocator* AllocatorForLabel(MemoryLabel label);
    BaseAllocator* FindOwningAllocator(const void* pointer);
};

MemoryManager& GetMemoryManager();
