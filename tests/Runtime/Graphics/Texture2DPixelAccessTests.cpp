#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/Image/CompressedTextureDecoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class PixelAccess : public TextureTest
{
};

struct WrapCase
{
    int wrap;
    int expectedX;
};

class SetPixelWrap : public TextureTest, public ::testing::WithParamInterface<WrapCase>
{
};

TEST_P(SetPixelWrap, CoordinatesOutsideTheImageFollowTheWrapMode)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(4, 1, kTexFormatRGBA32, 0));
    texture.SetWrapMode(GetParam().wrap);
    for (int x = 0; x < 4; ++x)
        texture.SetPixel(0, x, 0, ColorRGBAf(0, 0, 0, 1));
    texture.SetPixel(0, -1, 0, ColorRGBAf(1, 0, 0, 1));
    for (int x = 0; x < 4; ++x)
        EXPECT_FLOAT_EQ(texture.GetPixel(0, x, 0).r, x == GetParam().expectedX ? 1.0f : 0.0f) << x;
}

INSTANTIATE_TEST_SUITE_P(Modes, SetPixelWrap,
                         ::testing::Values(WrapCase{kTexWrapRepeat, 3}, WrapCase{kTexWrapClamp, 0}));

TEST_F(PixelAccess, AnUndefinedImageIsReportedAndReadsWhite)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(2, 2, kTexFormatRGBA32, 0));
    texture.SetPixel(0, 0, 0, ColorRGBAf(0, 0, 0, 0));
    LogCapture log;
    const ColorRGBAf color = texture.GetPixel(1, 0, 0);
    EXPECT_TRUE(log.Contains("GetPixel called on an undefined image (valid values are 0 - 0"));
    EXPECT_EQ(color.r, 1.0f);
    EXPECT_EQ(color.g, 1.0f);
    EXPECT_EQ(color.b, 1.0f);
    EXPECT_EQ(color.a, 1.0f);
    texture.SetPixel(2, 0, 0, ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(log.Contains("SetPixel called on an undefined image (valid values are 0 - 0"));
}

TEST_F(PixelAccess, GetPixels32OfCompressedLevelsRespectsTheDecodeMinimum)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(32, 32, kTexFormatPVRTC_RGB4, kTexInitMipMaps));
    uint8_t* data = const_cast<uint8_t*>(texture.GetPixelData()->GetData());
    for (uint32_t i = 0; i < texture.GetPixelData()->GetImageSize(); ++i)
        data[i] = uint8_t(i * 13 + 5);
    for (int mip : {2, 3})
    {
        std::vector<ColorRGBA32> out(64);
        ASSERT_TRUE(texture.GetPixels32(mip, out.data(), int(out.size()))) << mip;
        // The answer is the decoder's 8 x 8 image of that level.
        std::vector<uint8_t> expected(64 * 4);
        const size_t offset = CalculateImageMipMapSize(32, 32, kTexFormatPVRTC_RGB4, mip);
        ASSERT_TRUE(DecompressPVRTCOrETC2(kTexFormatPVRTC_RGB4, 8, 8, data + offset, 32, 8, 8, expected.data(),
                                          expected.size()));
        EXPECT_EQ(0, std::memcmp(out.data(), expected.data(), expected.size())) << mip;
    }
}

TEST_F(PixelAccess, GetPixels32RefusesATooSmallBuffer)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(16, 16, kTexFormatRGBA32, 0));
    std::vector<ColorRGBA32> out(100);
    LogCapture log;
    EXPECT_FALSE(texture.GetPixels32(0, out.data(), 100));
    EXPECT_TRUE(log.Contains("GetPixels32 failed: insufficent pixel buffer size (100), must be at least 16 x 16"));
}

TEST_F(PixelAccess, SetPixels32AndGetPixelsRoundTripALevel)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(4, 2, kTexFormatARGB32, 0));
    std::vector<ColorRGBA32> pixels;
    for (int i = 0; i < 8; ++i)
        pixels.push_back(ColorRGBA32(uint8_t(i * 30), uint8_t(255 - i), 0, 255));
    texture.SetPixels32(0, pixels.data(), 8);
    std::vector<ColorRGBA32> back(8);
    ASSERT_TRUE(texture.GetPixels32(0, back.data(), 8));
    EXPECT_EQ(back, pixels);
    std::vector<ColorRGBAf> rect(2);
    ASSERT_TRUE(texture.GetPixels(1, 1, 2, 1, 0, 0, rect.data()));
    EXPECT_FLOAT_EQ(rect[1].r, 180.0f / 255.0f);
    LogCapture log;
    EXPECT_FALSE(texture.GetPixels(3, 0, 2, 1, 0, 0, rect.data()));
    EXPECT_TRUE(log.Contains("Texture rectangle is out of bounds (3 + 2 > 4)"));
    EXPECT_FALSE(texture.GetPixels(0, 0, 1, 1, 1, 0, rect.data()));
    EXPECT_TRUE(log.Contains("Invalid mip level"));
    // A count that is not the level's size changes nothing.
    texture.SetPixels32(0, pixels.data(), 7);
    ASSERT_TRUE(texture.GetPixels32(0, back.data(), 8));
    EXPECT_EQ(back, pixels);
}

