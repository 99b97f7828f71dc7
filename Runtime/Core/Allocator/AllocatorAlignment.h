#pragma once
// Alignment rules shared by the manager and the allocators.
#include <cstddef>

// Rounded up to a multiple of 16 (1, 4 and 8 become 16; 20 becomes 32), then to a power of two,
// the only alignments the heaps can honour.
inline size_t RoundUpAlignment(size_t alignment)
{
    if (alignment == 0)
        alignment = 1;
    size_t rounded = ((alignment - 1) | 15) + 1;
    if ((rounded & (rounded - 1)) != 0)
        rounded = size_t(1) << (64 - __builtin_clzll(rounded));
    return rounded;
}

inline bool IsAlignedTo(const void* pointer, size_t alignment)
{
    return (reinterpret_cast<size_t>(pointer) & (alignment - 1)) == 0;
}
