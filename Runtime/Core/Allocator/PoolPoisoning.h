#pragma once
// Allocators that hand out blocks of memory of their own mark the blocks nobody holds as
// poisoned in address-sanitizer builds, so that a use after free inside a pool is reported
// like one on the C heap. Elsewhere the marks cost nothing.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ORVEX_POOL_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEX_POOL_POISONING 1
#endif
#endif

#if defined(ORVEX_POOL_POISONING)
#include <sanitizer/asan_interface.h>
inline void PoisonPoolMemory(const void* address, size_t size)
{
    ASAN_POISON_MEMORY_REGION(address, size);
}
inline void UnpoisonPoolMemory(const void* address, size_t size)
{
    ASAN_UNPOISON_MEMORY_REGION(address, size);
}
#else
inline void PoisonPoolMemory(const void*, size_t) {}
inline void UnpoisonPoolMemory(const void*, size_t) {}
#endif