TEST_F(PixelAccess, ApplyWithoutReadabilityOnACompressedTextureDropsTheCopy)
{
    Texture2D& texture = NewTexture<Texture2D>();
    texture.SetName("crate");
    ASSERT_TRUE(texture.InitTexture(8, 8, kTexFormatDXT5, kTexInitMipMaps));
    LogCapture log;
    texture.Apply(true, true);
    EXPECT_FALSE(log.Contains("Rebuilding mipmaps of compressed textures is not supported"));
    EXPECT_EQ(device->uploads.size(), 1u);
    EXPECT_FALSE(texture.HasPixelData());
    texture.GetPixel(0, 0, 0);
    EXPECT_TRUE(log.Contains("Texture 'crate' is not readable, the texture memory can not be accessed from scripts. "
                             "You can make the texture readable in the Texture Import Settings."));
    // The device texture is now the only copy: unloading leaves it alone.
    texture.UnloadFromGfxDevice(false);
    EXPECT_TRUE(device->deleted.empty());
}

TEST_F(PixelAccess, ApplyRebuildsTheMipChainOfUncompressedTextures)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(2, 2, kTexFormatRGBA32, kTexInitMipMaps));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture.SetPixel(0, x, y, ColorRGBAf(x == y ? 1.0f : 0.0f, 0, 0, 1));
    texture.Apply(true, false);
    ASSERT_EQ(device->uploads.size(), 1u);
    const std::vector<uint8_t>& bytes = device->uploads[0].bytes;
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_NEAR(bytes[16], 128, 1); // the 1 x 1 level averages the four
}

TEST_F(PixelAccess, EncodingToPNGWritesAFileAndCompressedFormatsAreRefused)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(2, 2, kTexFormatRGBA32, 0));
    dynamic_array<uint8_t> png;
    ASSERT_TRUE(texture.EncodeTo(png, 0));
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    dynamic_array<uint8_t> jpg;
    ASSERT_TRUE(texture.EncodeToJPG(jpg, 90));
    EXPECT_EQ(jpg[0], 0xFF);

    Texture2D& compressed = NewTexture<Texture2D>();
    ASSERT_TRUE(compressed.InitTexture(4, 4, kTexFormatETC2_RGB, 0));
    LogCapture log;
    dynamic_array<uint8_t> refused;
    EXPECT_FALSE(compressed.EncodeTo(refused, 0));
    EXPECT_TRUE(log.Contains(
        "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats"));
    EXPECT_TRUE(refused.empty());
}

TEST_F(PixelAccess, ReadPixelsCutsTheRectangleToTheTexture)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(64, 64, kTexFormatARGB32, 0));
    device->BeginFrame();
    texture.ReadPixels(0, 0, 0, 32, 32, 48, 48, false, false);
    device->EndFrame();
    ASSERT_EQ(device->readbacks.size(), 1u);
    EXPECT_EQ(device->readbacks[0].width, 16);
    EXPECT_EQ(device->readbacks[0].height, 16);
    EXPECT_NEAR(texture.GetPixel(0, 63, 63).r, 10 / 255.0f, 1e-4);
    EXPECT_NEAR(texture.GetPixel(0, 47, 47).r, 0xCD / 255.0f, 1e-4);
    EXPECT_TRUE(device->uploads.empty());

    LogCapture log;
    texture.ReadPixels(0, 0, 0, 4, 4, 64, 0, false, false);
    EXPECT_TRUE(log.Contains("Trying to read pixels out of bounds"));
    Texture2D& alpha = NewTexture<Texture2D>();
    ASSERT_TRUE(alpha.InitTexture(4, 4, kTexFormatRGBA32, 0));
    alpha.ReadPixels(0, 0, 0, 4, 4, 0, 0, false, false);
    EXPECT_TRUE(log.Contains(
        "Unsupported texture format for ReadPixels - needs to be ARGB32, RGB24, RGBAFloat or RGBAHalf"));
    EXPECT_EQ(device->readbacks.size(), 1u);
}

