#pragma once
// A 128-bit hash value; as SpookyHash state its two 64-bit halves are the seeds.
#include <cstdint>
#include <string>

struct Hash128
{
    union
    {
        uint8_t u8[16];
        uint32_t u32[4];
        uint64_t u64[2];
    } hashData;

    Hash128() { Reset(); }
    void Reset()
    {
        hashData.u64[0] = 0;
        hashData.u64[1] = 0;
    }
};

// 32 lower-case hexadecimal characters, byte 0 first.
std::string Hash128ToString(const Hash128& hash);
