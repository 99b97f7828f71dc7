#include <gtest/gtest.h>
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/TextureObjectMap.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class CubemapTest : public TextureTest
{
};

TEST_F(CubemapTest, FacesMustBeSquarePowersOfTwo)
{
    Cubemap& cubemap = NewTexture<Cubemap>();
    {
        LogCapture log;
        EXPECT_FALSE(cubemap.InitTexture(64, 32, kTexFormatARGB32, 0));
        EXPECT_TRUE(log.Contains("Cubemap faces must be square"));
    }
    {
        LogCapture log;
        EXPECT_FALSE(cubemap.InitTexture(48, 48, kTexFormatARGB32, 0));
        EXPECT_TRUE(log.Contains("Texture has non-power of two size"));
    }
    ASSERT_TRUE(cubemap.InitTexture(16, 16, kTexFormatARGB32, kTexInitMipMaps, 1));
    EXPECT_EQ(cubemap.GetImageCount(), 6);
    EXPECT_EQ(cubemap.GetDimension(), 4);
    EXPECT_EQ(cubemap.GetSourceTextures().size(), 6u);
}

TEST_F(CubemapTest, ACompressedCubemapRefusesAMipRebuild)
{
    Cubemap& cubemap = NewTexture<Cubemap>();
    ASSERT_TRUE(cubemap.InitTexture(16, 16, kTexFormatPVRTC_RGB4, kTexInitMipMaps));
    LogCapture log;
    cubemap.RebuildMipMap();
    EXPECT_TRUE(log.Contains("Rebuilding mipmaps of compressed textures is not supported"));
}

TEST_F(CubemapTest, UploadSendsSixFacesAndOnlyReadableOnesKeepTheirPixels)
{
    for (bool readable : {true, false})
    {
        device->uploads.clear();
        Cubemap& cubemap = NewTexture<Cubemap>();
        ASSERT_TRUE(cubemap.InitTexture(8, 8, kTexFormatARGB32, 0));
        cubemap.SetIsReadable(readable);
        cubemap.SetName("sky");
        cubemap.UploadTexture(false);
        ASSERT_EQ(device->uploads.size(), 1u);
        const RecordedUpload& upload = device->uploads[0];
        EXPECT_EQ(upload.dimension, kTexDimCUBE);
        EXPECT_EQ(upload.faceDataSize, 8 * 8 * 4);
        EXPECT_EQ(upload.bytes.size(), 6u * 8 * 8 * 4);
        EXPECT_EQ(upload.flags, 3u);
        EXPECT_EQ(cubemap.GetWrapMode(), kTexWrapClamp);
        EXPECT_EQ(cubemap.UploadKeptPixels(), readable);
        EXPECT_EQ(cubemap.HasPixelData(), readable);
        // The device knows the texture as a clamped cube under its name, and the map finds it.
        EXPECT_EQ(TextureObjectMapFind(cubemap.GetTextureID()), &cubemap);
        ASSERT_FALSE(device->params.empty());
        EXPECT_EQ(device->params.back().texture, cubemap.GetTextureID());
        EXPECT_EQ(device->params.back().dimension, kTexDimCUBE);
        EXPECT_EQ(device->params.back().wrap, kTexWrapClamp);
        ASSERT_FALSE(device->names.empty());
        EXPECT_EQ(device->names.back(), std::make_pair(cubemap.GetTextureID(), std::string("sky")));
    }
}

TEST_F(CubemapTest, LaterUploadsOfAReadableCubemapAreNotFull)
{
    Cubemap& cubemap = NewTexture<Cubemap>();
    ASSERT_TRUE(cubemap.InitTexture(4, 4, kTexFormatARGB32, 0));
    cubemap.UploadTexture(false);
    cubemap.UploadTexture(false);
    cubemap.UploadTexture(true);
    ASSERT_EQ(device->uploads.size(), 3u);
    EXPECT_EQ(device->uploads[0].flags, 3u);
    EXPECT_EQ(device->uploads[1].flags, 1u);
    EXPECT_EQ(device->uploads[2].flags, 3u);
}

TEST_F(CubemapTest, MipRebuildFillsEveryFacesChain)
{
    Cubemap& cubemap = NewTexture<Cubemap>();
    ASSERT_TRUE(cubemap.InitTexture(2, 2, kTexFormatAlpha8, kTexInitMipMaps));
    for (int face = 0; face < 6; ++face)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                cubemap.SetPixel(face, x, y, ColorRGBAf(0, 0, 0, face / 5.0f));
    cubemap.RebuildMipMap();
    const SharedTextureData* data = cubemap.GetPixelData();
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(data->GetImageData(face)[4], uint8_t(face * 51)) << face;
}
} // namespace
