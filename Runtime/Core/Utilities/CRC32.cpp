#include "Runtime/Core/Utilities/CRC32.h"
#include <array>

namespace
{
// Built MSB-first: each entry is i << 24 run through eight shifts of the polynomial.
constexpr std::array<uint32_t, 256> MakeCRCTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : (value << 1);
        table[i] = value;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCRCTable = MakeCRCTable();
static_assert(kCRCTable[1] == 0x04C11DB7u && kCRCTable[255] == 0xB1F740B4u);
} // namespace

uint32_t CRC32Update(uint32_t crc, const void* data, size_t length)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < length; ++i)
        crc = kCRCTable[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
    return crc;
}
