#include "Runtime/Core/Utilities/MurmurHash.h"

namespace
{
// Blocks are read little-endian whatever the alignment of the data.
uint32_t Load32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t Load64(const uint8_t* p) { return uint64_t(Load32(p)) | uint64_t(Load32(p + 4)) << 32; }

const uint32_t kMurmur2Multiplier = 0x5bd1e995u;
const int kMurmur2Shift = 24;

void Mix2A(uint32_t& h, uint32_t k)
{
    k *= kMurmur2Multiplier;
    k ^= k >> kMurmur2Shift;
    k *= kMurmur2Multiplier;
    h *= kMurmur2Multiplier;
    h ^= k;
}
}

uint32_t ComputeMurmurHash2(const void* data, size_t length, uint32_t seed)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // The length is mixed in as a 32-bit value, as the published hash takes an int.
    const uint32_t mixedLength = static_cast<uint32_t>(length);
    uint32_t h = seed;
    for (; length >= 4; bytes += 4, length -= 4)
        Mix2A(h, Load32(bytes));
    uint32_t tail = 0;
    switch (length)
    {
        case 3: tail ^= uint32_t(bytes[2]) << 16; [[fallthrough]];
        case 2: tail ^= uint32_t(bytes[1]) << 8; [[fallthrough]];
        case 1: tail ^= uint32_t(bytes[0]);
    }
    Mix2A(h, tail);
    Mix2A(h, mixedLength);
    h ^= h >> 13;
    h *= kMurmur2Multiplier;
    h ^= h >> 15;
    return h;
}

uint64_t ComputeMurmurHash64A(const void* data, size_t length, uint64_t seed)
{
    const uint64_t m = 0xc6a4a7935bd1e995ull;
    const int r = 47;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint64_t h = seed ^ (uint64_t(length) * m);
    for (size_t blocks = length / 8; blocks != 0; --blocks, bytes += 8)
    {
        uint64_t k = Load64(bytes);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }
    switch (length & 7)
    {
        case 7: h ^= uint64_t(bytes[6]) << 48; [[fallthrough]];
        case 6: h ^= uint64_t(bytes[5]) << 40; [[fallthrough]];
        case 5: h ^= uint64_t(bytes[4]) << 32; [[fallthrough]];
        case 4: h ^= uint64_t(bytes[3]) << 24; [[fallthrough]];
        case 3: h ^= uint64_t(bytes[2]) << 16; [[fallthrough]];
        case 2: h ^= uint64_t(bytes[1]) << 8; [[fallthrough]];
        case 1:
            h ^= uint64_t(bytes[0]);
            h *= m;
    }
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}
