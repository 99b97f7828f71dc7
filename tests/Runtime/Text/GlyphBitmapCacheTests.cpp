#include <gtest/gtest.h>
#include <cstdint>
#include <iterator>
#include <vector>
#include "Runtime/Text/GlyphBitmapCache.h"

namespace
{
GlyphKey Key(uint32_t index, int32_t size = 16, int32_t style = 0)
{
    return MakeGlyphKey(index, size, style);
}

std::vector<uint8_t> Pixels(const GlyphBitmap& glyph)
{
    return std::vector<uint8_t>(glyph.pixels, glyph.pixels + glyph.width * glyph.height);
}

// A 3 x 2 bitmap with a pitch of 4: rows "1 2 3" and "4 5 6".
const uint8_t kWide[] = {1, 2, 3, 99, 4, 5, 6, 99};

TEST(GlyphBitmapCacheTest, KeepsTheTexturesFormOfEachGlyph)
{
    GlyphBitmapCache cache;
    const uint8_t tall[] = {1, 2, 99, 3, 4, 99, 5, 6, 99}; // 2 x 3, pitch 3
    struct Case
    {
        const char* what;
        const uint8_t* bitmap;
        int width, height, pitch;
        std::vector<uint8_t> pixels;
        int keptWidth, keptHeight;
        bool flipped;
        float advance;
    };
    const Case cases[] = {
        {"rows are packed", tall, 2, 3, 3, {1, 2, 3, 4, 5, 6}, 2, 3, false, 7.0f},
        {"rows already packed", tall, 2, 4, 2, {1, 2, 99, 3, 4, 99, 5, 6}, 2, 4, false, 7.0f},
        // Turned a quarter: source column c, row r lands at row width-1-c, column height-1-r.
        {"wider than high turns", kWide, 3, 2, 4, {6, 3, 5, 2, 4, 1}, 2, 3, true, 7.0f},
        // Bottom row first in memory.
        {"negative pitch", kWide, 3, 2, -4, {3, 6, 2, 5, 1, 4}, 2, 3, true, 7.0f},
        {"no pixels for an area", nullptr, 3, 4, 3, {}, 0, 0, false, 0.0f},
        {"an empty wide cell still turns", nullptr, 5, 0, 0, {}, 0, 5, true, 7.0f},
    };
    uint32_t index = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Rectf vert(1, -2, float(c.width), -float(c.height));
        const GlyphBitmap inserted = cache.Insert(Key(index), 1, c.bitmap, c.width, c.height, c.pitch, vert, 7.0f);
        GlyphBitmap found;
        ASSERT_TRUE(cache.Find(Key(index), 1, found));
        for (const GlyphBitmap* glyph : {static_cast<const GlyphBitmap*>(&inserted), static_cast<const GlyphBitmap*>(&found)})
        {
            EXPECT_EQ(c.keptWidth, glyph->width);
            EXPECT_EQ(c.keptHeight, glyph->height);
            EXPECT_EQ(c.flipped, glyph->flipped);
            EXPECT_EQ(c.advance, glyph->advance);
            EXPECT_EQ(vert.y, glyph->vert.y);
            EXPECT_EQ(c.pixels.empty(), glyph->pixels == nullptr);
            if (glyph->pixels != nullptr)
            {
                EXPECT_EQ(c.pixels, Pixels(*glyph));
            }
        }
        ++index;
    }
    EXPECT_EQ(std::size(cases), cache.GetCount());
}

// Wide glyphs of every width from 2 to 41 (past several runs of eight columns and each
// remainder), rows padded or not and either way up in memory: the kept cell is the source
// turned a quarter texel by texel, source column c, row r at row width-1-c, column height-1-r.
TEST(GlyphBitmapCacheTest, TurnsWideGlyphsOfEveryWidthTexelByTexel)
{
    GlyphBitmapCache cache;
    uint32_t seed = 12345;
    uint32_t index = 1;
    for (int width = 2; width <= 41; ++width)
        for (int height : {1, 3, width - 1})
            for (int padding : {0, 3})
                for (int sign : {1, -1})
                {
                    if (height < 1 || height >= width)
                        continue;
                    SCOPED_TRACE(testing::Message() << width << "x" << height << " pad " << padding << " sign " << sign);
                    const int stride = width + padding;
                    std::vector<uint8_t> memory(size_t(stride) * size_t(height));
                    for (uint8_t& texel : memory)
                    {
                        seed = seed * 1664525u + 1013904223u;
                        texel = uint8_t(seed >> 24);
                    }
                    // Row r (from the top) of the source; a negative pitch keeps the bottom row first.
                    auto texel = [&](int c, int r) {
                        const int stored = sign > 0 ? r : height - 1 - r;
                        return memory[size_t(stored) * size_t(stride) + size_t(c)];
                    };
                    const GlyphBitmap glyph = cache.Insert(Key(index++), 1, memory.data(), width, height, sign * stride,
                                                           Rectf(0, 0, float(width), -float(height)), 1.0f);
                    ASSERT_TRUE(glyph.flipped);
                    ASSERT_EQ(height, glyph.width);
                    ASSERT_EQ(width, glyph.height);
                    for (int r = 0; r < height; ++r)
                        for (int c = 0; c < width; ++c)
                            ASSERT_EQ(texel(c, r), glyph.pixels[size_t(width - 1 - c) * size_t(height) + size_t(height - 1 - r)])
                                << c << "," << r;
                }
}

