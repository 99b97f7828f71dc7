#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/JpegDecoder.h"
#include "Runtime/Graphics/Image/PngDecoder.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
std::vector<uint8_t> Encode(const ImageReference& image, bool png, int quality = 90)
{
    dynamic_array<uint8_t> buffer;
    EXPECT_TRUE(png ? EncodeToPNG(image, buffer) : EncodeToJPG(image, buffer, quality));
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

// A 2x2 image: red, green (first row), blue, white half-transparent (second row).
std::vector<uint8_t> TwoByTwoRGBA()
{
    return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
}

std::vector<uint8_t> Decode(ImageDecoder& decoder, const std::vector<uint8_t>& bytes, TextureFormat format, int bpp,
                            bool flip)
{
    decoder.SetSourceMemory(bytes.data(), bytes.size());
    if (decoder.HasError())
        return {};
    std::vector<uint8_t> out(size_t(decoder.GetWidth()) * decoder.GetHeight() * bpp, 0xCD);
    decoder.Decode(out.data(), decoder.GetWidth() * bpp, flip, format);
    return decoder.HasError() ? std::vector<uint8_t>() : out;
}

TEST(ImageCoding, PngHeaderAndColourType)
{
    std::vector<uint8_t> rgba = TwoByTwoRGBA();
    const std::vector<uint8_t> png = Encode(ImageReference(2, 2, 8, kTexFormatRGBA32, rgba.data()), true);
    const uint8_t signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
    EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0);
    EXPECT_EQ(png[24], 8); // depth
    EXPECT_EQ(png[25], 6); // RGBA
    std::vector<uint8_t> rgb(12, 7);
    const std::vector<uint8_t> png24 = Encode(ImageReference(2, 2, 6, kTexFormatRGB24, rgb.data()), true);
    EXPECT_EQ(png24[25], 2);
    // A format without alpha is converted to RGB24 first.
    std::vector<uint16_t> rgb565(4, 0xFFFF);
    EXPECT_EQ(Encode(ImageReference(2, 2, 4, kTexFormatRGB565, rgb565.data()), true)[25], 2);
}

TEST(ImageCoding, PngRoundTripWithFlipGivesBackTheRows)
{
    std::vector<uint8_t> rgba = TwoByTwoRGBA();
    const std::vector<uint8_t> png = Encode(ImageReference(2, 2, 8, kTexFormatRGBA32, rgba.data()), true);
    PngDecoder decoder;
    EXPECT_EQ(Decode(decoder, png, kTexFormatRGBA32, 4, true), rgba);
    PngDecoder unflipped;
    const std::vector<uint8_t> top = Decode(unflipped, png, kTexFormatRGBA32, 4, false);
    ASSERT_EQ(top.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(top.begin(), top.begin() + 8), std::vector<uint8_t>(rgba.begin() + 8, rgba.end()));
    PngDecoder bgra;
    const std::vector<uint8_t> b = Decode(bgra, png, kTexFormatBGRA32, 4, true);
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 4), (std::vector<uint8_t>{0, 0, 255, 255}));
    PngDecoder argb;
    const std::vector<uint8_t> a = Decode(argb, png, kTexFormatARGB32, 4, true);
    EXPECT_EQ(std::vector<uint8_t>(a.begin() + 12, a.end()), (std::vector<uint8_t>{128, 255, 255, 255}));
}

TEST(ImageCoding, PngWithoutAlphaGetsOpaqueAlphaInFront)
{
    std::vector<uint8_t> rgb = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    const std::vector<uint8_t> png = Encode(ImageReference(2, 2, 6, kTexFormatRGB24, rgb.data()), true);
    PngDecoder decoder;
    const std::vector<uint8_t> argb = Decode(decoder, png, kTexFormatARGB32, 4, true);
    EXPECT_EQ(argb, (std::vector<uint8_t>{255, 10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120}));
    PngDecoder rgbaDecoder;
    const std::vector<uint8_t> rgba = Decode(rgbaDecoder, png, kTexFormatRGBA32, 4, true);
    EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4), (std::vector<uint8_t>{10, 20, 30, 255}));
}

