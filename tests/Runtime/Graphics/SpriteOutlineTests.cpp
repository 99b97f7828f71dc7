#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include "Runtime/Geometry/SpriteMeshGenerator.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/SpriteOutline.h"
#include "tests/Runtime/Graphics/SpriteTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
const char kUnreadable[] = "Sprite outline generation failed - could not read texture pixel data. Did you forget to "
                           "make the texture readable?";

class SpriteOutline : public SpriteTest
{
protected:
    // What the generator itself traces from the whole texture, converted as the sprite does
    // for a rectangle covering the texture with offset 0.
    static SpriteOutlinePaths Reference(const Texture2D& texture, float s, unsigned alphaTolerance, bool holes,
                                        unsigned extrude, float pixelsToUnits)
    {
        const int w = texture.GetDataWidth(), h = texture.GetDataHeight();
        std::vector<ColorRGBA32> pixels(size_t(w) * h);
        EXPECT_TRUE(texture.GetPixels32(0, pixels.data(), int(pixels.size())));
        SpriteMeshGenerator generator;
        generator.Generate(reinterpret_cast<const uint8_t*>(pixels.data()), w, h, s, alphaTolerance, holes, extrude,
                           1.0f, 1);
        SpriteOutlinePaths paths(size_t(generator.GetPathCount()));
        for (int i = 0; i < generator.GetPathCount(); ++i)
        {
            OutlinePath path;
            EXPECT_TRUE(generator.GetPath(i, path));
            for (const OutlineVertex& v : path.GetVertices())
                paths[size_t(i)].push_back(
                    Vector2f((v.x - w * 0.5f) / pixelsToUnits, (v.y - h * 0.5f) / pixelsToUnits));
        }
        return paths;
    }
    static void ExpectSamePaths(const SpriteOutlinePaths& actual, const SpriteOutlinePaths& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
        {
            ASSERT_EQ(actual[i].size(), expected[i].size()) << "path " << i;
            for (size_t j = 0; j < actual[i].size(); ++j)
            {
                EXPECT_FLOAT_EQ(actual[i][j].x, expected[i][j].x) << i << "," << j;
                EXPECT_FLOAT_EQ(actual[i][j].y, expected[i][j].y) << i << "," << j;
            }
        }
    }
    static size_t PointCount(const SpriteOutlinePaths& paths)
    {
        size_t n = 0;
        for (const auto& path : paths)
            n += path.size();
        return n;
    }
    // An opaque disc of radius r around the texture's centre.
    Texture2D& Disc(int size, float r)
    {
        return NewAlphaTexture(size, size, [size, r](int x, int y) {
            const float dx = x + 0.5f - size * 0.5f, dy = y + 0.5f - size * 0.5f;
            return uint8_t(dx * dx + dy * dy <= r * r ? 255 : 0);
        });
    }
};

struct PixelBoundsCase
{
    Rectf rect;
    int xmin, ymin, xmax, ymax;
    bool invalid;
};

TEST_F(SpriteOutline, PixelBoundsCoverWholePixelsAndTolerateOnePixelBeyond)
{
    const PixelBoundsCase cases[] = {
        {Rectf(10.5f, 0, 20, 8), 10, 0, 31, 8, false},
        {Rectf(0, 0, 64, 32), 0, 0, 64, 32, false},
        {Rectf(40, 0, 24.5f, 32.5f), 40, 0, 64, 32, false}, // right edge at width + 0.5: clamped
        {Rectf(40, 0, 25.5f, 8), 40, 0, 64, 8, true},       // width + 1.5: refused
        {Rectf(0, 31, 8, 2.5f), 0, 31, 8, 32, true},
        {Rectf(-0.5f, 0, 8, 8), -1, 0, 8, 8, true},
        {Rectf(0, -3, 8, 8), 0, -3, 8, 5, true},
    };
    for (const PixelBoundsCase& c : cases)
    {
        const SpritePixelBounds b = GetSpriteRectPixelBounds(64, 32, c.rect);
        EXPECT_EQ(b.invalid, c.invalid) << c.rect.x << " " << c.rect.width;
        EXPECT_EQ(b.xmin, c.xmin);
        EXPECT_EQ(b.ymin, c.ymin);
        EXPECT_EQ(b.xmax, c.xmax);
        EXPECT_EQ(b.ymax, c.ymax);
    }
    EXPECT_TRUE(GetSpriteRectPixelBounds(64, 32, Rectf(NAN, 0, 8, 8)).invalid);
    EXPECT_TRUE(GetSpriteRectPixelBounds(64, 32, Rectf(0, 0, 1e30f, 8)).invalid);
}

