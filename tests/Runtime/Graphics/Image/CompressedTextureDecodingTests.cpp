#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Runtime/Graphics/Image/CompressedTextureDecoding.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
void PutWord(std::vector<uint8_t>& data, size_t offset, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        data[offset + i] = uint8_t(v >> (8 * i));
}

// Every block of a PVRTC image the same: one modulation word and one colour word.
std::vector<uint8_t> UniformPVRTC(size_t blocks, uint32_t modulation, uint32_t color)
{
    std::vector<uint8_t> data(blocks * 8);
    for (size_t i = 0; i < blocks; ++i)
    {
        PutWord(data, i * 8, modulation);
        PutWord(data, i * 8 + 4, color);
    }
    return data;
}

void PutBigEndian(std::vector<uint8_t>& data, size_t offset, uint32_t high, uint32_t low)
{
    for (int i = 0; i < 4; ++i)
    {
        data[offset + i] = uint8_t(high >> (24 - 8 * i));
        data[offset + 4 + i] = uint8_t(low >> (24 - 8 * i));
    }
}

std::vector<uint8_t> Pixel(const std::vector<uint8_t>& out, size_t index)
{
    return std::vector<uint8_t>(out.begin() + index * 4, out.begin() + index * 4 + 4);
}

TEST(CompressedTextureDecoding, OtherFormatsAnswerFalseAndWriteNothing)
{
    std::vector<uint8_t> source(64, 0x55), out(64, 0xEE);
    for (TextureFormat f : {kTexFormatETC_RGB4, kTexFormatDXT1, kTexFormatRGBA32, kTexFormatASTC_RGB_4x4})
    {
        EXPECT_FALSE(DecompressPVRTCOrETC2(f, 4, 4, source.data(), source.size(), 4, 4, out.data(), out.size()));
        EXPECT_EQ(out, std::vector<uint8_t>(64, 0xEE));
    }
    EXPECT_TRUE(DecompressPVRTCOrETC2(kTexFormatETC2_RGB, 4, 0, nullptr, 0, 4, 0, nullptr, 0));
}

