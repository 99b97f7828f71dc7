#pragma once
// FNV-1a over bytes, for tests that pin a result bit for bit to a figure taken once.
#include <cstddef>
#include <cstdint>

inline void DigestBytes(uint64_t& digest, const void* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
    {
        digest ^= static_cast<const unsigned char*>(bytes)[i];
        digest *= 0x100000001b3ull;
    }
}