TEST(ImageCoding, DecodersRefuseBadInput)
{
    std::vector<uint8_t> rgba = TwoByTwoRGBA();
    const std::vector<uint8_t> png = Encode(ImageReference(2, 2, 8, kTexFormatRGBA32, rgba.data()), true);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {{"empty", {}},
                          {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
                          {"cut png", std::vector<uint8_t>(png.begin(), png.begin() + 40)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PngDecoder p;
        EXPECT_TRUE(Decode(p, c.bytes, kTexFormatRGBA32, 4, false).empty());
        EXPECT_TRUE(p.HasError());
        JpegDecoder j;
        EXPECT_TRUE(Decode(j, c.bytes, kTexFormatRGB24, 3, false).empty());
        EXPECT_TRUE(j.HasError());
        EXPECT_EQ(j.GetWidth(), 0);
    }
    PngDecoder nullSource;
    nullSource.SetSourceMemory(nullptr, 10);
    EXPECT_TRUE(nullSource.HasError());
    PngDecoder wrongFormat;
    EXPECT_TRUE(Decode(wrongFormat, png, kTexFormatRGB565, 2, false).empty());
    // A damaged checksum is ignored unless asked otherwise.
    std::vector<uint8_t> damaged = png;
    const size_t idatLength = size_t(png[33]) << 24 | size_t(png[34]) << 16 | size_t(png[35]) << 8 | png[36];
    ASSERT_EQ(std::memcmp(png.data() + 37, "IDAT", 4), 0);
    damaged[41 + idatLength] ^= 0xFF; // the image data's checksum
    PngDecoder lenient;
    EXPECT_EQ(Decode(lenient, damaged, kTexFormatRGBA32, 4, true), rgba);
}

TEST(ImageCoding, JpegRoundTripAndTruncation)
{
    const int w = 32, h = 32;
    std::vector<uint8_t> rgb(w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint8_t* p = &rgb[(y * w + x) * 3];
            p[0] = uint8_t(y < 16 ? 220 : 20);
            p[1] = 100;
            p[2] = uint8_t(x * 8);
        }
    const std::vector<uint8_t> jpg = Encode(ImageReference(w, h, w * 3, kTexFormatRGB24, rgb.data()), false, 95);
    ASSERT_GT(jpg.size(), 4u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    JpegDecoder decoder;
    const std::vector<uint8_t> back = Decode(decoder, jpg, kTexFormatRGB24, 3, true);
    ASSERT_EQ(back.size(), rgb.size());
    int worst = 0;
    for (size_t i = 0; i < rgb.size(); ++i)
        worst = std::max(worst, std::abs(int(back[i]) - int(rgb[i])));
    EXPECT_LT(worst, 40);
    EXPECT_NEAR(back[(5 * w + 5) * 3], 220, 12); // memory row 5 was the file's lower half: flip kept it
    JpegDecoder rgba;
    const std::vector<uint8_t> withAlpha = Decode(rgba, jpg, kTexFormatRGBA32, 4, true);
    ASSERT_EQ(withAlpha.size(), size_t(w * h * 4));
    EXPECT_EQ(withAlpha[3], 255);

    // Cut in the middle of the scan: what was read decodes, the rest is padded, no error.
    size_t scan = 0;
    for (size_t i = 2; i + 1 < jpg.size() && scan == 0; ++i)
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xDA)
            scan = i;
    ASSERT_NE(scan, 0u);
    const std::vector<uint8_t> cut(jpg.begin(), jpg.begin() + (scan + jpg.size()) / 2);
    JpegDecoder truncated;
    const std::vector<uint8_t> part = Decode(truncated, cut, kTexFormatRGB24, 3, false);
    ASSERT_EQ(part.size(), rgb.size());
    EXPECT_NEAR(part[5 * 3], 20, 12); // the file's first row survived
    EXPECT_EQ(part[(31 * w + 5) * 3], 128); // the library pads missing blocks grey
    EXPECT_EQ(std::count(part.begin(), part.end(), 0xCD), 0);
}

TEST(ImageCoding, WritesPngFile)
{
    std::vector<uint8_t> rgba = TwoByTwoRGBA();
    const std::string path = TestTempFolder("image") + "/shot.png";
    ASSERT_TRUE(WriteImageAsPNGFile(ImageReference(2, 2, 8, kTexFormatRGBA32, rgba.data()), path.c_str()));
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    PngDecoder decoder;
    EXPECT_EQ(Decode(decoder, bytes, kTexFormatRGBA32, 4, true), rgba);
    EXPECT_FALSE(WriteImageAsPNGFile(ImageReference(), path.c_str()));
}

// Writes the fuzz seeds when asked: ORVEX_WRITE_IMAGE_SEEDS names the corpus folder.
TEST(ImageCoding, WritesFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("ORVEX_WRITE_IMAGE_SEEDS");
    if (folder == nullptr)
        GTEST_SKIP() << "seeds are written on request";
    std::vector<uint8_t> rgba = TwoByTwoRGBA();
    std::vector<uint8_t> rgb(8 * 8 * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = uint8_t(i * 7);
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
        {"rgba.png", Encode(ImageReference(2, 2, 8, kTexFormatRGBA32, rgba.data()), true)},
        {"rgb.png", Encode(ImageReference(8, 8, 24, kTexFormatRGB24, rgb.data()), true)},
        {"rgb.jpg", Encode(ImageReference(8, 8, 24, kTexFormatRGB24, rgb.data()), false, 75)},
        {"rgba.jpg", Encode(ImageReference(2, 2, 8, kTexFormatRGBA32, rgba.data()), false, 50)}};
    for (const auto& seed : seeds)
    {
        std::ofstream out(std::string(folder) + "/" + seed.first, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
    }
}
} // namespace