TEST(CompressedTextureDecoding, PVRTCModulation)
{
    // Colour A opaque red, colour B opaque blue; mode bit in the colour word's bit 0.
    const uint32_t standard = 0x801FFC00, punchThrough = 0x801FFC01;
    struct Case
    {
        const char* name;
        uint32_t modulation, color;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"weight 0 is colour A", 0x00000000, standard, {255, 0, 0, 255}},
        {"weight 8 is colour B", 0xFFFFFFFF, standard, {0, 0, 255, 255}},
        {"index 1 weighs 3", 0x55555555, standard, {159, 0, 95, 255}},
        {"punch-through index 2 is transparent", 0xAAAAAAAA, punchThrough, {127, 0, 127, 0}},
        {"punch-through index 1 weighs 4", 0x55555555, punchThrough, {127, 0, 127, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> source = UniformPVRTC(4, c.modulation, c.color);
        std::vector<uint8_t> out(16 * 4 + 8, 0xEE);
        ASSERT_TRUE(DecompressPVRTCOrETC2(kTexFormatPVRTC_RGBA4, 4, 4, source.data(), source.size(), 4, 4, out.data(),
                                          16 * 4));
        for (size_t i = 0; i < 16; ++i)
            EXPECT_EQ(Pixel(out, i), c.expected) << i;
        EXPECT_EQ(out[64], 0xEE); // 16 pixels and no more
    }
    // 2 bits per pixel, direct mode: one bit per texel.
    const std::vector<uint8_t> source = UniformPVRTC(4, 0xFFFFFFFF, standard);
    std::vector<uint8_t> out(16 * 8 * 4);
    ASSERT_TRUE(DecompressPVRTCOrETC2(kTexFormatPVRTC_RGB2, 16, 8, source.data(), source.size(), 16, 8, out.data(),
                                      out.size()));
    EXPECT_EQ(Pixel(out, 37), (std::vector<uint8_t>{0, 0, 255, 255}));
}

TEST(CompressedTextureDecoding, PVRTCSizesAreChecked)
{
    const std::vector<uint8_t> source = UniformPVRTC(4, 0, 0x801FFC00);
    std::vector<uint8_t> out(12 * 4 * 4, 0xEE);
    LogCapture log;
    EXPECT_FALSE(DecompressPVRTCOrETC2(kTexFormatPVRTC_RGB4, 4, 4, source.data(), 31, 4, 4, out.data(), out.size()));
    EXPECT_FALSE(DecompressPVRTCOrETC2(kTexFormatPVRTC_RGB4, 4, 4, source.data(), 32, 4, 4, out.data(), 63));
    EXPECT_FALSE(DecompressPVRTCOrETC2(kTexFormatPVRTC_RGB4, 12, 4, source.data(), 32, 12, 4, out.data(), out.size()));
    EXPECT_TRUE(log.Contains("PVRTC texture size must be a power of two"));
    EXPECT_TRUE(log.Contains("Compressed texture data or its destination is too small for the texture size"));
    EXPECT_EQ(out, std::vector<uint8_t>(12 * 4 * 4, 0xEE));
}

TEST(CompressedTextureDecoding, ETC2Blocks)
{
    struct Case
    {
        const char* name;
        TextureFormat format;
        uint32_t high, low;
        std::vector<uint8_t> left, right; // texels (0, 0) and (3, 0)
    };
    const Case cases[] = {
        // Individual mode: red and green halves, table 0, index 0 (+2).
        {"individual", kTexFormatETC2_RGB, 0xF00F0000, 0x00000000, {255, 2, 2, 255}, {2, 255, 2, 255}},
        // Differential: base 16 (132) in all channels, index 1 (+8).
        {"differential", kTexFormatETC2_RGB, 0x80808002, 0x0000FFFF, {140, 140, 140, 255}, {140, 140, 140, 255}},
        {"punch-through transparent", kTexFormatETC2_RGBA1, 0x80808000, 0xFFFF0000, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"punch-through opaque index 1", kTexFormatETC2_RGBA1, 0x80808000, 0x0000FFFF, {140, 140, 140, 255},
         {140, 140, 140, 255}},
        {"punch-through small modifier cleared", kTexFormatETC2_RGBA1, 0x80808000, 0x00000000, {132, 132, 132, 255},
         {132, 132, 132, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> source(8), out(64);
        PutBigEndian(source, 0, c.high, c.low);
        ASSERT_TRUE(DecompressPVRTCOrETC2(c.format, 4, 4, source.data(), 8, 4, 4, out.data(), out.size()));
        EXPECT_EQ(Pixel(out, 0), c.left);
        EXPECT_EQ(Pixel(out, 3), c.right);
    }
}

TEST(CompressedTextureDecoding, ETC2ClipsToTheDestination)
{
    // Width 5: two block columns; row length 5 keeps 5 pixels of each row.
    std::vector<uint8_t> source(16);
    PutBigEndian(source, 0, 0xF00F0000, 0);
    PutBigEndian(source, 8, 0xF00F0000, 0);
    std::vector<uint8_t> out(5 * 4 * 4 + 4, 0xEE);
    ASSERT_TRUE(DecompressPVRTCOrETC2(kTexFormatETC2_RGB, 5, 4, source.data(), source.size(), 5, 4, out.data(), 80));
    EXPECT_EQ(Pixel(out, 4), (std::vector<uint8_t>{255, 2, 2, 255})); // first texel of the second block
    EXPECT_EQ(Pixel(out, 20), (std::vector<uint8_t>{0xEE, 0xEE, 0xEE, 0xEE}));
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(out[i * 4 + 3], 255);
    EXPECT_FALSE(DecompressPVRTCOrETC2(kTexFormatETC2_RGB, 5, 4, source.data(), 15, 5, 4, out.data(), 80));

    // RGBA8 with two destination rows: the alpha block (base 100, multiplier 0) and two rows only.
    std::vector<uint8_t> rgba8(16);
    PutBigEndian(rgba8, 0, 0x64000000, 0);
    PutBigEndian(rgba8, 8, 0xF00F0000, 0);
    std::vector<uint8_t> two(4 * 4 * 4, 0xEE);
    ASSERT_TRUE(DecompressPVRTCOrETC2(kTexFormatETC2_RGBA8, 4, 4, rgba8.data(), 16, 4, 2, two.data(), 32));
    EXPECT_EQ(Pixel(two, 7), (std::vector<uint8_t>{2, 255, 2, 100}));
    EXPECT_EQ(Pixel(two, 8), (std::vector<uint8_t>{0xEE, 0xEE, 0xEE, 0xEE}));
}
} // namespace
