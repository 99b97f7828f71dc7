#pragma once
// The C library heap, the one source of system memory for the heap allocators.
#include <cstddef>
#include <cstdlib>

struct LowLevelAllocator
{
    static void* Malloc(size_t size) { return std::malloc(size); }
    static void* Calloc(size_t count, size_t size) { return std::calloc(count, size); }
    // Size bytes at a power-of-two alignment (at least pointer size), freed with Free.
    static void* AlignedMalloc(size_t alignment, size_t size)
    {
        void* block = nullptr;
        return posix_memalign(&block, alignment, size) == 0 ? block : nullptr;
    }
    static void* Realloc(void* pointer, size_t size) { return std::realloc(pointer, size); }
    static void Free(void* pointer) { std::free(pointer); }
};
