#pragma once
// The glyphs a dynamic font has rendered, as they go into its texture (upright, rows packed),
// so that a rebuild of the texture copies them instead of asking FreeType again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Text/GlyphKey.h"

// One kept glyph: width x height pixels, rows top first, as the texture takes them (null for
// an empty cell), with the quad and advance FreeType gave.
struct GlyphBitmap
{
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    Rectf vert = Rectf(0, 0, 0, 0);
    float advance = 0.0f;
    bool flipped = false;
};

class GlyphBitmapCache
{
public:
    GlyphBitmapCache();
    ~GlyphBitmapCache();
    GlyphBitmapCache(const GlyphBitmapCache&) = delete;
    GlyphBitmapCache& operator=(const GlyphBitmapCache&) = delete;

    // False when the glyph was not kept; a kept glyph takes the mark. The pixels of a kept
    // glyph stay where they are until RetainMarked or Clear.
    bool Find(const GlyphKey& key, uint32_t mark, GlyphBitmap& glyph);
    // Keeps a rendered bitmap (rows pitch bytes apart; null when the glyph has no pixels) in
    // the texture's form under the key, with the mark, replacing what the key held, and
    // answers it as Find would: a glyph wider than high is turned a quarter (flipped), and
    // one that came without pixels although it has an area becomes an empty cell without
    // advance.
    GlyphBitmap Insert(const GlyphKey& key, uint32_t mark, const uint8_t* bitmap, int width, int height, int pitch,
                       const Rectf& vert, float advance);
    // Drops every glyph whose mark differs.
    void RetainMarked(uint32_t mark);
    void Clear();
    size_t GetCount() const;

private:
    struct Table;
    std::unique_ptr<Table> m_Table;
};
