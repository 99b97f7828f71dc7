#pragma once
// The engine's CRC: table of the non-reflected polynomial 0x04C11DB7, applied with the
// reflected update. Stored data and caches depend on these exact values, which differ
// from the standard CRC-32 ("abc" gives 0xD9D5C2DB).
#include <cstddef>
#include <cstdint>

inline uint32_t CRC32Begin()
{
    return 0xFFFFFFFFu;
}
uint32_t CRC32Update(uint32_t crc, const void* data, size_t length);
inline uint32_t CRC32Finish(uint32_t crc)
{
    return ~crc;
}
