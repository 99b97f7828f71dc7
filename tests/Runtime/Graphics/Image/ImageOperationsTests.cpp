#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Runtime/Graphics/Image/CompressedTextureDecoding.h"
#include "Runtime/Graphics/Image/ImageOperations.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
const char* const kUnsupportedGet = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8, "
                                    "RGBAFloat, RGBAHalf or one of supported compressed formats.";

TEST(ImageOperations, WrapModes)
{
    std::vector<uint8_t> row(8);
    for (int i = 0; i < 8; ++i)
        row[i] = uint8_t(i * 30);
    EXPECT_FLOAT_EQ(GetImagePixel(row.data(), 8, 1, kTexFormatAlpha8, false, -1, 0).a, 210 / 255.0f);
    EXPECT_FLOAT_EQ(GetImagePixel(row.data(), 8, 1, kTexFormatAlpha8, true, -1, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(GetImagePixel(row.data(), 8, 1, kTexFormatAlpha8, false, 17, 0).a, 30 / 255.0f);
    EXPECT_FLOAT_EQ(GetImagePixel(row.data(), 8, 1, kTexFormatAlpha8, true, 17, 0).a, 210 / 255.0f);
    ImageReference image(8, 1, 8, kTexFormatAlpha8, row.data());
    SetImagePixel(image, -1, 0, false, {0, 0, 0, 1});
    EXPECT_EQ(row[7], 255);
    SetImagePixel(image, -1, 0, true, {0, 0, 0, 0.5f});
    EXPECT_EQ(row[0], 128);
}

TEST(ImageOperations, SetAndGetPixelsByFormat)
{
    struct Case
    {
        TextureFormat format;
        ColorRGBAf written;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {kTexFormatRGB565, {1.5f, 0, -0.2f, 1}, {0x00, 0xF8}},
        {kTexFormatARGB4444, {1, 0, 0.5f, 0.2f}, {0x08, 0x3F}},
        {kTexFormatRGBA4444, {1, 0, 0.5f, 0.2f}, {0x83, 0xF0}},
        {kTexFormatARGB32, {0.2f, 0.4f, 0.6f, 1}, {255, 51, 102, 153}},
        {kTexFormatRGB24, {0.2f, 0.4f, 0.6f, 1}, {51, 102, 153}},
        {kTexFormatRHalf, {1, 9, 9, 9}, {0x00, 0x3C}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.format));
        std::vector<uint8_t> pixel(16, 0);
        ImageReference image(1, 1, 16, c.format, pixel.data());
        SetImagePixel(image, 0, 0, true, c.written);
        EXPECT_EQ(std::vector<uint8_t>(pixel.begin(), pixel.begin() + c.bytes.size()), c.bytes);
    }
    // Reads: nibbles by 15, RGB565 by replication, missing alpha 1.
    const uint8_t argb4444[2] = {0x0F, 0xA0};
    const ColorRGBAf a = GetImagePixel(argb4444, 1, 1, kTexFormatARGB4444, true, 0, 0);
    EXPECT_FLOAT_EQ(a.a, 10 / 15.0f);
    EXPECT_FLOAT_EQ(a.b, 1.0f);
    const uint8_t rgb565[2] = {0x00, 0xF8};
    const ColorRGBAf r = GetImagePixel(rgb565, 1, 1, kTexFormatRGB565, true, 0, 0);
    EXPECT_FLOAT_EQ(r.r, 1.0f);
    EXPECT_FLOAT_EQ(r.a, 1.0f);
    const uint8_t bgra[4] = {10, 20, 30, 40};
    const ColorRGBAf b = GetImagePixel(bgra, 1, 1, kTexFormatBGRA32, true, 0, 0);
    EXPECT_FLOAT_EQ(b.r, 30 / 255.0f);
    EXPECT_FLOAT_EQ(b.a, 40 / 255.0f);

    LogCapture log;
    std::vector<uint8_t> pixel(4, 7);
    ImageReference image(1, 1, 4, kTexFormatBGRA32, pixel.data());
    SetImagePixel(image, 0, 0, true, {1, 1, 1, 1});
    EXPECT_TRUE(log.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats"));
    EXPECT_EQ(pixel, std::vector<uint8_t>(4, 7));
}

TEST(ImageOperations, GetPixels32ChecksTheRectangle)
{
    std::vector<uint8_t> rgb(4 * 2 * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = uint8_t(i);
    std::vector<ColorRGBA32> out(4);
    {
        LogCapture log;
        EXPECT_FALSE(GetImagePixels32(rgb.data(), 4, 2, kTexFormatRGB24, -2, 0, 8, 1, out.data()));
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0], "Texture rectangle is out of bounds (-2 + 8 > 4)");
        EXPECT_FALSE(GetImagePixels32(rgb.data(), 4, 2, kTexFormatRGB24, 0, 0, 0, 1, out.data()));
        EXPECT_TRUE(log.Contains("Width and height must be positive"));
        EXPECT_FALSE(GetImagePixels32(rgb.data(), 4, 2, kTexFormatRGB24, 0, -1, 1, 1, out.data()));
        EXPECT_TRUE(log.Contains("Texture rectangle is out of bounds (-1 < 0)"));
    }
    ASSERT_TRUE(GetImagePixels32(rgb.data(), 4, 2, kTexFormatRGB24, 1, 0, 2, 2, out.data()));
    EXPECT_EQ(out[0].r, 3);
    EXPECT_EQ(out[0].a, 255);
    EXPECT_EQ(out[2].r, 15); // second row, second column
}

TEST(ImageOperations, CompressedRegionsWithoutDecoderGiveZeros)
{
    std::vector<uint8_t> dxt(8 * 4, 0x5A);
    std::vector<ColorRGBA32> out(16, ColorRGBA32{1, 2, 3, 4});
    LogCapture log;
    EXPECT_FALSE(GetImagePixels32(dxt.data(), 8, 8, kTexFormatDXT1, 2, 2, 4, 4, out.data()));
    EXPECT_TRUE(log.Contains(kUnsupportedGet));
    for (const ColorRGBA32& c : out)
        EXPECT_TRUE(c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0);
    const ColorRGBAf p = GetImagePixel(dxt.data(), 8, 8, kTexFormatDXT1, true, 5, 5);
    EXPECT_EQ(p.r + p.g + p.b + p.a, 0.0f);
}

TEST(ImageOperations, CompressedRegionsDecodeTheCoveringBlocks)
{
    // 8x8 ETC2: four individual-mode blocks; block (1, 1) is all +2 over red/green halves.
    std::vector<uint8_t> etc(4 * 8, 0);
    const uint8_t block[8] = {0xF0, 0x0F, 0x00, 0x00, 0, 0, 0, 0};
    std::memcpy(etc.data() + 3 * 8, block, 8);
    std::vector<ColorRGBA32> out(4);
    ASSERT_TRUE(GetImagePixels32(etc.data(), 8, 8, kTexFormatETC2_RGB, 5, 5, 2, 2, out.data()));
    EXPECT_EQ(out[0].r, 255); // texel (1, 1) of the block: red half
    EXPECT_EQ(out[1].g, 255); // texel (2, 1): green half
    const ColorRGBAf p = GetImagePixel(etc.data(), 8, 8, kTexFormatETC2_RGB, true, 7, 4);
    EXPECT_FLOAT_EQ(p.g, 1.0f);
}

TEST(ImageOperations, CompressedRegionsMatchTheWholeImageEverywhere)
{
    // 8x12 images of distinct blocks: every pixel read through a region, from the first
    // block row and column to the last, equals the whole-image decode.
    const int width = 8, height = 12;
    for (TextureFormat format : {kTexFormatETC2_RGB, kTexFormatETC2_RGBA8})
    {
        const size_t bytes = GetPVRTCOrETC2DataSize(format, width, height);
        std::vector<uint8_t> data(bytes);
        for (size_t i = 0; i < bytes; ++i)
            data[i] = uint8_t(i * 37 + 11);
        std::vector<uint8_t> whole(size_t(width) * height * 4);
        ASSERT_TRUE(DecompressPVRTCOrETC2(format, width, height, data.data(), bytes, width, height, whole.data(),
                                          whole.size()));
        std::vector<ColorRGBA32> all(size_t(width) * height);
        ASSERT_TRUE(GetImagePixels32(data.data(), width, height, format, 0, 0, width, height, all.data()));
        EXPECT_EQ(std::memcmp(all.data(), whole.data(), whole.size()), 0) << format;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                ColorRGBA32 one;
                ASSERT_TRUE(GetImagePixels32(data.data(), width, height, format, x, y, 1, 1, &one));
                EXPECT_EQ(std::memcmp(&one, &whole[(size_t(y) * width + x) * 4], 4), 0)
                    << format << " at " << x << ", " << y;
            }
    }
}

