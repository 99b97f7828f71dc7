// Sizes of texture formats and what image views do at their edges.
#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "tests/TestSupport/LogCapture.h"

struct SizeCase
{
    int width, height;
    TextureFormat format;
    uint32_t bytes;
};

class ImageSizeTest : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(ImageSizeTest, CountsWholeBlocksAndTheirMinimum)
{
    EXPECT_EQ(CalculateImageSize(GetParam().width, GetParam().height, GetParam().format), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageSizeTest,
                         ::testing::Values(SizeCase{1, 1, kTexFormatPVRTC_RGB2, 32}, SizeCase{1, 1, kTexFormatPVRTC_RGB4, 32},
                                           SizeCase{1, 1, kTexFormatETC_RGB4, 8}, SizeCase{1, 1, kTexFormatDXT5, 16},
                                           SizeCase{3, 3, kTexFormatASTC_RGB_12x12, 16},
                                           SizeCase{5, 3, kTexFormatRGBA32, 60}, SizeCase{5, 3, kTexFormatRGB24, 45},
                                           SizeCase{4, 4, kTexFormatRGBAHalf, 128}, SizeCase{8, 4, kTexFormatDXT1, 16}));

TEST(MipMapCount, CountsDownToOneTexel)
{
    EXPECT_EQ(CalculateMipMapCount(256, 1, 1), 9);
    EXPECT_EQ(CalculateMipMapCount(0, 0, 0), 0);
    EXPECT_EQ(CalculateMipMapCount(1, 1, 1), 1);
    EXPECT_EQ(CalculateMipMapCount(5, 3, 1), 3);
}

TEST(TextureFormatQueries, Tables)
{
    EXPECT_TRUE(IsValidTextureFormat(TextureFormat(22)));
    EXPECT_FALSE(IsValidTextureFormat(TextureFormat(23)));
    EXPECT_EQ(GetBytesFromTextureFormat(TextureFormat(23)), 12);
    EXPECT_EQ(GetMinimumDecompressionSize(kTexFormatASTC_RGBA_4x4), 1);
    EXPECT_EQ(GetMinimumDecompressionSize(kTexFormatPVRTC_RGB2), 16);
    EXPECT_EQ(GetMinimumDecompressionSize(kTexFormatPVRTC_RGBA4), 8);
    EXPECT_EQ(GetMinimumDecompressionSize(kTexFormatETC2_RGBA8), 4);
    EXPECT_EQ(GetTextureFormatBlockAlignment(kTexFormatPVRTC_RGB4), 1);
    EXPECT_EQ(GetTextureFormatBlockAlignment(kTexFormatEAC_R), 4);
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(100, kTexFormatRGB24), 300);
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(100, kTexFormatDXT1), 0);
    EXPECT_EQ(GetPixelPaddingBytes(kTexFormatDXT5), 0);
    EXPECT_EQ(GetPixelPaddingBytes(kTexFormatRGBAHalf), 8);
    EXPECT_EQ(GetImageBufferPadding(), 16);
    EXPECT_TRUE(IsFloat32TextureFormat(kTexFormatARGBFloat));
    EXPECT_FALSE(IsFloat32TextureFormat(kTexFormatRGBAHalf));
    EXPECT_TRUE(IsHalfOrDepthRenderTextureFormat(kRTFormatRGHalf));
    EXPECT_FALSE(IsDepthRenderTextureFormat(kRTFormatRGHalf));
}

TEST(ImageReferenceTest, FormatsWithoutAViewHaveNoData)
{
    uint8_t bytes[64] = {};
    for (TextureFormat format : {kTexFormatR16, kTexFormatDXT1, kTexFormatETC2_RGBA8, kTexFormatASTC_RGB_4x4})
        EXPECT_EQ(ImageReference(4, 4, 16, format, bytes).GetImageData(), nullptr) << int(format);
    EXPECT_EQ(ImageReference(4, 4, 16, kTexFormatRGBA32, bytes).GetImageData(), bytes);
}

TEST(ImageReferenceTest, ClippingPastTheRightEdgeGivesAnEmptyViewAtTheRowEnd)
{
    uint8_t bytes[4 * 2 * 4] = {};
    const ImageReference source(4, 2, 16, kTexFormatRGBA32, bytes);
    const ImageReference clipped = ImageReference::ClipImage(source, 6, 0, 2, 2);
    EXPECT_EQ(clipped.GetWidth(), 0);
    EXPECT_EQ(clipped.GetImageData(), bytes + 16);
    const ImageReference inner = ImageReference::ClipImage(source, 1, 1, 10, 10);
    EXPECT_EQ(inner.GetWidth(), 3);
    EXPECT_EQ(inner.GetHeight(), 1);
    EXPECT_EQ(inner.GetImageData(), bytes + 16 + 4);
}

