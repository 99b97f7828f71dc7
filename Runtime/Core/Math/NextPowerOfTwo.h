#pragma once
// The smallest power of two not below the value (1 for 0 and 1).
#include <cstddef>

inline size_t NextPowerOfTwo(size_t value)
{
    size_t result = 1;
    while (result < value)
        result <<= 1;
    return result;
}
