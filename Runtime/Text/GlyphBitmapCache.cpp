#include "Runtime/Text/GlyphBitmapCache.h"
#include <cstring>
#include <utility>
#include <vector>
#include <sparsehash/dense_hash_map>

namespace
{
// Row r counted from the top; a bitmap with a negative pitch keeps its bottom row first.
const uint8_t* Row(const uint8_t* bitmap, int pitch, int height, int r)
{
    return pitch >= 0 ? bitmap + size_t(r) * size_t(pitch) : bitmap + size_t(height - 1 - r) * size_t(-pitch);
}

struct GlyphRecord
{
    GlyphKey key;
    size_t offset = 0; // into the pixel store; only when hasPixels
    int width = 0, height = 0;
    Rectf vert = Rectf(0, 0, 0, 0);
    float advance = 0.0f;
    bool flipped = false;
    bool hasPixels = false;
};
} // namespace

// The glyphs' records and pixels sit in two arrays, found through an open-addressing index:
// a rebuild copies thousands of them, and none costs an allocation of its own.
struct GlyphBitmapCache::Table
{
    google::dense_hash_map<GlyphKey, uint32_t, GlyphKeyHash> slots;
    std::vector<GlyphRecord> records;
    std::vector<uint8_t> pixels;
    Table()
    {
        GlyphKey empty;
        empty.marker = 1;
        slots.set_empty_key(empty);
    }
    GlyphBitmap View(const GlyphRecord& record) const
    {
        GlyphBitmap glyph;
        glyph.pixels = record.hasPixels ? pixels.data() + record.offset : nullptr;
        glyph.width = record.width;
        glyph.height = record.height;
        glyph.vert = record.vert;
        glyph.advance = record.advance;
        glyph.flipped = record.flipped;
        return glyph;
    }
};

GlyphBitmapCache::GlyphBitmapCache() : m_Table(new Table()) {}
GlyphBitmapCache::~GlyphBitmapCache() = default;

bool GlyphBitmapCache::Find(const GlyphKey& key, GlyphBitmap& glyph) const
{
    auto found = m_Table->slots.find(key);
    if (found == m_Table->slots.end())
        return false;
    glyph = m_Table->View(m_Table->records[found->second]);
    return true;
}

GlyphBitmap GlyphBitmapCache::Insert(const GlyphKey& key, const uint8_t* bitmap, int width, int height, int pitch,
                                     const Rectf& vert, float advance)
{
    Table& table = *m_Table;
    GlyphRecord record;
    record.key = key;
    record.vert = vert;
    record.advance = advance;
    if (bitmap == nullptr && width * height != 0)
    {
        width = height = 0;
        record.advance = 0.0f;
    }
    if (bitmap != nullptr)
    {
        record.offset = table.pixels.size();
        record.hasPixels = true;
        table.pixels.resize(table.pixels.size() + size_t(width) * size_t(height));
        uint8_t* out = table.pixels.data() + record.offset;
        if (width > height)
        {
            // Stored a quarter turn round so the cell is higher than wide.
            for (int r = 0; r < height; ++r)
            {
                const uint8_t* row = Row(bitmap, pitch, height, r);
                for (int c = 0; c < width; ++c)
                    out[size_t(width - 1 - c) * size_t(height) + size_t(height - 1 - r)] = row[c];
            }
        }
        else
        {
            for (int r = 0; r < height; ++r)
                std::memcpy(out + size_t(r) * size_t(width), Row(bitmap, pitch, height, r), size_t(width));
        }
    }
    if (width > height)
    {
        std::swap(width, height);
        record.flipped = true;
    }
    record.width = width;
    record.height = height;

    auto found = table.slots.find(key);
    if (found != table.slots.end())
    {
        table.records[found->second] = record;
        return table.View(record);
    }
    table.slots.insert(std::make_pair(key, uint32_t(table.records.size())));
    table.records.push_back(record);
    return table.View(record);
}

void GlyphBitmapCache::RetainIf(const std::function<bool(const GlyphKey&)>& keep)
{
    Table& table = *m_Table;
    std::vector<GlyphRecord> records;
    std::vector<uint8_t> pixels;
    for (const GlyphRecord& record : table.records)
    {
        if (!keep(record.key))
            continue;
        GlyphRecord moved = record;
        if (record.hasPixels)
        {
            moved.offset = pixels.size();
            const uint8_t* from = table.pixels.data() + record.offset;
            pixels.insert(pixels.end(), from, from + size_t(record.width) * size_t(record.height));
        }
        records.push_back(moved);
    }
    table.records.swap(records);
    table.pixels.swap(pixels);
    table.slots.clear_no_resize();
    for (size_t i = 0; i < table.records.size(); ++i)
        table.slots.insert(std::make_pair(table.records[i].key, uint32_t(i)));
}

void GlyphBitmapCache::Clear()
{
    m_Table->slots.clear();
    m_Table->records.clear();
    m_Table->pixels.clear();
}

size_t GlyphBitmapCache::GetCount() const
{
    return m_Table->records.size();
}
