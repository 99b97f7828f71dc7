// Bootstrap: plain C heap until the real memory manager lands.
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/Memory.h"
#include <cstdlib>

void* MemoryManager::Allocate(size_t size, size_t alignment, MemoryLabel, int, const char*, int)
{
    void* p = nullptr;
    alignment = ((alignment - 1) | 15) + 1;
    return posix_memalign(&p, alignment, size ? size : 1) == 0 ? p : nullptr;
}
void* MemoryManager::Reallocate(void* pointer, size_t size, size_t, MemoryLabel, int, const char*, int)
{
    return realloc(pointer, size);
}
void MemoryManager::Deallocate(void* pointer, MemoryLabel) { free(pointer); }
void MemoryManager::AttachThread(size_t) {}
void MemoryManager::DetachThread() {}
void MemoryManager::EndFrame(bool) {}
void MemoryManager::EndFrameForThread() {}
void MemoryManager::ResizeThreadTempBlock(size_t) {}
BaseAllocator* MemoryManager::AllocatorForLabel(MemoryLabel) { return nullptr; }
BaseAllocator* MemoryManager::FindOwningAllocator(const void*) { return nullptr; }

MemoryManager& GetMemoryManager()
{
    static MemoryManager manager;
    return manager;
}

void* AllocateWithLabel(size_t size, MemoryLabel label, size_t alignment, const char* file, int line)
{
    return GetMemoryManager().Allocate(size, alignment, label, 0, file, line);
}
void* AllocateWithLabelAndOptions(size_t size, size_t alignment, MemoryLabel label, int options, const char* file,
                                  int line)
{
    return GetMemoryManager().Allocate(size, alignment, label, options, file, line);
}
void* ReallocateWithLabel(void* pointer, size_t size, size_t alignment, MemoryLabel label, int options,
                          const char* file, int line)
{
    return GetMemoryManager().Reallocate(pointer, size, alignment, label, options, file, line);
}
void FreeWithLabel(void* pointer, MemoryLabel label) { GetMemoryManager().Deallocate(pointer, label); }
void FreeWithLabelNoThrow(void* pointer, MemoryLabel label) noexcept { FreeWithLabel(pointer, label); }