TEST(ImageOperations, CompressedRegionsReadNoBlockPastTheStoredLevel)
{
    // A 5x5 ETC2 level is stored in 13 bytes: only block (0, 0) is whole. The bytes after it
    // would decode to opaque pixels if they were read.
    const size_t stored = CalculateImageSize(5, 5, kTexFormatETC2_RGB);
    ASSERT_EQ(stored, 13u);
    std::vector<uint8_t> data(64, 0xFF);
    std::vector<ColorRGBA32> out(25);
    ASSERT_TRUE(GetImagePixels32(data.data(), 5, 5, kTexFormatETC2_RGB, 0, 0, 5, 5, out.data()));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(out[size_t(y) * 5 + x].a, x < 4 && y < 4 ? 255 : 0) << x << ", " << y;
    EXPECT_EQ(GetImagePixel(data.data(), 5, 5, kTexFormatETC2_RGB, true, 4, 4).a, 0.0f);
}

TEST(ImageOperations, BlockCopiesStayInsideBothLevels)
{
    struct Case
    {
        TextureFormat format;
        int sourceWidth, sourceHeight, destinationWidth, destinationHeight;
        size_t copied; // leading destination bytes taken from the source; the rest of the level is 0
    };
    const Case cases[] = {
        {kTexFormatDXT1, 4, 4, 8, 8, 8},
        {kTexFormatDXT5, 5, 4, 8, 4, 32},
        // One 10x10 block holds the whole 8x9 level; the 16x16 level has 2x2 blocks.
        {kTexFormatASTC_RGB_10x10, 8, 9, 16, 16, 16},
        // A 5x5 level is stored in 13 bytes, short of its 2x2 blocks.
        {kTexFormatETC2_RGB, 5, 5, 8, 8, 13},
        {kTexFormatPVRTC_RGB4, 8, 8, 8, 8, 32},
        {kTexFormatPVRTC_RGB4, 8, 8, 16, 16, 32},
    };
    const size_t kGuard = 64;
    for (const Case& c : cases)
    {
        const size_t sourceBytes = CalculateImageSize(c.sourceWidth, c.sourceHeight, c.format);
        const size_t destinationBytes = CalculateImageSize(c.destinationWidth, c.destinationHeight, c.format);
        std::vector<uint8_t> source(sourceBytes + kGuard, 0xAB), destination(destinationBytes + kGuard, 0xEE);
        for (size_t i = 0; i < sourceBytes; ++i)
            source[i] = uint8_t(i + 1);
        CopyBlockImage(c.format, source.data(), c.sourceWidth, c.sourceHeight, destination.data(), c.destinationWidth,
                       c.destinationHeight, true);
        for (size_t i = 0; i < destination.size(); ++i)
        {
            const uint8_t expected = i < c.copied ? uint8_t(i + 1) : i < destinationBytes ? 0 : 0xEE;
            ASSERT_EQ(destination[i], expected) << int(c.format) << " byte " << i;
        }
    }
}

