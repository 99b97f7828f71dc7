#pragma once
// The key of a glyph in the font's tables: a character (or table index), a size and a style.
#include <cstddef>
#include <cstdint>

struct GlyphKey
{
    uint32_t index = 0;
    int32_t size = 0;
    int32_t style = 0;
    // Always 0 in a real key; the hash tables mark their empty and erased slots with it.
    uint32_t marker = 0;

    bool operator==(const GlyphKey& other) const
    {
        return index == other.index && size == other.size && style == other.style && marker == other.marker;
    }
};

inline GlyphKey MakeGlyphKey(uint32_t index, int32_t size, int32_t style)
{
    GlyphKey key;
    key.index = index;
    key.size = size;
    key.style = style;
    return key;
}

// The key the hash tables mark empty slots with; no real key equals it.
inline GlyphKey EmptyGlyphKey()
{
    GlyphKey key;
    key.marker = 1;
    return key;
}

struct GlyphKeyHash
{
    size_t operator()(const GlyphKey& key) const
    {
        uint64_t value = (uint64_t(key.index) << 32) ^ (uint64_t(uint32_t(key.size)) << 7) ^
                         (uint64_t(uint32_t(key.style)) << 1) ^ uint64_t(key.marker);
        value ^= value >> 33;
        value *= 0xff51afd7ed558ccdull;
        value ^= value >> 33;
        return size_t(value);
    }
};
