#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Tools/TextureAssetWriter/SpriteAssetWriter.h"
#include "Tools/TextureAssetWriter/TextureAssetWriter.h"
#include "tests/TestSupport/SerializeTestObjects.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace SpriteAssetWriterTestsFile
{
using namespace serializetest;

namespace
{
class SpriteAssetWriterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
    }
    void TearDown() override
    {
        for (Object* object : objects)
            DestroySingleObject(object);
    }
    Texture2D& Texture(int width, int height)
    {
        std::vector<uint8_t> pixels(size_t(width) * height * 4, 255);
        Texture2D* texture = CreateTexture2DAsset("T", width, height, kTexFormatRGBA32, pixels.data(), false);
        objects.push_back(texture);
        return *texture;
    }
    Sprite* Keep(Sprite* sprite)
    {
        if (sprite != nullptr)
            objects.push_back(sprite);
        return sprite;
    }
    std::vector<Object*> objects;
};

TEST_F(SpriteAssetWriterTest, ASpriteIsAQuadAroundItsPivotWhoseUVsCoverItsRectangle)
{
    Texture2D& texture = Texture(64, 32);
    Sprite* sprite = Keep(CreateSpriteAsset("Part", texture, Rectf(16, 8, 32, 16), Vector2f(0.25f, 0.5f), 16.0f));
    ASSERT_NE(sprite, nullptr);
    EXPECT_STREQ(sprite->GetName(), "Part");
    EXPECT_EQ(sprite->GetOffset().x, -8.0f);
    EXPECT_EQ(sprite->GetOffset().y, 0.0f);
    const SpriteRenderData& rd = sprite->GetRenderData();
    ASSERT_EQ(rd.vertices.size(), 4u);
    ASSERT_EQ(rd.indices.size(), 6u);
    EXPECT_TRUE(rd.IsRectanglePacked());
    EXPECT_EQ(rd.textureRect, Rectf(16, 8, 32, 16));
    // The pivot sits a quarter along x: left edge at -0.5 units, right at 1.5.
    EXPECT_FLOAT_EQ(rd.vertices[0].pos.x, -0.5f);
    EXPECT_FLOAT_EQ(rd.vertices[1].pos.x, 1.5f);
    EXPECT_FLOAT_EQ(rd.vertices[0].pos.y, 0.5f);
    EXPECT_FLOAT_EQ(rd.vertices[2].pos.y, -0.5f);
    float minU = 1, maxU = 0, minV = 1, maxV = 0;
    for (const SpriteVertex& v : rd.vertices)
    {
        minU = std::min(minU, v.uv.x);
        maxU = std::max(maxU, v.uv.x);
        minV = std::min(minV, v.uv.y);
        maxV = std::max(maxV, v.uv.y);
    }
    EXPECT_FLOAT_EQ(minU, 0.25f);
    EXPECT_FLOAT_EQ(maxU, 0.75f);
    EXPECT_FLOAT_EQ(minV, 0.25f);
    EXPECT_FLOAT_EQ(maxV, 0.75f);
    // The bounds agree with the geometry.
    const AABB bounds = sprite->GetBounds(Vector2f());
    EXPECT_FLOAT_EQ(bounds.m_Center.x, 0.5f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.x, 1.0f);
    for (uint16_t index : rd.indices)
        EXPECT_LT(index, 4);
}

TEST_F(SpriteAssetWriterTest, ShapesOutsideTheTextureOrWithoutScaleMakeNoSprite)
{
    Texture2D& texture = Texture(8, 8);
    const struct
    {
        Rectf rect;
        float pixelsToUnits;
    } refused[] = {{Rectf(0, 0, 0, 8), 1}, {Rectf(0, 0, 9, 8), 1}, {Rectf(-1, 0, 4, 4), 1},
                   {Rectf(0, 4, 4, 5), 1}, {Rectf(0, 0, 8, 8), 0}, {Rectf(0, 0, 8, 8), -2}};
    for (const auto& c : refused)
        EXPECT_EQ(Keep(CreateSpriteAsset("x", texture, c.rect, Vector2f(0.5f, 0.5f), c.pixelsToUnits)), nullptr);
}

TEST_F(SpriteAssetWriterTest, TheShippedFileHoldsTheBadgeSpriteReferringToTheBadgeTexture)
{
    const std::string path = TestTempFolder("sprite-assets") + "/sharedassets0.assets";
    std::string error;
    ASSERT_TRUE(WriteTextureAssets(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MemoryFile memory;
    ASSERT_EQ(memory.Open(bytes), 0);
    const auto& infos = memory.file->GetObjects();
    ASSERT_EQ(infos.size(), 3u + kShippedSpriteCount);
    const SerializedFile::ObjectInfo* info = nullptr;
    for (const auto& object : infos)
        if (object.pathID == 4)
            info = &object;
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->classID, ClassID(Sprite));

    Sprite* sprite = Keep(
        static_cast<Sprite*>(Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default)));
    ASSERT_TRUE(memory.file->ReadObject(4, ObjectCreationMode::Default, false, nullptr, nullptr, *sprite));
    EXPECT_STREQ(sprite->GetName(), kShippedSpriteNames[0]);
    EXPECT_EQ(sprite->GetRect(), Rectf(0, 0, 12, 12));
    EXPECT_EQ(sprite->GetPixelsToUnits(), 12.0f);
    EXPECT_EQ(sprite->GetRenderData().vertices.size(), 4u);
    EXPECT_EQ(sprite->GetRenderData().indices.size(), 6u);
    EXPECT_EQ(sprite->GetRenderData().uvTransform, Vector4f(12, 6, 12, 6));

    // The texture reference is stored as the badge's place in this file: file 0, path 2.
    const size_t nameBytes = 4 + 8; // "Badge", padded
    const size_t referenceAt = info->byteStart + nameBytes + 12 * 4;
    int32_t fileID = -1;
    int64_t pathID = -1;
    std::memcpy(&fileID, &bytes[referenceAt], 4);
    std::memcpy(&pathID, &bytes[referenceAt + 4], 8);
    EXPECT_EQ(fileID, 0);
    EXPECT_EQ(pathID, 2);
}
} // namespace
} // namespace SpriteAssetWriterTestsFile
