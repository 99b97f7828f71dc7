#include <gtest/gtest.h>
#include "Runtime/Core/Utilities/CRC32.h"
#include <cstring>
#include <string>
#include <vector>

namespace
{
uint32_t WholeCRC(const std::string& text)
{
    return CRC32Finish(CRC32Update(CRC32Begin(), text.data(), text.size()));
}

TEST(CRC32, TextsGiveTheEngineValues)
{
    struct Case
    {
        std::string text;
        uint32_t crc;
    };
    std::string allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes += static_cast<char>(i);
    const Case cases[] = {
        {"", 0x00000000u},          {"a", 0xE6939B94u},
        {"abc", 0xD9D5C2DBu}, // the standard CRC-32 would be 0x352441C2
        {"123456789", 0x7EAD5C77u}, {allBytes, 0x9CACF932u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.crc, WholeCRC(c.text)) << c.text;
}

TEST(CRC32, LongAndUnalignedInputsGiveTheEngineValues)
{
    // Several bytes are folded in at a time: lengths around that step, starts off any
    // alignment and long runs must still give the byte-wise values (computed from the
    // table and update rule alone).
    struct Case
    {
        size_t offset;
        size_t length;
        uint32_t crc;
    };
    std::vector<unsigned char> pattern(4096);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<unsigned char>(i * 7 + 3);
    const Case cases[] = {
        {0, 7, 0x51DFECA5u},   {0, 8, 0x6F7AB971u},   {0, 9, 0x55949CACu},    {1, 15, 0x83F224F5u},
        {3, 64, 0xE51655F5u},  {5, 1000, 0xFF86F2EEu}, {0, 4096, 0x79C7FECFu}, {7, 4089, 0x45367115u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.crc, CRC32Finish(CRC32Update(CRC32Begin(), pattern.data() + c.offset, c.length)))
            << c.offset << " " << c.length;
}

TEST(CRC32, TableIsTheNonReflectedPolynomialBuiltMSBFirst)
{
    // From a zero register one byte b looks up table[b] and shifts in nothing.
    struct Case
    {
        unsigned char byte;
        uint32_t entry;
    };
    const Case cases[] = {
        {0, 0x00000000u}, {1, 0x04C11DB7u}, {2, 0x09823B6Eu}, {128, 0x690CE0EEu}, {255, 0xB1F740B4u}};
    for (const Case& c : cases)
        EXPECT_EQ(c.entry, CRC32Update(0, &c.byte, 1)) << int(c.byte);
}

TEST(CRC32, UpdatesInPiecesEqualOneUpdate)
{
    const std::string text = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(0xCE2A6BA9u, WholeCRC(text));
    for (size_t split = 0; split <= text.size(); ++split)
    {
        uint32_t crc = CRC32Begin();
        crc = CRC32Update(crc, text.data(), split);
        crc = CRC32Update(crc, text.data() + split, text.size() - split);
        EXPECT_EQ(WholeCRC(text), CRC32Finish(crc)) << split;
    }
    EXPECT_EQ(0xFFFFFFFFu, CRC32Begin());
    EXPECT_EQ(0x0F0F0F0Fu, CRC32Finish(0xF0F0F0F0u));
}
} // namespace