TEST(GlyphBitmapCacheTest, KeysDifferBySizeAndStyleAndReplaceTheirGlyph)
{
    GlyphBitmapCache cache;
    const uint8_t one[] = {1};
    const uint8_t two[] = {2};
    cache.Insert(Key('A', 16, 0), 1, one, 1, 1, 1, Rectf(), 1.0f);
    cache.Insert(Key('A', 17, 0), 1, two, 1, 1, 1, Rectf(), 2.0f);
    cache.Insert(Key('A', 16, 1), 1, two, 1, 1, 1, Rectf(), 3.0f);
    GlyphBitmap glyph;
    ASSERT_TRUE(cache.Find(Key('A', 16, 0), 1, glyph));
    EXPECT_EQ(1, glyph.pixels[0]);
    ASSERT_TRUE(cache.Find(Key('A', 16, 1), 1, glyph));
    EXPECT_EQ(3.0f, glyph.advance);
    EXPECT_FALSE(cache.Find(Key('A', 18, 0), 1, glyph));

    cache.Insert(Key('A', 16, 0), 1, two, 1, 1, 1, Rectf(), 4.0f);
    ASSERT_TRUE(cache.Find(Key('A', 16, 0), 1, glyph));
    EXPECT_EQ(2, glyph.pixels[0]);
    EXPECT_EQ(4.0f, glyph.advance);
    EXPECT_EQ(3u, cache.GetCount());
}

// Glyphs found or added under the current mark stay, with their pixels; the rest go.
TEST(GlyphBitmapCacheTest, RetainingKeepsThePixelsOfTheMarked)
{
    GlyphBitmapCache cache;
    std::vector<std::vector<uint8_t>> bitmaps;
    for (uint32_t i = 0; i < 40; ++i)
    {
        // Upright glyphs of (i % 5 + 1) x (i % 5 + 1 + i % 3), their bytes counting up from i;
        // 800 bytes each for the last ten, so the pixels span several blocks.
        const int width = i < 30 ? int(i % 5) + 1 : 20, height = i < 30 ? width + int(i % 3) : 40;
        std::vector<uint8_t> bitmap;
        for (int b = 0; b < width * height; ++b)
            bitmap.push_back(uint8_t(i + uint32_t(b)));
        bitmaps.push_back(bitmap);
        cache.Insert(Key(i), 1, bitmaps.back().data(), width, height, width, Rectf(), float(i));
    }
    for (int spread = 0; spread < 100; ++spread)
        cache.Insert(Key(1000 + uint32_t(spread)), 1, bitmaps[35].data(), 20, 40, 20, Rectf(), 0.0f);
    GlyphBitmap glyph;
    for (uint32_t i = 0; i < 40; i += 3)
        ASSERT_TRUE(cache.Find(Key(i), 2, glyph));

    cache.RetainMarked(2);
    EXPECT_EQ(14u, cache.GetCount());
    for (uint32_t i = 0; i < 40; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_EQ(i % 3 == 0, cache.Find(Key(i), 2, glyph));
        if (i % 3 == 0)
        {
            EXPECT_EQ(float(i), glyph.advance);
            EXPECT_EQ(bitmaps[i], Pixels(glyph));
        }
    }
    // All marked: nothing goes.
    cache.RetainMarked(2);
    EXPECT_EQ(14u, cache.GetCount());

    cache.Clear();
    EXPECT_EQ(0u, cache.GetCount());
    EXPECT_FALSE(cache.Find(Key(3), 2, glyph));
}
} // namespace