TEST_F(SpriteOutline, DetailAndExtrusionBecomeTheGeneratorsSettings)
{
    EXPECT_FLOAT_EQ(SpriteOutlineTolerance(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(SpriteOutlineTolerance(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(SpriteOutlineTolerance(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(SpriteOutlineTolerance(-1.0f), -1.0f);
    EXPECT_EQ(SpriteOutlineExtrusion(0), 1u);
    EXPECT_EQ(SpriteOutlineExtrusion(5), 5u);
    EXPECT_EQ(SpriteOutlineExtrusion(32), 32u);
    EXPECT_EQ(SpriteOutlineExtrusion(100), 32u);
}

TEST_F(SpriteOutline, TracesWithTheToleranceTheDetailGives)
{
    Texture2D& disc = Disc(48, 18.0f);
    Sprite& sprite = NewSprite();
    Show(sprite, disc, Rectf(0, 0, 48, 48), Vector2f(), 16.0f);
    const struct
    {
        float detail, tolerance;
    } cases[] = {{0.25f, 0.75f}, {2.0f, 0.0f}, {-1.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.detail);
        SpriteOutlinePaths paths;
        sprite.GenerateOutline(c.detail, 200, true, paths, 0);
        ASSERT_EQ(paths.size(), 1u);
        ExpectSamePaths(paths, Reference(disc, c.tolerance, 200, true, 1, 16.0f));
    }
    // More detail keeps more of the circle.
    SpriteOutlinePaths coarse, fine;
    sprite.GenerateOutline(0.0f, 200, true, coarse, 0);
    sprite.GenerateOutline(1.0f, 200, true, fine, 0);
    EXPECT_LT(PointCount(coarse), PointCount(fine));
}

TEST_F(SpriteOutline, ExtrusionIsTheSpritesOwnForMinusOneAndAtMost32)
{
    // A single opaque pixel in the middle of a wide texture: the extrusion decides the size.
    Texture2D& dot = NewAlphaTexture(96, 96, [](int x, int y) { return uint8_t(x == 48 && y == 48 ? 255 : 0); });
    Sprite& sprite = NewSprite();
    Show(sprite, dot, Rectf(0, 0, 96, 96), Vector2f(), 1.0f);
    const struct
    {
        int extrude;
        uint32_t spriteExtrude;
        unsigned traced;
    } cases[] = {{-1, 0, 1}, {-1, 6, 6}, {-7, 9, 9}, {0, 6, 1}, {3, 6, 3}, {100, 0, 32}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.extrude);
        sprite.SetExtrude(c.spriteExtrude);
        SpriteOutlinePaths paths;
        sprite.GenerateOutline(1.0f, 0, false, paths, c.extrude);
        ExpectSamePaths(paths, Reference(dot, 0.0f, 0, false, c.traced, 1.0f));
    }
    SpriteOutlinePaths wide;
    sprite.GenerateOutline(1.0f, 0, false, wide, 32);
    float reach = 0.0f;
    for (const Vector2f& p : wide[0])
        reach = std::max(reach, std::fabs(p.x));
    EXPECT_GE(reach, 32.0f);
    EXPECT_LE(reach, 34.5f);
}

TEST_F(SpriteOutline, OnlyTheRectanglesPixelsCountAndPointsAreAroundThePivotInUnits)
{
    // Left half fully opaque, right half opaque only in a block at (8..12, 2..6).
    Texture2D& texture = NewAlphaTexture(16, 8, [](int x, int y) {
        return uint8_t(x < 8 || (x >= 8 && x < 12 && y >= 2 && y < 6) ? 255 : 0);
    });
    Sprite& sprite = NewSprite();
    Show(sprite, texture, Rectf(8, 0, 8, 8), Vector2f(2, 0), 4.0f);
    SpriteOutlinePaths paths;
    sprite.GenerateOutline(0.0f, 128, true, paths, 0);
    ASSERT_EQ(paths.size(), 1u);
    // The block spans crop pixels 0..4 in x and 2..6 in y (grown by the vertex offset and the
    // extrusion of 1); the pivot lies at crop (4 + 2, 4).
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vector2f& p : paths[0])
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_FLOAT_EQ(minX, (0.0f - 6.0f) / 4.0f);
    EXPECT_LE(maxX, (8.0f - 6.0f) / 4.0f);
    EXPECT_GE(maxX, (4.0f - 6.0f) / 4.0f);
    EXPECT_LE(minY, (2.0f - 4.0f) / 4.0f);
    EXPECT_GE(maxY, (6.0f - 4.0f) / 4.0f);
    EXPECT_LE(maxY, 1.0f);
    EXPECT_GE(minY, -1.0f);
}

TEST_F(SpriteOutline, AFractionalRectangleCropsTheWholePixelsItTouches)
{
    Texture2D& texture = NewAlphaTexture(40, 8, [](int x, int) { return uint8_t(x >= 10 && x < 31 ? 255 : 0); });
    Sprite& sprite = NewSprite();
    Show(sprite, texture, Rectf(10.5f, 0, 20, 8), Vector2f(), 1.0f);
    SpriteOutlinePaths paths;
    sprite.GenerateOutline(1.0f, 0, false, paths, 0);
    ASSERT_EQ(paths.size(), 1u);
    // Crop 21 pixels wide from column 10; pivot at 10.5 - (10.5 - 10) = 10 crop pixels in.
    float minX = 1e9f, maxX = -1e9f;
    for (const Vector2f& p : paths[0])
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_FLOAT_EQ(minX, -10.0f);
    EXPECT_FLOAT_EQ(maxX, 11.0f);
}

TEST_F(SpriteOutline, HolesAreTracedOnlyWhenAsked)
{
    // A ring: opaque square with a clear square hole.
    Texture2D& ring = NewAlphaTexture(32, 32, [](int x, int y) {
        const bool outer = x >= 2 && x < 30 && y >= 2 && y < 30;
        const bool hole = x >= 10 && x < 22 && y >= 10 && y < 22;
        return uint8_t(outer && !hole ? 255 : 0);
    });
    Sprite& sprite = NewSprite();
    Show(sprite, ring, Rectf(0, 0, 32, 32));
    SpriteOutlinePaths with, without;
    sprite.GenerateOutline(0.5f, 0, true, with, 0);
    sprite.GenerateOutline(0.5f, 0, false, without, 0);
    EXPECT_EQ(with.size(), 2u);
    EXPECT_EQ(without.size(), 1u);
}

TEST_F(SpriteOutline, TheOutputIsResizedToTheTracedPaths)
{
    Texture2D& texture = NewAlphaTexture(16, 16, [](int x, int y) { return uint8_t(x > 4 && y > 4 ? 255 : 0); });
    Sprite& sprite = NewSprite();
    Show(sprite, texture, Rectf(0, 0, 16, 16));
    SpriteOutlinePaths paths(3);
    paths[2].push_back(Vector2f(9, 9));
    sprite.GenerateOutline(0.5f, 0, true, paths, 0);
    EXPECT_EQ(paths.size(), 1u);
    EXPECT_FALSE(paths[0].empty());

    // Nothing opaque: no path at all.
    Texture2D& clear = NewAlphaTexture(8, 8, [](int, int) { return uint8_t(0); });
    Show(sprite, clear, Rectf(0, 0, 8, 8));
    sprite.GenerateOutline(0.5f, 0, true, paths, 0);
    EXPECT_TRUE(paths.empty());
}

TEST_F(SpriteOutline, NothingIsGeneratedWithoutTextureFittingRectangleOrScale)
{
    Texture2D& texture = NewAlphaTexture(8, 8, [](int, int) { return uint8_t(255); });
    const struct
    {
        bool texture;
        Rectf rect;
        float pixelsToUnits;
    } cases[] = {{false, Rectf(0, 0, 8, 8), 100.0f},
                 {true, Rectf(0, 0, 9.5f, 8), 100.0f},
                 {true, Rectf(0, 0, 8, 8), 0.0f},
                 {true, Rectf(0, 0, 8, 8), INFINITY},
                 {true, Rectf(4, 0, -2, 8), 100.0f}};
    for (const auto& c : cases)
    {
        Sprite& sprite = NewSprite();
        Show(sprite, texture, c.rect, Vector2f(), c.pixelsToUnits);
        if (!c.texture)
            sprite.GetRenderDataForEdit().texture = PPtr<Texture2D>();
        SpriteOutlinePaths paths(2);
        paths[1].push_back(Vector2f(3, 4));
        LogCapture log;
        sprite.GenerateOutline(0.5f, 0, true, paths, 0);
        ASSERT_EQ(paths.size(), 2u);
        ASSERT_EQ(paths[1].size(), 1u);
        EXPECT_EQ(paths[1][0].y, 4.0f);
        EXPECT_TRUE(log.messages.empty());
    }
    // Half a pixel beyond the texture still traces.
    Sprite& sprite = NewSprite();
    Show(sprite, texture, Rectf(0, 0, 8.5f, 8));
    SpriteOutlinePaths paths;
    sprite.GenerateOutline(0.5f, 0, true, paths, 0);
    EXPECT_EQ(paths.size(), 1u);
}

TEST_F(SpriteOutline, AnUnreadableTextureIsReportedAndTheOutputKept)
{
    Texture2D& texture = NewAlphaTexture(8, 8, [](int, int) { return uint8_t(255); });
    texture.ReleasePixelDataKeepDeviceTextures();
    Sprite& sprite = NewSprite();
    Show(sprite, texture, Rectf(0, 0, 8, 8));
    SpriteOutlinePaths paths(1);
    paths[0].push_back(Vector2f(1, 2));
    LogCapture log;
    sprite.GenerateOutline(0.25f, 200, true, paths, 0);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], kUnreadable);
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].size(), 1u);
    EXPECT_EQ(paths[0][0].x, 1.0f);
}
} // namespace