TEST(ImageOperations, BlockCopyPaddingAndMips)
{
    std::vector<uint8_t> source(8, 0xAB), destination(4 * 8, 0xEE);
    CopyBlockImage(kTexFormatDXT1, source.data(), 4, 4, destination.data(), 8, 8, true);
    EXPECT_EQ(std::vector<uint8_t>(destination.begin(), destination.begin() + 8), source);
    EXPECT_EQ(std::vector<uint8_t>(destination.begin() + 8, destination.end()), std::vector<uint8_t>(24, 0));

    std::vector<uint8_t> alpha = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0};
    ImageReference image(4, 3, 4, kTexFormatAlpha8, alpha.data());
    PadImage(image, 2, 2);
    EXPECT_EQ(alpha, (std::vector<uint8_t>{1, 2, 2, 2, 3, 4, 4, 4, 3, 4, 4, 4}));

    std::vector<uint8_t> mips(4 + 2 + 1, 0);
    mips[0] = 0;
    mips[1] = 100;
    mips[2] = 200;
    mips[3] = 250;
    CreateMipMap(mips.data(), 4, 1, 1, kTexFormatAlpha8);
    EXPECT_NE(mips[4], 0);
    EXPECT_GT(mips[5], mips[4]);
    EXPECT_GT(mips[6], 0);

    // Depth: two slices of 2x2 average into one 1x1 slice.
    std::vector<uint8_t> volume = {10, 10, 10, 10, 30, 30, 30, 30, 0};
    CreateMipMap(volume.data(), 2, 2, 2, kTexFormatAlpha8);
    EXPECT_EQ(volume[8], 20);
}

TEST(ImageOperations, FloatToHalfArrayTruncates)
{
    const float in[] = {1.0f, -2.0f, 65504.0f, 1e9f, 0.0f, 1.0009765625f + 0.0004f, 6e-8f};
    uint16_t out[7];
    FloatToHalfArray(7, in, out);
    EXPECT_EQ(out[0], 0x3C00);
    EXPECT_EQ(out[1], 0xC000);
    EXPECT_EQ(out[2], 0x7BFF);
    EXPECT_EQ(out[3], 0x7C00);
    EXPECT_EQ(out[4], 0x0000);
    EXPECT_EQ(out[5], 0x3C01); // truncated, not rounded up
    EXPECT_EQ(out[6], 0x0001);

    // A NaN whose payload lies below the half's mantissa stays a NaN, not infinity.
    const uint32_t lowNaNBits = 0x7F800001u;
    float lowNaN;
    std::memcpy(&lowNaN, &lowNaNBits, 4);
    uint16_t nan;
    FloatToHalfArray(1, &lowNaN, &nan);
    EXPECT_EQ(nan & 0x7C00, 0x7C00);
    EXPECT_NE(nan & 0x03FF, 0);
}
} // namespace
