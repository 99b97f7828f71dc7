#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Tools/TextureAssetWriter/SpriteAssetWriter.h"
#include "Tools/TextureAssetWriter/TextureAssetWriter.h"
#include "tests/TestSupport/SerializeTestObjects.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace TextureAssetWriterTestsFile
{
using namespace serializetest;

namespace
{
class TextureAssetWriterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
    }
    template <class T> T* Read(MemoryFile& memory, int64_t pathID)
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
        EXPECT_TRUE(memory.file->ReadObject(pathID, ObjectCreationMode::Default, false, nullptr, nullptr, *object));
        return object;
    }
};

TEST_F(TextureAssetWriterTest, TheShippedTexturesReadBackFromTheirFile)
{
    const std::string path = TestTempFolder("texture-assets") + "/sharedassets0.assets";
    std::string error;
    ASSERT_TRUE(WriteTextureAssets(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MemoryFile memory;
    ASSERT_EQ(memory.Open(bytes), 0);
    ASSERT_EQ(memory.file->GetObjects().size(), 3u + kShippedSpriteCount);

    Texture2D* checker = Read<Texture2D>(memory, 1);
    EXPECT_STREQ(checker->GetName(), kShippedTextureNames[0]);
    EXPECT_EQ(checker->GetDataWidth(), 16);
    EXPECT_EQ(checker->GetMipMapCount(), 5);
    EXPECT_FLOAT_EQ(checker->GetPixel(0, 0, 0).r, 1.0f);
    EXPECT_NEAR(checker->GetPixel(0, 2, 0).r, 128 / 255.0f, 1e-4);
    // The last level averages the two greys.
    std::vector<ColorRGBA32> last(1);
    ASSERT_TRUE(checker->GetPixels32(4, last.data(), 1));
    EXPECT_NEAR(last[0].r, 191, 1);

    Texture2D* badge = Read<Texture2D>(memory, 2);
    EXPECT_STREQ(badge->GetName(), "Badge");
    EXPECT_EQ(badge->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_EQ(badge->GetDataWidth(), 12);
    EXPECT_FLOAT_EQ(badge->GetPixel(0, 0, 0).a, 0.0f);
    const ColorRGBAf centre = badge->GetPixel(0, 6, 6);
    EXPECT_FLOAT_EQ(centre.a, 1.0f);
    EXPECT_NEAR(centre.g, 140 / 255.0f, 1e-4);

    Texture3D* cube = Read<Texture3D>(memory, 3);
    EXPECT_EQ(cube->GetDepth(), 4);
    ASSERT_EQ(cube->GetDataSize(), 256u);
    const uint8_t* texel = cube->GetImageData() + ((3 * 4 + 2) * 4 + 1) * 4;
    EXPECT_EQ(texel[1], 85);
    EXPECT_EQ(texel[2], 170);
    EXPECT_EQ(texel[3], 255);
    for (Object* object : {static_cast<Object*>(checker), static_cast<Object*>(badge), static_cast<Object*>(cube)})
        DestroySingleObject(object);
}

TEST_F(TextureAssetWriterTest, ShapesTheTexturesRefuseMakeNoAsset)
{
    EXPECT_EQ(CreateTexture2DAsset("wide", 16385, 1, kTexFormatAlpha8, nullptr, false), nullptr);
    EXPECT_EQ(CreateTexture3DAsset("odd", 3, 4, 4, kTexFormatAlpha8, nullptr, false), nullptr);
    const uint8_t notAPicture[4] = {'G', 'I', 'F', '8'};
    EXPECT_EQ(CreateTexture2DFromImageFile("gif", notAPicture, sizeof(notAPicture), false), nullptr);
}
} // namespace
} // namespace TextureAssetWriterTestsFile
