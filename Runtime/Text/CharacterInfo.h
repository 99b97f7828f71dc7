#pragma once
// One glyph of a font: where it sits in the font texture, its quad relative to the pen
// and the baseline, and its advance.
#include <cstdint>
#include "Runtime/Core/Math/Rect.h"

struct CharacterInfo
{
    // Character code minus the font's start offset; -1 in stored data: the list position.
    uint32_t index = uint32_t(-1);
    Rectf uv = Rectf(0, 0, 0, 0);
    Rectf vert = Rectf(0, 0, 0, 0);
    float width = 0.0f;
    int32_t size = 0;
    int32_t style = 0;
    int32_t lastUsedFrame = 0;
    bool flipped = false;

    static const char* GetTypeString() { return "CharacterInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // The character cache's order: index (unsigned), size, style.
    bool operator<(const CharacterInfo& other) const
    {
        if (index != other.index)
            return index < other.index;
        if (size != other.size)
            return size < other.size;
        return style < other.style;
    }
};
