#include <gtest/gtest.h>
#include "Runtime/Core/Utilities/CRC32.h"
#include <cstring>
#include <string>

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
