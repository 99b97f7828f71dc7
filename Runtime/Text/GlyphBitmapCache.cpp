#include "Runtime/Text/GlyphBitmapCache.h"
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>
#include "Runtime/Text/GlyphSlotTable.h"

namespace
{
// Row r counted from the top; a bitmap with a negative pitch keeps its bottom row first.
const uint8_t* Row(const uint8_t* bitmap, int pitch, int height, int r)
{
    return pitch >= 0 ? bitmap + size_t(r) * size_t(pitch) : bitmap + size_t(height - 1 - r) * size_t(-pitch);
}

// Stored a quarter turn round so the cell is higher than wide: stored row k is source column
// width - 1 - k read from the bottom row up. Eight stored rows are written per pass over the
// source rows, so each source row is visited once for eight columns rather than for one.
void TurnQuarter(const uint8_t* bitmap, int width, int height, int pitch, uint8_t* out)
{
    const size_t rows = size_t(height);
    int k = 0;
    for (; k + 8 <= width; k += 8)
    {
        uint8_t* to = out + size_t(k) * rows;
        // Source columns width - 8 - k to width - 1 - k, the last going to stored row k.
        const int column = width - 8 - k;
        for (int j = 0; j < height; ++j)
        {
            const uint8_t* from = Row(bitmap, pitch, height, height - 1 - j) + column;
            to[j] = from[7];
            to[rows + size_t(j)] = from[6];
            to[2 * rows + size_t(j)] = from[5];
            to[3 * rows + size_t(j)] = from[4];
            to[4 * rows + size_t(j)] = from[3];
            to[5 * rows + size_t(j)] = from[2];
            to[6 * rows + size_t(j)] = from[1];
            to[7 * rows + size_t(j)] = from[0];
        }
    }
    for (; k < width; ++k)
    {
        uint8_t* to = out + size_t(k) * rows;
        for (int j = 0; j < height; ++j)
            to[j] = Row(bitmap, pitch, height, height - 1 - j)[width - 1 - k];
    }
}

struct GlyphRecord
{
    GlyphKey key;
    GlyphBitmap glyph;
    uint32_t mark = 0;
};

// Pixels in blocks that never move, so kept glyphs keep their address while others come in.
class PixelBlocks
{
public:
    uint8_t* Take(size_t bytes)
    {
        if (m_Blocks.empty() || m_Used + bytes > m_Size)
        {
            m_Size = std::max(kBlockBytes, bytes);
            m_Blocks.emplace_back(new uint8_t[m_Size]);
            m_Used = 0;
        }
        uint8_t* taken = m_Blocks.back().get() + m_Used;
        m_Used += bytes;
        return taken;
    }
    void Clear()
    {
        m_Blocks.clear();
        m_Used = m_Size = 0;
    }

private:
    static constexpr size_t kBlockBytes = 64 * 1024;
    std::vector<std::unique_ptr<uint8_t[]>> m_Blocks;
    size_t m_Used = 0, m_Size = 0;
};
} // namespace

// The glyphs' records sit in one array, found through a directly indexed table: a rebuild
// finds thousands of them, and none costs an allocation of its own.
struct GlyphBitmapCache::Table
{
    GlyphSlotTable slots;
    std::vector<GlyphRecord> records;
    PixelBlocks pixels;
};

GlyphBitmapCache::GlyphBitmapCache() : m_Table(new Table()) {}
GlyphBitmapCache::~GlyphBitmapCache() = default;

bool GlyphBitmapCache::Find(const GlyphKey& key, uint32_t mark, GlyphBitmap& glyph)
{
    const uint32_t slot = m_Table->slots.Find(key);
    if (slot == GlyphSlotTable::kAbsent)
        return false;
    GlyphRecord& record = m_Table->records[slot];
    record.mark = mark;
    glyph = record.glyph;
    return true;
}

GlyphBitmap GlyphBitmapCache::Insert(const GlyphKey& key, uint32_t mark, const uint8_t* bitmap, int width,
                                     int height, int pitch, const Rectf& vert, float advance)
{
    Table& table = *m_Table;
    GlyphRecord record;
    record.key = key;
    record.mark = mark;
    GlyphBitmap& glyph = record.glyph;
    glyph.vert = vert;
    glyph.advance = advance;
    if (bitmap == nullptr && width * height != 0)
    {
        width = height = 0;
        glyph.advance = 0.0f;
    }
    if (bitmap != nullptr)
    {
        uint8_t* out = table.pixels.Take(size_t(width) * size_t(height));
        glyph.pixels = out;
        if (width > height)
            TurnQuarter(bitmap, width, height, pitch, out);
        else if (pitch == width)
            std::memcpy(out, bitmap, size_t(width) * size_t(height));
        else
        {
            for (int r = 0; r < height; ++r)
                std::memcpy(out + size_t(r) * size_t(width), Row(bitmap, pitch, height, r), size_t(width));
        }
    }
    if (width > height)
    {
        std::swap(width, height);
        glyph.flipped = true;
    }
    glyph.width = width;
    glyph.height = height;

    if (table.slots.Insert(key, uint32_t(table.records.size())))
        table.records.push_back(record);
    else
        table.records[table.slots.Find(key)] = record;
    return glyph;
}

void GlyphBitmapCache::RetainMarked(uint32_t mark)
{
    Table& table = *m_Table;
    if (std::all_of(table.records.begin(), table.records.end(),
                    [mark](const GlyphRecord& record) { return record.mark == mark; }))
        return;
    std::vector<GlyphRecord> records;
    PixelBlocks pixels;
    for (const GlyphRecord& record : table.records)
    {
        if (record.mark != mark)
            continue;
        GlyphRecord moved = record;
        if (record.glyph.pixels != nullptr)
        {
            const size_t bytes = size_t(record.glyph.width) * size_t(record.glyph.height);
            uint8_t* to = pixels.Take(bytes);
            std::memcpy(to, record.glyph.pixels, bytes);
            moved.glyph.pixels = to;
        }
        records.push_back(moved);
    }
    table.records.swap(records);
    table.pixels = std::move(pixels);
    table.slots.Clear();
    for (size_t i = 0; i < table.records.size(); ++i)
        table.slots.Set(table.records[i].key, uint32_t(i));
}

void GlyphBitmapCache::Clear()
{
    m_Table->slots.Clear();
    m_Table->records.clear();
    m_Table->pixels.Clear();
}

size_t GlyphBitmapCache::GetCount() const
{
    return m_Table->records.size();
}