TEST(ImageReferenceTest, BlitConvertsBetweenFormats)
{
    const uint8_t rgba[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    uint8_t argb[8] = {};
    ImageReference destination(2, 1, 8, kTexFormatARGB32, argb);
    destination.BlitImage(ImageReference(2, 1, 8, kTexFormatRGBA32, const_cast<uint8_t*>(rgba)));
    const uint8_t expected[8] = {40, 10, 20, 30, 80, 50, 60, 70};
    EXPECT_EQ(std::memcmp(argb, expected, 8), 0);
}

TEST(ImageReferenceTest, ClearFillsTheChosenChannelsThroughTheBlitter)
{
    struct Case
    {
        TextureFormat format;
        int mode;
        uint8_t before[4];
        uint8_t after[4];
    };
    // Colour (10, 20, 30, 128); bytes of one pixel before and after.
    const Case cases[] = {
        {kTexFormatRGBA32, 3, {1, 2, 3, 4}, {10, 20, 30, 128}},
        {kTexFormatRGBA32, 1, {1, 2, 3, 4}, {10, 20, 30, 4}},
        {kTexFormatRGBA32, 2, {1, 2, 3, 4}, {1, 2, 3, 128}},
        {kTexFormatARGB32, 3, {1, 2, 3, 4}, {128, 10, 20, 30}},
        {kTexFormatBGRA32, 3, {1, 2, 3, 4}, {30, 20, 10, 128}},
        {kTexFormatAlpha8, 1, {7, 0, 0, 0}, {7, 0, 0, 0}},
        {kTexFormatAlpha8, 2, {7, 0, 0, 0}, {128, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const int bpp = GetBytesFromTextureFormat(c.format);
        uint8_t bytes[2 * 2 * 4];
        for (int p = 0; p < 4; ++p)
            std::memcpy(bytes + p * bpp, c.before, size_t(bpp));
        ImageReference(2, 2, 2 * bpp, c.format, bytes).ClearImage(ColorRGBA32(10, 20, 30, 128), c.mode);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(std::memcmp(bytes + p * bpp, c.after, size_t(bpp)), 0) << int(c.format) << " mode " << c.mode;
    }
    LogCapture log;
    float floats[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    ImageReference(1, 1, 16, kTexFormatRGBAFloat, floats).ClearImage(ColorRGBA32(255, 255, 255, 255));
    EXPECT_TRUE(log.Contains("Clearing float images not supported in player"));
    EXPECT_EQ(floats[0], 0.5f);
}

TEST(ImageReferenceTest, FlipAndPlaceWorkOnRowsAndClipAtTheEdges)
{
    uint8_t rows[3 * 2] = {1, 2, 3, 4, 5, 6};
    ImageReference(2, 3, 2, kTexFormatAlpha8, rows).FlipImageY();
    const uint8_t flipped[6] = {5, 6, 3, 4, 1, 2};
    EXPECT_EQ(std::memcmp(rows, flipped, 6), 0);

    uint8_t destination[3 * 3] = {};
    const uint8_t source[2 * 2] = {1, 2, 3, 4};
    ImageReference target(3, 3, 3, kTexFormatAlpha8, destination);
    target.BlitImageAt(ImageReference(2, 2, 2, kTexFormatAlpha8, const_cast<uint8_t*>(source)), -1, 2);
    // Column 1 and row 0 of the source land at (0, 2); the rest falls outside.
    const uint8_t expected[9] = {0, 0, 0, 0, 0, 0, 2, 0, 0};
    EXPECT_EQ(std::memcmp(destination, expected, 9), 0);
}

TEST(ImageTest, ASmallerShapeReusesTheBufferUnlessExactSizeIsAsked)
{
    Image image(8, 8, kTexFormatRGBA32);
    uint8_t* const first = image.GetImageData();
    image.SetImage(4, 4, kTexFormatRGBA32, false);
    EXPECT_EQ(image.GetImageData(), first);
    EXPECT_EQ(image.GetRowBytes(), 16);
    image.SetImage(2, 2, kTexFormatRGBA32, true);
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_NE(image.GetImageData(), nullptr);
}

TEST(TextureDecodeValues, EncodedColourOfUsageTwo)
{
    const Vector4f linear = GetTextureDecodeValues(2, true, 1.0f);
    EXPECT_NEAR(linear.x, 34.493244f, 1e-4f);
    EXPECT_NEAR(linear.y, 2.2f, 1e-6f);
    const Vector4f gamma = GetTextureDecodeValues(2, false, 1.0f);
    EXPECT_FLOAT_EQ(gamma.x, 5.0f);
    EXPECT_FLOAT_EQ(gamma.y, 1.0f);
}
