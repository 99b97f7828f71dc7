#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class Texture2DStored : public TextureTest
{
protected:
    static void AppendInt(StoredBytes& bytes, int32_t value)
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + 4);
    }
    // Offsets of the stored fields after an empty name (a 4-byte count).
    static constexpr size_t kWidthAt = 4, kImageSizeAt = 12, kFormatAt = 16, kMipMapAt = 20, kImageCountAt = 24,
                            kByteCountAt = 56;
    static void Patch(StoredBytes& bytes, size_t at, int32_t value) { std::memcpy(&bytes[at], &value, 4); }
};

TEST_F(Texture2DStored, A2x2ARGB32TextureWritesItsFieldsInStoredOrder)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(2, 2, kTexFormatARGB32, 0));
    uint8_t* pixels = const_cast<uint8_t*>(texture.GetPixelData()->GetData());
    for (int i = 0; i < 16; ++i)
        pixels[i] = uint8_t(0xA0 + i);
    texture.GetSettings().m_FilterMode = 2;
    texture.GetSettings().m_Aniso = 3;
    texture.GetSettings().m_MipBias = 0.5f;
    texture.GetSettings().m_WrapMode = 1;
    texture.SetUsageMode(4);
    texture.SetStoredColorSpace(1);

    StoredBytes expected;
    AppendInt(expected, 0); // the empty name
    for (int32_t value : {2, 2, 16, 5})
        AppendInt(expected, value);
    expected.insert(expected.end(), {0, 1, 1, 0}); // no mips, readable, read allowed, padding
    AppendInt(expected, 1);
    AppendInt(expected, 2);
    AppendInt(expected, 2);
    AppendInt(expected, 3);
    float bias = 0.5f;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&bias);
    expected.insert(expected.end(), b, b + 4);
    AppendInt(expected, 1);
    AppendInt(expected, 4);
    AppendInt(expected, 1);
    AppendInt(expected, 16);
    expected.insert(expected.end(), pixels, pixels + 16);
    EXPECT_EQ(WriteStored(texture), expected);
}

