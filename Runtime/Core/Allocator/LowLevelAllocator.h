#pragma once
// The C library heap, the one source of system memory for the heap allocators.
#include <cstddef>
#include <cstdlib>

struct LowLevelAllocator
{
    static void* Malloc(size_t size) { return std::malloc(size); }
    static void* Calloc(size_t count, size_t size) { return std::calloc(count, size); }
    static void* Realloc(void* pointer, size_t size) { return std::realloc(pointer, size); }
    static void Free(void* pointer) { std::free(pointer); }
};
