#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Graphics/TextureObjectMap.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class Texture3DTest : public TextureTest
{
};

TEST_F(Texture3DTest, A16CubedTextureWithMipsHasFiveLevels)
{
    Texture3D& texture = NewTexture<Texture3D>();
    ASSERT_TRUE(texture.InitTexture(16, 16, 16, kTexFormatARGB32, true));
    EXPECT_EQ(texture.GetMipMapCount(), 5);
    EXPECT_EQ(texture.GetDataSize(), 18724u);
    EXPECT_EQ(texture.GetImageData()[18723], 0xCD);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeX(), 1.0f / 16.0f);
}

struct Bad3DCase
{
    int width, height, depth;
    TextureFormat format;
    const char* message;
};

class Texture3DInitRefusal : public TextureTest, public ::testing::WithParamInterface<Bad3DCase>
{
};

TEST_P(Texture3DInitRefusal, LogsAndKeepsTheTextureAsItWas)
{
    Texture3D& texture = NewTexture<Texture3D>();
    ASSERT_TRUE(texture.InitTexture(2, 2, 2, kTexFormatAlpha8, false));
    const Bad3DCase& c = GetParam();
    LogCapture log;
    EXPECT_FALSE(texture.InitTexture(c.width, c.height, c.depth, c.format, false));
    EXPECT_TRUE(log.Contains(c.message));
    EXPECT_EQ(texture.GetDataWidth(), 2);
    EXPECT_EQ(texture.GetDataSize(), 8u);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, Texture3DInitRefusal,
    ::testing::Values(Bad3DCase{12, 4, 4, kTexFormatARGB32, "Texture3D has non-power of two size"},
                      Bad3DCase{2048, 4, 4, kTexFormatARGB32, "Texture3D has out of range width / height / depth"},
                      Bad3DCase{4, 4, 4, kTexFormatRGBA4444, "Invalid texture format for Texture3D"},
                      Bad3DCase{4, 4, 4, kTexFormatDXT1, "Invalid texture format for Texture3D"}));

TEST_F(Texture3DTest, AfterLoadUploadsOnlyWhatItHas)
{
    Texture3D& texture = NewTexture<Texture3D>();
    texture.AfterLoad(AfterLoadMode::CreatedFromCode);
    EXPECT_TRUE(device->uploads.empty());
    ASSERT_TRUE(texture.InitTexture(4, 4, 2, kTexFormatAlpha8, false));
    texture.AfterLoad(AfterLoadMode::CreatedFromCode);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].dimension, kTexDim3D);
    EXPECT_EQ(device->uploads[0].depth, 2);
    EXPECT_EQ(device->uploads[0].flags, 2u);
    EXPECT_EQ(device->uploads[0].bytes.size(), 32u);
    // The upload enters the ID in the map, applies the settings and names the device texture.
    EXPECT_EQ(TextureObjectMapFind(texture.GetTextureID()), &texture);
    ASSERT_FALSE(device->params.empty());
    EXPECT_EQ(device->params.back().texture, texture.GetTextureID());
    ASSERT_EQ(device->names.size(), 1u);
    EXPECT_EQ(device->names[0].first, texture.GetTextureID());
    texture.Apply(false);
    EXPECT_EQ(device->uploads[1].flags, 0u);
}

TEST_F(Texture3DTest, ADeviceWithoutVolumeTexturesUploadsNothing)
{
    SetCaps(2, 16384, false);
    Texture3D& texture = NewTexture<Texture3D>();
    ASSERT_TRUE(texture.InitTexture(4, 4, 4, kTexFormatAlpha8, false));
    EXPECT_FALSE(texture.Upload(true));
    EXPECT_TRUE(device->uploads.empty());
}

TEST_F(Texture3DTest, StoredFormRoundTripsAndRefusesMismatchedBytes)
{
    Texture3D& source = NewTexture<Texture3D>();
    ASSERT_TRUE(source.InitTexture(4, 2, 2, kTexFormatRGBA32, true));
    for (uint32_t i = 0; i < source.GetDataSize(); ++i)
        source.GetImageData()[i] = uint8_t(i);
    const StoredBytes bytes = WriteStored(source);
    Texture3D& target = NewTexture<Texture3D>();
    ASSERT_TRUE(ReadStored(target, bytes));
    EXPECT_EQ(target.GetDepth(), 2);
    ASSERT_EQ(target.GetDataSize(), source.GetDataSize());
    EXPECT_EQ(0, std::memcmp(target.GetImageData(), source.GetImageData(), source.GetDataSize()));

    TypeTree tree;
    const StoredBytes bigEndian = WriteStoredOtherByteOrder(source, tree);
    Texture3D& swapped = NewTexture<Texture3D>();
    ASSERT_TRUE(ReadStoredSwapped(swapped, bigEndian));
    ASSERT_EQ(swapped.GetDataSize(), source.GetDataSize());
    EXPECT_EQ(0, std::memcmp(swapped.GetImageData(), source.GetImageData(), source.GetDataSize()));

    // The depth says 4 while the bytes are those of depth 2.
    StoredBytes wrong = bytes;
    const int32_t depth = 4;
    std::memcpy(&wrong[12], &depth, 4);
    Texture3D& refused = NewTexture<Texture3D>();
    LogCapture log;
    ReadStored(refused, wrong);
    EXPECT_EQ(refused.GetImageData(), nullptr);
    EXPECT_EQ(refused.GetDataSize(), 0u);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find("do not match 4 x 2 x 4"), std::string::npos);
    refused.AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_TRUE(device->uploads.empty());
}

TEST_F(Texture3DTest, ExtractImageCopiesTheFirstSlice)
{
    Texture3D& texture = NewTexture<Texture3D>();
    ASSERT_TRUE(texture.InitTexture(2, 2, 2, kTexFormatAlpha8, false));
    for (int i = 0; i < 8; ++i)
        texture.GetImageData()[i] = uint8_t(10 * i);
    Image image(2, 2, kTexFormatAlpha8);
    ASSERT_TRUE(texture.ExtractImage(image));
    EXPECT_EQ(image.GetRowPtr(1)[1], 30);
}
} // namespace
