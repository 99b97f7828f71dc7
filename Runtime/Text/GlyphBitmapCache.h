#pragma once
// The glyphs a dynamic font has rendered, as they go into its texture (upright, rows packed),
// so that a rebuild of the texture copies them instead of asking FreeType again.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Text/GlyphKey.h"

// One rendered glyph: the pixels as the texture takes them, with the quad and advance
// FreeType gave; no pixels for an empty cell.
struct GlyphBitmap
{
    std::vector<uint8_t> pixels; // width x height, rows top first
    int width = 0, height = 0;
    Rectf vert = Rectf(0, 0, 0, 0);
    float advance = 0.0f;
    bool flipped = false;
};

// Turns a rendered bitmap (rows pitch bytes apart; null when the glyph has no pixels) into
// the texture's form: a glyph wider than high is turned a quarter (flipped), and a bitmap
// that came without pixels although it has an area becomes an empty cell without advance.
GlyphBitmap MakeGlyphBitmap(const uint8_t* bitmap, int width, int height, int pitch, const Rectf& vert,
                            float advance);

class GlyphBitmapCache
{
public:
    GlyphBitmapCache();
    ~GlyphBitmapCache();
    GlyphBitmapCache(const GlyphBitmapCache&) = delete;
    GlyphBitmapCache& operator=(const GlyphBitmapCache&) = delete;

    // Null when the glyph was not kept. The pointer holds until the next Insert, RetainIf or
    // Clear.
    const GlyphBitmap* Find(const GlyphKey& key) const;
    // Keeps the glyph under the key (replacing what was there) and answers the kept copy.
    const GlyphBitmap& Insert(const GlyphKey& key, GlyphBitmap glyph);
    // Keeps only the glyphs `keep` answers true for.
    void RetainIf(const std::function<bool(const GlyphKey&)>& keep);
    void Clear();
    size_t GetCount() const;

private:
    struct Table;
    std::unique_ptr<Table> m_Table;
};