TEST_F(PixelAccess, ReadPixelsRefusalsAreReportedAndTheFrameWarningStillReads)
{
    const struct
    {
        int image, width;
        bool insideFrame;
        const char* message;
        size_t readbacks;
    } cases[] = {
        {0, -1, true, "Negative read pixels rectangle width|height", 0},
        {1, 4, true, "ReadPixels called on undefined image 1 (valid values are 0 - 0", 0},
        {0, 4, false, "ReadPixels was called to read pixels from system frame buffer, while not inside drawing frame.",
         1},
    };
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(8, 8, kTexFormatARGB32, 0));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        device->readbacks.clear();
        LogCapture log;
        if (c.insideFrame)
            device->BeginFrame();
        texture.ReadPixels(c.image, 0, 0, c.width, 4, 0, 0, false, false);
        if (c.insideFrame)
            device->EndFrame();
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_EQ(device->readbacks.size(), c.readbacks);
    }
}

namespace
{
// Writes each row of the read rectangle in a red of its own, 10 for its first row, 20 for the next.
class RowsDevice : public RecordingTextureDevice
{
public:
    bool ReadbackImage(ImageReference& image, const RectInt& rect, int destX, int destY) override
    {
        readbacks.push_back(rect);
        for (int row = 0; row < rect.height; ++row)
            ImageReference::ClipImage(image, destX, destY + row, rect.width, 1)
                .ClearImage(ColorRGBA32(uint8_t(10 * (row + 1)), 0, 0, 255));
        return true;
    }
};
} // namespace

TEST_F(PixelAccess, ReadPixelsFlipsTheWrittenRowsAndRebuildsTheMipChainWhenAsked)
{
    RowsDevice rows;
    GfxDevice* previous = ActiveGraphicsDeviceUnchecked();
    SetActiveGraphicsDevice(&rows);
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatARGB32, kTexInitMipMaps));
    std::vector<ColorRGBAf> level(4);
    rows.BeginFrame();
    texture.ReadPixels(0, 0, 0, 4, 4, 0, 0, false, false);
    const float unflipped = texture.GetPixel(0, 0, 0).r;
    ASSERT_TRUE(texture.GetPixels(0, 0, 2, 2, 1, 0, level.data()));
    const float levelBefore = level[0].r;
    texture.ReadPixels(0, 0, 0, 4, 4, 0, 0, true, true);
    rows.EndFrame();
    SetActiveGraphicsDevice(previous);
    EXPECT_NEAR(unflipped, 10 / 255.0f, 1e-4);
    EXPECT_NEAR(levelBefore, 0xCD / 255.0f, 1e-4);
    // Flipped: the rectangle's last row is now its first.
    EXPECT_NEAR(texture.GetPixel(0, 0, 0).r, 40 / 255.0f, 1e-4);
    EXPECT_NEAR(texture.GetPixel(0, 0, 3).r, 10 / 255.0f, 1e-4);
    // Level 1 was rebuilt from the new rows: (40 + 30) / 2 and (20 + 10) / 2.
    ASSERT_TRUE(texture.GetPixels(0, 0, 2, 2, 1, 0, level.data()));
    EXPECT_NEAR(level[0].r, 35 / 255.0f, 1.5 / 255.0f);
    EXPECT_NEAR(level[2].r, 15 / 255.0f, 1.5 / 255.0f);
}

TEST_F(PixelAccess, ReadingTheBackBufferStartsAtTheWindowRectanglesOrigin)
{
    const bool made = GetCameraManagerPtr() == nullptr;
    CreateCameraManager();
    const Rectf saved = GetCameraManager().GetWindowRect();
    GetCameraManager().SetWindowRect(Rectf(5.0f, 7.0f, 64.0f, 64.0f));
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(16, 16, kTexFormatARGB32, 0));
    device->BeginFrame();
    texture.ReadPixels(0, 1, 2, 8, 8, 0, 0, false, false);
    device->EndFrame();
    ASSERT_EQ(device->readbacks.size(), 1u);
    EXPECT_EQ(device->readbacks[0].x, 6);
    EXPECT_EQ(device->readbacks[0].y, 9);
    EXPECT_EQ(device->readbacks[0].width, 8);
    if (made)
        DestroyCameraManager();
    else
        GetCameraManager().SetWindowRect(saved);
}

TEST_F(PixelAccess, ATextureWithoutDataSaysSo)
{
    Texture2D& texture = NewTexture<Texture2D>();
    texture.SetName("empty");
    LogCapture log;
    EXPECT_EQ(texture.GetPixel(0, 0, 0).g, 1.0f);
    EXPECT_TRUE(log.Contains("Texture 'empty' has no data"));
    std::vector<ColorRGBAf> rect(1);
    EXPECT_TRUE(texture.GetPixels(0, 0, 0, 0, 0, 0, rect.data()));
    EXPECT_FALSE(texture.GetPixels(0, 0, 1, 1, 0, 0, rect.data()));
}
} // namespace
