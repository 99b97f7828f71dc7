#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/Sprite.h"
#include "tests/Runtime/Graphics/SpriteTestSupport.h"

namespace
{
class SpriteBasics : public SpriteTest
{
};

TEST_F(SpriteBasics, ANewSpriteHasTheDocumentedDefaults)
{
    Sprite& sprite = NewSprite();
    EXPECT_EQ(sprite.GetRect(), Rectf());
    EXPECT_FLOAT_EQ(sprite.GetPixelsToUnits(), 100.0f);
    EXPECT_EQ(sprite.GetExtrude(), 0u);
    EXPECT_FALSE(sprite.IsRenderFencePending());
    const SpriteRenderData& rd = sprite.GetRenderData();
    EXPECT_TRUE(rd.texture.IsNull());
    EXPECT_TRUE(rd.vertices.empty());
    EXPECT_TRUE(rd.indices.empty());
    EXPECT_EQ(rd.uvTransform, Vector4f(1, 0, 1, 0));
    EXPECT_TRUE(rd.uvDirty);
    EXPECT_TRUE(rd.IsRectanglePacked());
    EXPECT_STREQ(Object::ClassIDToString(ClassID(Sprite)), "Sprite");
    EXPECT_TRUE(sprite.IsDerivedFrom(ClassID(NamedObject)));
}

struct BoundsCase
{
    Rectf rect;
    Vector2f pivotOffset;
    float pixelsToUnits;
    Vector2f offset;
    Vector3f center, extent;
};

TEST_F(SpriteBasics, BoundsFollowTheRectanglePivotAndScale)
{
    const BoundsCase cases[] = {
        {Rectf(0, 0, 64, 32), Vector2f(0, 0), 100, Vector2f(0, 0), Vector3f(0, 0, 0), Vector3f(0.32f, 0.16f, 0.1f)},
        {Rectf(0, 0, 64, 32), Vector2f(16, 0), 100, Vector2f(0, 0), Vector3f(-0.16f, 0, 0),
         Vector3f(0.32f, 0.16f, 0.1f)},
        // The rectangle's place in the texture does not move the bounds; the offset does.
        {Rectf(40, 8, 10, 20), Vector2f(0, -5), 10, Vector2f(1, 2), Vector3f(1, 2.5f, 0), Vector3f(0.5f, 1, 0.1f)},
    };
    for (const BoundsCase& c : cases)
    {
        Sprite& sprite = NewSprite();
        sprite.SetRect(c.rect);
        sprite.SetOffset(c.pivotOffset);
        sprite.SetPixelsToUnits(c.pixelsToUnits);
        const AABB bounds = sprite.GetBounds(c.offset);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(bounds.m_Center[i], c.center[i], 1e-6f) << i;
            EXPECT_NEAR(bounds.m_Extent[i], c.extent[i], 1e-6f) << i;
        }
    }
}

TEST_F(SpriteBasics, UVsComeFromTheTransformAndTheUploadSize)
{
    Texture2D& texture = NewAlphaTexture(256, 128, [](int, int) { return uint8_t(255); });
    Sprite& sprite = NewSprite();
    sprite.GetRenderDataForEdit().texture = PPtr<Texture2D>(&texture);
    sprite.GetRenderDataForEdit().uvTransform = Vector4f(100, 32, 100, 16);
    SpriteVertex vertex;
    vertex.pos = Vector3f(0.1f, 0.2f, 0.0f);
    sprite.GetRenderDataForEdit().vertices.push_back(vertex);

    sprite.UpdateUVs(false);
    EXPECT_FLOAT_EQ(sprite.GetRenderData().vertices[0].uv.x, 0.1640625f);
    EXPECT_FLOAT_EQ(sprite.GetRenderData().vertices[0].uv.y, 0.28125f);
    EXPECT_FALSE(sprite.GetRenderData().uvDirty);

    // Clean UVs are left alone unless forced.
    sprite.GetRenderDataForEdit().uvTransform = Vector4f(0, 0, 0, 0);
    sprite.UpdateUVs(false);
    EXPECT_FLOAT_EQ(sprite.GetRenderData().vertices[0].uv.x, 0.1640625f);
    sprite.UpdateUVs(true);
    EXPECT_FLOAT_EQ(sprite.GetRenderData().vertices[0].uv.x, 0.0f);
}

