#include "Runtime/Text/GlyphBitmapCache.h"
#include <cstring>
#include <utility>

namespace
{
// Row r counted from the top; a bitmap with a negative pitch keeps its bottom row first.
const uint8_t* Row(const uint8_t* bitmap, int pitch, int height, int r)
{
    return pitch >= 0 ? bitmap + size_t(r) * size_t(pitch) : bitmap + size_t(height - 1 - r) * size_t(-pitch);
}
} // namespace

GlyphBitmap MakeGlyphBitmap(const uint8_t* bitmap, int width, int height, int pitch, const Rectf& vert,
                            float advance)
{
    GlyphBitmap glyph;
    glyph.vert = vert;
    glyph.advance = advance;
    if (bitmap == nullptr && width * height != 0)
    {
        width = height = 0;
        glyph.advance = 0.0f;
    }
    if (bitmap != nullptr && width > height)
    {
        // Stored a quarter turn round so the cell is higher than wide.
        glyph.pixels.resize(size_t(width) * size_t(height));
        for (int r = 0; r < height; ++r)
        {
            const uint8_t* row = Row(bitmap, pitch, height, r);
            for (int c = 0; c < width; ++c)
                glyph.pixels[size_t(width - 1 - c) * size_t(height) + size_t(height - 1 - r)] = row[c];
        }
        std::swap(width, height);
        glyph.flipped = true;
    }
    else if (bitmap != nullptr)
    {
        glyph.pixels.resize(size_t(width) * size_t(height));
        for (int r = 0; r < height; ++r)
            std::memcpy(&glyph.pixels[size_t(r) * size_t(width)], Row(bitmap, pitch, height, r), size_t(width));
    }
    else if (width > height)
    {
        std::swap(width, height);
        glyph.flipped = true;
    }
    glyph.width = width;
    glyph.height = height;
    return glyph;
}

size_t GlyphBitmapCache::KeyHash::operator()(const Key& key) const
{
    uint64_t value = (uint64_t(key.index) << 32) ^ (uint64_t(uint32_t(key.size)) << 8) ^ uint64_t(uint32_t(key.style));
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdull;
    value ^= value >> 33;
    return size_t(value);
}

const GlyphBitmap* GlyphBitmapCache::Find(const Key& key) const
{
    auto found = m_Glyphs.find(key);
    return found != m_Glyphs.end() ? &found->second : nullptr;
}

const GlyphBitmap& GlyphBitmapCache::Insert(const Key& key, GlyphBitmap glyph)
{
    GlyphBitmap& kept = m_Glyphs[key];
    kept = std::move(glyph);
    return kept;
}