TEST_F(Texture2DStored, ATextureWithoutPixelsWritesZerosAndReadsBackEmpty)
{
    Texture2D& texture = NewTexture<Texture2D>();
    const StoredBytes bytes = WriteStored(texture);
    ASSERT_EQ(bytes.size(), 60u);
    for (size_t at : {kWidthAt, kWidthAt + 4, kImageSizeAt, kFormatAt, kImageCountAt, kByteCountAt})
        EXPECT_EQ(bytes[at], 0) << at;
    Texture2D& copy = NewTexture<Texture2D>();
    LogCapture log;
    EXPECT_TRUE(ReadStored(copy, bytes));
    EXPECT_FALSE(copy.HasPixelData());
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(Texture2DStored, ReadingRebuildsThePixelsAndSizesAndReplacesTheDeviceTextures)
{
    Texture2D& source = NewTexture<Texture2D>();
    ASSERT_TRUE(source.InitTexture(8, 4, kTexFormatRGB24, kTexInitMipMaps));
    source.SetPixel(0, 7, 3, ColorRGBAf(0, 1, 0, 1));
    source.SetIsReadable(true);
    const StoredBytes bytes = WriteStored(source);

    Texture2D& target = NewTexture<Texture2D>();
    ASSERT_TRUE(target.InitTexture(2, 2, kTexFormatARGB32, 0));
    target.UploadTexture(false);
    ASSERT_TRUE(ReadStored(target, bytes));
    EXPECT_EQ(device->deleted, std::vector<TextureID>{target.GetTextureID()});
    EXPECT_FALSE(target.IsUploaded());
    EXPECT_EQ(target.GetDataWidth(), 8);
    EXPECT_EQ(target.GetGLHeight(), 4);
    EXPECT_TRUE(target.HasMipMap());
    EXPECT_EQ(target.GetMipMapCount(), 4);
    EXPECT_FLOAT_EQ(target.GetTexelSizeX(), 0.125f);
    EXPECT_FLOAT_EQ(target.GetPixel(0, 7, 3).g, 1.0f);
    target.AfterLoad(AfterLoadMode::LoadedFromFile);
    ASSERT_EQ(device->uploads.size(), 2u);
    EXPECT_EQ(device->uploads[1].width, 8);
    EXPECT_EQ(device->uploads[1].format, kTexFormatRGB24);
}

TEST_F(Texture2DStored, TheByteSwappedReadSwapsSixteenBitPixelsOnly)
{
    for (TextureFormat format : {kTexFormatRGB565, kTexFormatRGBA32})
    {
        Texture2D& source = NewTexture<Texture2D>();
        ASSERT_TRUE(source.InitTexture(2, 2, format, 0));
        uint8_t* pixels = const_cast<uint8_t*>(source.GetPixelData()->GetData());
        const uint32_t size = source.GetPixelData()->GetImageSize();
        for (uint32_t i = 0; i < size; ++i)
            pixels[i] = uint8_t(i + 1);
        TypeTree tree;
        const StoredBytes bigEndian = WriteStoredOtherByteOrder(source, tree);
        Texture2D& target = NewTexture<Texture2D>();
        ASSERT_TRUE(ReadStoredSwapped(target, bigEndian)) << format;
        ASSERT_TRUE(target.HasPixelData());
        EXPECT_EQ(target.GetDataWidth(), 2);
        const uint8_t* read = target.GetPixelData()->GetData();
        for (uint32_t i = 0; i < size; ++i)
        {
            const uint8_t expected = format == kTexFormatRGB565 ? uint8_t((i ^ 1) + 1) : uint8_t(i + 1);
            EXPECT_EQ(read[i], expected) << format << " byte " << i;
        }
        Texture2D& tolerant = NewTexture<Texture2D>();
        ASSERT_TRUE(ReadStoredTolerant(tolerant, bigEndian, tree, true));
        ASSERT_TRUE(tolerant.HasPixelData());
        EXPECT_EQ(0, std::memcmp(tolerant.GetPixelData()->GetData(), read, size));
    }
}

struct BadStoredCase
{
    const char* what;
    size_t at;
    int32_t value;
    const char* message;
};

class Texture2DRefusal : public Texture2DStored, public ::testing::WithParamInterface<BadStoredCase>
{
};

TEST_P(Texture2DRefusal, AStoredTextureWhoseBytesDoNotFitItsShapeIsRefused)
{
    Texture2D& source = NewTexture<Texture2D>();
    ASSERT_TRUE(source.InitTexture(4, 4, kTexFormatARGB32, 0));
    StoredBytes bytes = WriteStored(source);
    Patch(bytes, GetParam().at, GetParam().value);

    Texture2D& target = NewTexture<Texture2D>();
    target.SetName("stored");
    LogCapture log;
    ReadStored(target, bytes);
    EXPECT_FALSE(target.HasPixelData());
    bool found = false;
    for (const std::string& message : log.messages)
        found = found || message.find(GetParam().message) != std::string::npos;
    EXPECT_TRUE(found) << GetParam().what;
    // Nothing is uploaded short afterwards.
    target.AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_TRUE(device->uploads.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Texture2DRefusal,
    ::testing::Values(BadStoredCase{"unknown format", 16, 23, "has an unknown texture format (23)"},
                      BadStoredCase{"format of another size", 16, kTexFormatRGB24, "do not match 4 x 4, format 3"},
                      BadStoredCase{"image size", 12, 8, "do not match"},
                      BadStoredCase{"image count", 24, 2, "do not match"},
                      BadStoredCase{"huge width", 4, 1 << 30, "do not match"},
                      BadStoredCase{"negative image count", 24, -1, "do not match"}));

TEST_F(Texture2DStored, AByteCountBeyondTheStreamFailsTheReadWithoutPixels)
{
    Texture2D& source = NewTexture<Texture2D>();
    ASSERT_TRUE(source.InitTexture(4, 4, kTexFormatARGB32, 0));
    StoredBytes bytes = WriteStored(source);
    bytes.resize(bytes.size() - 8);
    Texture2D& target = NewTexture<Texture2D>();
    EXPECT_FALSE(ReadStored(target, bytes));
    EXPECT_FALSE(target.HasPixelData());
}

TEST_F(Texture2DStored, TheTolerantReadKeepsFieldsTheStoredLayoutLacks)
{
    Texture2D& source = NewTexture<Texture2D>();
    ASSERT_TRUE(source.InitTexture(4, 2, kTexFormatAlpha8, 0));
    source.GetSettings().m_Aniso = 7;
    TypeTree tree;
    BuildStoredTree(source, tree);
    const StoredBytes bytes = WriteStored(source);
    Texture2D& target = NewTexture<Texture2D>();
    ASSERT_TRUE(ReadStoredTolerant(target, bytes, tree));
    EXPECT_EQ(target.GetSettings().m_Aniso, 7);
    EXPECT_EQ(target.GetDataHeight(), 2);
    EXPECT_EQ(target.GetTextureFormat(), kTexFormatAlpha8);
}

TEST_F(Texture2DStored, ACubemapKeepsItsSourceReferences)
{
    Cubemap& source = NewTexture<Cubemap>();
    ASSERT_TRUE(source.InitTexture(4, 4, kTexFormatARGB32, 0));
    source.GetSourceTextures().assign({PPtr<Texture2D>(InstanceID(0)), PPtr<Texture2D>(InstanceID(0)),
                                       PPtr<Texture2D>(InstanceID(0))});
    const StoredBytes bytes = WriteStored(source);
    Cubemap& target = NewTexture<Cubemap>();
    ASSERT_TRUE(ReadStored(target, bytes));
    EXPECT_EQ(target.GetSourceTextures().size(), 3u);
    EXPECT_EQ(target.GetImageCount(), 6);
    TypeTree tree;
    BuildStoredTree(source, tree);
    EXPECT_STREQ(tree.Root().GetType(), "Cubemap");
}
} // namespace