TEST_F(SpriteBasics, WithoutItsTextureTheUVsStayDirtyUntilALaterLoadFindsIt)
{
    Sprite& sprite = NewSprite();
    sprite.GetRenderDataForEdit().uvTransform = Vector4f(1, 1, 1, 1);
    sprite.GetRenderDataForEdit().vertices.resize(1);
    sprite.AfterLoad(AfterLoadMode::Default);
    EXPECT_TRUE(sprite.GetRenderData().uvDirty);
    EXPECT_FLOAT_EQ(sprite.GetRenderData().vertices[0].uv.x, 0.0f);

    // A texture without a size gives no coordinates either.
    Texture2D& empty = NewTexture<Texture2D>();
    sprite.GetRenderDataForEdit().texture = PPtr<Texture2D>(&empty);
    sprite.AfterLoad(AfterLoadMode::Default);
    EXPECT_TRUE(sprite.GetRenderData().uvDirty);

    Texture2D& texture = NewAlphaTexture(4, 2, [](int, int) { return uint8_t(0); });
    sprite.GetRenderDataForEdit().texture = PPtr<Texture2D>(&texture);
    sprite.AfterLoad(AfterLoadMode::Default);
    EXPECT_FALSE(sprite.GetRenderData().uvDirty);
    EXPECT_FLOAT_EQ(sprite.GetRenderData().vertices[0].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(sprite.GetRenderData().vertices[0].uv.y, 0.5f);
}

TEST_F(SpriteBasics, MarkingAllSpritesDirtyReachesEveryLiveSprite)
{
    Texture2D& texture = NewAlphaTexture(2, 2, [](int, int) { return uint8_t(0); });
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 3; ++i)
    {
        Sprite& sprite = NewSprite();
        sprite.GetRenderDataForEdit().texture = PPtr<Texture2D>(&texture);
        sprite.UpdateUVs(false);
        ASSERT_FALSE(sprite.GetRenderData().uvDirty);
        sprites.push_back(&sprite);
    }
    MarkAllSpriteUVsDirty();
    for (Sprite* sprite : sprites)
        EXPECT_TRUE(sprite->GetRenderData().uvDirty);
}

TEST_F(SpriteBasics, ChannelMaskKeepsOnlyNormalAndTangentOfTheRequest)
{
    const struct
    {
        uint32_t source, expected;
    } cases[] = {{0x03, 0x0F}, {0x10, 0x0D}, {0x00, 0x0D}, {0xFF, 0x8F}, {0x80, 0x8D}};
    for (const auto& c : cases)
        EXPECT_EQ(GetSpriteVertexChannelMask(c.source), c.expected) << c.source;
}

TEST_F(SpriteBasics, PackingBitsTellWhetherTheTextureRectangleIsValid)
{
    SpriteRenderData rd;
    for (uint32_t settings : {0u, 2u, 3u, 4u, 6u})
    {
        rd.settingsRaw = settings;
        EXPECT_TRUE(rd.IsRectanglePacked()) << settings;
    }
    for (uint32_t settings : {1u, 5u, 0xFFFFFFFDu})
    {
        rd.settingsRaw = settings;
        EXPECT_FALSE(rd.IsRectanglePacked()) << settings;
    }
}

// Records the fences the sprite waits on.
class FenceDevice : public RecordingTextureDevice
{
public:
    void WaitOnCPUFence(uint32_t fence) override { waited.push_back(fence); }
    std::vector<uint32_t> waited;
};

struct UserRecord
{
    std::vector<std::pair<Object*, int>> calls;
};
UserRecord* gUserRecord = nullptr;

TEST_F(SpriteBasics, CleanupWaitsOnThePendingFenceThenTellsAndUnlinksEveryUser)
{
    FenceDevice fences;
    GfxDevice* previous = ActiveGraphicsDeviceUnchecked();
    SetActiveGraphicsDevice(&fences);
    UserRecord record;
    gUserRecord = &record;

    Sprite& sprite = NewSprite();
    Texture2D& ownerA = NewTexture<Texture2D>();
    Texture2D& ownerB = NewTexture<Texture2D>();
    auto notify = [](Object* owner, int argument) {
        gUserRecord->calls.push_back({owner, argument});
    };
    SpriteUser a(&ownerA, notify), b(&ownerB, notify);
    sprite.AddUser(a);
    sprite.AddUser(b);
    sprite.AddUser(a); // relinking moves it to the front, not twice into the list
    EXPECT_EQ(sprite.GetUserCount(), 2u);
    sprite.SetRenderFence(41);
    EXPECT_TRUE(sprite.IsRenderFencePending());

    sprite.CleanupBeforeDelete();
    EXPECT_EQ(fences.waited, std::vector<uint32_t>{41});
    EXPECT_FALSE(sprite.IsRenderFencePending());
    ASSERT_EQ(record.calls.size(), 2u);
    EXPECT_EQ(record.calls[0].first, &ownerA);
    EXPECT_EQ(record.calls[1].first, &ownerB);
    EXPECT_EQ(record.calls[0].second, 0);
    EXPECT_FALSE(a.IsLinked());
    EXPECT_FALSE(b.IsLinked());
    EXPECT_EQ(sprite.GetUserCount(), 0u);

    // Nothing pending: no second wait.
    sprite.CleanupBeforeDelete();
    EXPECT_EQ(fences.waited.size(), 1u);
    gUserRecord = nullptr;
    SetActiveGraphicsDevice(previous);
}

TEST_F(SpriteBasics, AUserNodeLeavesTheListWhenItGoesAway)
{
    Sprite& sprite = NewSprite();
    SpriteUser kept(nullptr, nullptr);
    {
        SpriteUser first(nullptr, nullptr), middle(nullptr, nullptr);
        sprite.AddUser(kept);
        sprite.AddUser(middle);
        sprite.AddUser(first);
        EXPECT_EQ(sprite.GetUserCount(), 3u);
        EXPECT_EQ(middle.GetSprite(), &sprite);
    }
    EXPECT_EQ(sprite.GetUserCount(), 1u);
    EXPECT_TRUE(kept.IsLinked());
    // Destroying the sprite leaves no node pointing at it.
    DestroyTexture(sprite);
    EXPECT_FALSE(kept.IsLinked());
}
} // namespace
