#pragma once
// The glyphs a dynamic font has rendered, as they go into its texture (upright, rows packed),
// so that a rebuild of the texture copies them instead of asking FreeType again.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>
#include "Runtime/Core/Math/Rect.h"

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
    struct Key
    {
        uint32_t index;
        int32_t size;
        int32_t style;
        bool operator==(const Key& other) const
        {
            return index == other.index && size == other.size && style == other.style;
        }
    };

    // Null when the glyph was not kept.
    const GlyphBitmap* Find(const Key& key) const;
    // Keeps the glyph under the key (replacing what was there) and answers the kept copy.
    const GlyphBitmap& Insert(const Key& key, GlyphBitmap glyph);
    // Keeps only the glyphs `keep` answers true for.
    template <class Predicate> void RetainIf(Predicate keep)
    {
        for (auto it = m_Glyphs.begin(); it != m_Glyphs.end();)
            it = keep(it->first) ? std::next(it) : m_Glyphs.erase(it);
    }
    void Clear() { m_Glyphs.clear(); }
    size_t GetCount() const { return m_Glyphs.size(); }

private:
    struct KeyHash
    {
        size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, GlyphBitmap, KeyHash> m_Glyphs;
};
