#pragma once
// Inline markup of drawn text: bold, italic, colour, size, material and image quads. The
// markup stays in the string; the scanner leaves a list of tag records or, for markup
// that does not nest properly, an empty list.
#include <cstdint>
#include <vector>
#include "Runtime/Core/Math/Color.h"

enum TextFormatFlags : int
{
    kFormatBold = 1,
    kFormatItalic = 2,
    kFormatColor = 4,
    kFormatSize = 8,
    kFormatMaterial = 16,
    kFormatQuad = 32,
    kFormatClosing = 32768,
};

struct TextFormatTag
{
    int start = 0;
    int length = 0;
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int size = 0;
    int material = 0;
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
    int flags = 0;

    bool IsClosing() const { return (flags & kFormatClosing) != 0; }
};

struct TextFormat
{
    int style = 0;
    ColorRGBA32 color;
    int size = 0;
    int material = 0;
};

class TextFormatStack
{
public:
    explicit TextFormatStack(const TextFormat& base) : m_Entries(1, base) {}
    const TextFormat& Top() const { return m_Entries.back(); }
    // A closing record pops (never the base entry); an opening one pushes a changed copy.
    void ApplyTag(const TextFormatTag& tag);

private:
    std::vector<TextFormat> m_Entries;
};

// Scans length UTF-16 units into tags; invalid markup leaves tags empty.
void ParseRichTextTags(const uint16_t* text, int length, std::vector<TextFormatTag>& tags);
// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name; anything else is white.
ColorRGBA32 ParseColorValue(const char* value, int length);
