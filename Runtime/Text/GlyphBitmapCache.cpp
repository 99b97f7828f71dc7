#include "Runtime/Text/GlyphBitmapCache.h"
#include <cstring>
#include <utility>
#include <sparsehash/dense_hash_map>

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

// The glyphs sit in one array, found through an open-addressing index.
struct GlyphBitmapCache::Table
{
    google::dense_hash_map<GlyphKey, uint32_t, GlyphKeyHash> slots;
    std::vector<GlyphKey> keys;
    std::vector<GlyphBitmap> glyphs;
    Table()
    {
        GlyphKey empty;
        empty.marker = 1;
        slots.set_empty_key(empty);
    }
};

GlyphBitmapCache::GlyphBitmapCache() : m_Table(new Table()) {}
GlyphBitmapCache::~GlyphBitmapCache() = default;

const GlyphBitmap* GlyphBitmapCache::Find(const GlyphKey& key) const
{
    auto found = m_Table->slots.find(key);
    return found != m_Table->slots.end() ? &m_Table->glyphs[found->second] : nullptr;
}

const GlyphBitmap& GlyphBitmapCache::Insert(const GlyphKey& key, GlyphBitmap glyph)
{
    Table& table = *m_Table;
    auto found = table.slots.find(key);
    if (found != table.slots.end())
    {
        table.glyphs[found->second] = std::move(glyph);
        return table.glyphs[found->second];
    }
    table.slots.insert(std::make_pair(key, uint32_t(table.glyphs.size())));
    table.keys.push_back(key);
    table.glyphs.push_back(std::move(glyph));
    return table.glyphs.back();
}

void GlyphBitmapCache::RetainIf(const std::function<bool(const GlyphKey&)>& keep)
{
    Table& table = *m_Table;
    size_t kept = 0;
    for (size_t i = 0; i < table.glyphs.size(); ++i)
    {
        if (!keep(table.keys[i]))
            continue;
        if (kept != i)
        {
            table.keys[kept] = table.keys[i];
            table.glyphs[kept] = std::move(table.glyphs[i]);
        }
        ++kept;
    }
    table.keys.resize(kept);
    table.glyphs.resize(kept);
    table.slots.clear_no_resize();
    for (size_t i = 0; i < kept; ++i)
        table.slots.insert(std::make_pair(table.keys[i], uint32_t(i)));
}

void GlyphBitmapCache::Clear()
{
    m_Table->slots.clear();
    m_Table->keys.clear();
    m_Table->glyphs.clear();
}

size_t GlyphBitmapCache::GetCount() const
{
    return m_Table->glyphs.size();
}
