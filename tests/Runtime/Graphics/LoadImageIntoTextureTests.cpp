#include <gtest/gtest.h>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Graphics/LoadImageIntoTexture.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"

namespace
{
class LoadImage : public TextureTest
{
};

TEST_F(LoadImage, BytesThatAreNoPictureGiveTheQuestionMark)
{
    const uint8_t gif[6] = {'G', 'I', 'F', '8', '9', 'a'};
    for (size_t size : {size_t(0), sizeof(gif)})
    {
        Texture2D& texture = NewTexture<Texture2D>();
        EXPECT_TRUE(LoadImageIntoTexture(texture, gif, size, false, false));
        EXPECT_EQ(texture.GetDataWidth(), 8);
        EXPECT_EQ(texture.GetTextureFormat(), kTexFormatRGB24);
        // The dot of the question mark, bottom row up, and white beside it.
        EXPECT_FLOAT_EQ(texture.GetPixel(0, 3, 0).g, 0.0f);
        EXPECT_FLOAT_EQ(texture.GetPixel(0, 0, 0).g, 1.0f);
    }
}

TEST_F(LoadImage, APNGComesBackWithItsRowsInPlaceAndACompressRequestKeepsThePixels)
{
    Texture2D& source = NewTexture<Texture2D>();
    ASSERT_TRUE(source.InitTexture(2, 2, kTexFormatRGBA32, 0));
    source.SetPixel(0, 0, 0, ColorRGBAf(1, 0, 0, 1));
    source.SetPixel(0, 1, 0, ColorRGBAf(0, 1, 0, 1));
    source.SetPixel(0, 0, 1, ColorRGBAf(0, 0, 1, 1));
    source.SetPixel(0, 1, 1, ColorRGBAf(1, 1, 1, 0.5f));
    dynamic_array<uint8_t> png;
    ASSERT_TRUE(source.EncodeTo(png, 0));

    Texture2D& target = NewTexture<Texture2D>();
    ASSERT_TRUE(target.InitTexture(4, 4, kTexFormatRGB24, kTexInitMipMaps));
    ASSERT_TRUE(LoadImageIntoTexture(target, png.data(), png.size(), false, true));
    ASSERT_TRUE(target.HasPixelData());
    EXPECT_EQ(target.GetTextureFormat(), kTexFormatARGB32);
    EXPECT_TRUE(target.HasMipMap());
    EXPECT_FLOAT_EQ(target.GetPixel(0, 0, 0).r, 1.0f);
    EXPECT_FLOAT_EQ(target.GetPixel(0, 1, 0).g, 1.0f);
    EXPECT_FLOAT_EQ(target.GetPixel(0, 0, 1).b, 1.0f);
    EXPECT_NEAR(target.GetPixel(0, 1, 1).a, 0.5f, 0.01f);
    ASSERT_FALSE(device->uploads.empty());
    EXPECT_EQ(device->uploads.back().format, kTexFormatARGB32);
}

TEST_F(LoadImage, MarkingNonReadableDropsTheCopyAfterTheUpload)
{
    Texture2D& texture = NewTexture<Texture2D>();
    EXPECT_TRUE(LoadImageIntoTexture(texture, nullptr, 0, true, false));
    EXPECT_FALSE(texture.HasPixelData());
    EXPECT_EQ(device->uploads.size(), 1u);
}
} // namespace
