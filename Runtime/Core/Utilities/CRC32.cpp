#include "Runtime/Core/Utilities/CRC32.h"
#include <array>

namespace
{
constexpr int kSlices = 8;
typedef std::array<std::array<uint32_t, 256>, kSlices> CRCTables;

// Table 0 is built MSB-first: each entry is i << 24 run through eight shifts of the
// polynomial. Table k is table 0 followed by k zero bytes, so eight bytes are folded in with
// eight independent lookups instead of eight dependent ones; the update stays linear in the
// register and the data, so the result is the byte-wise one.
constexpr CRCTables MakeCRCTables()
{
    CRCTables tables{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : (value << 1);
        tables[0][i] = value;
    }
    for (int k = 1; k < kSlices; ++k)
        for (uint32_t i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFFu];
    return tables;
}

constexpr CRCTables kCRCTables = MakeCRCTables();
static_assert(kCRCTables[0][1] == 0x04C11DB7u && kCRCTables[0][255] == 0xB1F740B4u);

inline uint32_t LoadLittleEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
} // namespace

uint32_t CRC32Update(uint32_t crc, const void* data, size_t length)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    const auto& t = kCRCTables;
    for (; length >= kSlices; length -= kSlices, bytes += kSlices)
    {
        const uint32_t low = crc ^ LoadLittleEndian32(bytes);
        const uint32_t high = LoadLittleEndian32(bytes + 4);
        crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^
              t[3][high & 0xFFu] ^ t[2][(high >> 8) & 0xFFu] ^ t[1][(high >> 16) & 0xFFu] ^ t[0][high >> 24];
    }
    for (; length != 0; --length, ++bytes)
        crc = t[0][(crc ^ *bytes) & 0xFFu] ^ (crc >> 8);
    return crc;
}
