// The shipped sprite loaded from the file the data builder writes: its texture reference
// resolves to the texture of the same file, its UVs are computed after load, and its outline
// fits the badge.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "Runtime/GI/Polygon2D.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Tools/TextureAssetWriter/SpriteAssetWriter.h"
#include "Tools/TextureAssetWriter/TextureAssetWriter.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
class SpriteLoad : public TextureTest
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        if (GetPersistentManager() == nullptr)
        {
            CreatePersistentManager();
            m_OwnsPersistentManager = true;
        }
    }
    void TearDown() override
    {
        for (Object* object : loaded)
            DestroySingleObject(object);
        if (m_OwnsPersistentManager)
            DestroyPersistentManager();
        TextureTest::TearDown();
    }
    std::vector<Object*> loaded;

private:
    bool m_OwnsPersistentManager = false;
};

TEST_F(SpriteLoad, TheShippedBadgeSpriteLoadsWithItsTextureUVsAndOutline)
{
    const std::string path = TestTempFolder("sprite-load") + "/sharedassets0.assets";
    std::string error;
    ASSERT_TRUE(WriteTextureAssets(path, error)) << error;
    LogCapture log;
    const InstanceID spriteID = GetPersistentManager()->InstanceIDFromPathAndLocalID(path, 4);
    Sprite* sprite = PPtr<Sprite>(spriteID).Get();
    ASSERT_NE(sprite, nullptr) << log.console;
    loaded.push_back(sprite);
    Texture2D* badge = sprite->GetRenderData().texture.Get();
    ASSERT_NE(badge, nullptr);
    loaded.push_back(badge);
    EXPECT_STREQ(sprite->GetName(), kShippedSpriteNames[0]);
    EXPECT_STREQ(badge->GetName(), "Badge");
    EXPECT_EQ(badge->GetInstanceID(), GetPersistentManager()->InstanceIDFromPathAndLocalID(path, 2));

    // The after-load hook found the texture: the quad's UVs span the whole badge.
    EXPECT_FALSE(sprite->GetRenderData().uvDirty);
    ASSERT_EQ(sprite->GetRenderData().vertices.size(), 4u);
    for (const SpriteVertex& v : sprite->GetRenderData().vertices)
    {
        EXPECT_TRUE(v.uv.x == 0.0f || v.uv.x == 1.0f) << v.uv.x;
        EXPECT_TRUE(v.uv.y == 0.0f || v.uv.y == 1.0f) << v.uv.y;
    }

    // The badge is a disc one unit across: the collider's outline stays close around it.
    Polygon2D polygon;
    polygon.GenerateFromSprite(sprite, Vector2f(0, 0), 0.25f, 200, 1);
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    EXPECT_GE(polygon.GetPath(0).size(), 4u);
    for (const Vector2f& p : polygon.GetPath(0))
    {
        EXPECT_LE(std::fabs(p.x), 0.5f + 1e-6f);
        EXPECT_LE(std::fabs(p.y), 0.5f + 1e-6f);
    }
    EXPECT_TRUE(log.messages.empty()) << log.console;
}
} // namespace