namespace
{
TEST_F(SpriteOutline, CompressedTexturesOfPartialBlocksTraceToo)
{
    // Smaller than one block: the decoded rows are a whole block wide.
    for (int side : {2, 3})
    {
        SCOPED_TRACE(side);
        Texture2D& texture = NewTexture<Texture2D>();
        ASSERT_TRUE(texture.InitTexture(side, side, kTexFormatETC2_RGBA8, 0));
        // Every block's alpha part says 255 with no modulation; its colour part stays zero.
        uint8_t* bytes = const_cast<uint8_t*>(texture.GetPixelData()->GetData());
        const uint32_t size = texture.GetPixelData()->GetImageSize();
        for (uint32_t at = 0; at + 16 <= size; at += 16)
            bytes[at] = 255;
        Sprite& sprite = NewSprite();
        Show(sprite, texture, Rectf(0, 0, float(side), float(side)), Vector2f(), 1.0f);
        LogCapture log;
        SpriteOutlinePaths paths;
        sprite.GenerateOutline(1.0f, 128, true, paths, 0);
        EXPECT_TRUE(log.messages.empty()) << (log.messages.empty() ? "" : log.messages[0]);
        ASSERT_EQ(paths.size(), 1u);
        for (const Vector2f& p : paths[0])
        {
            EXPECT_LE(std::fabs(p.x), side * 0.5f);
            EXPECT_LE(std::fabs(p.y), side * 0.5f);
        }
    }
}
} // namespace
