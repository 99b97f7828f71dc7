#pragma once
// The one text layout engine: lays a UTF-16 string out into four vertices per character,
// up to eight index lists (one per rich-text material), the cursor position and advance of
// every character and the start and height of every line. Its frame has x to the right
// from the line start and y downward from the top of the text. One generator per layout:
// construct, Prepare, Generate, read, discard.
#include <cstdint>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Text/RichText.h"
#include "Runtime/Text/UIVertex.h"

namespace TextRenderingPrivate
{
class Font;
}

constexpr int kMaxTextMaterials = 8;
// Every 16-bit index stays below 65536.
constexpr int kMaxTextCharacters = 16382;

struct TextGeneratorSettings
{
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int fontSize = 0;
    float scaleFactor = 1.0f;
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    bool richText = false;
    int fontStyle = 0;
    float lineSpacing = 1.0f;
    int alignment = 0;
    int tabSize = 4;
    bool pixelCorrect = false;
    float sizeScale = 1.0f;
    bool generateOutOfBounds = false;
};

class TextMeshGenerator
{
public:
    // The output's size fixes the character capacity: (size - 4) / 4.
    TextMeshGenerator(const uint16_t* text, int length, TextRenderingPrivate::Font* font,
                      const TextGeneratorSettings& settings, dynamic_array<UIVertex>& output);

    // Parses markup, requests the glyphs and sizes the outputs; whether one line of the
    // default height fits the height limit.
    bool Prepare();
    // Lays out every character; false when a line went beyond the height limit or layout
    // stopped early.
    bool Generate();
    Rectf GetTextBounds() const;

    int GetVertexCount() const { return m_WriteIndex * 4; }
    int GetCharacterCount() const { return m_Count; }
    int GetMaterialCount() const { return m_MaterialCount; }
    std::vector<uint16_t>& GetIndices(int material) { return m_Indices[material]; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_Cursors; }
    const std::vector<float>& GetAdvances() const { return m_Advances; }
    const std::vector<int>& GetLineStarts() const { return m_LineStarts; }
    const std::vector<float>& GetLineHeights() const { return m_LineHeights; }
    float GetDefaultLineHeight() const { return m_DefaultLineHeight; }

private:
    float Round(float value) const;
    float FormatHeight(int size) const;
    float LineShift(float height) const;
    void WriteCollapsed(int index);
    void AddQuadIndices(int index, int material);
    void MoveCharacters(int first, int end, float dx, float dy);
    void AlignLine(int first, int count, float width);
    // Applies the tags starting at or before i; may move i past the markup.
    void ApplyTagsAt(int& i);
    bool Glyph(int i, int c);
    bool Wrap(int i);
    void Space(int i);
    bool Tab(int i);
    bool LineFeed(int i);
    float MaxHeight(int first, int end) const;
    float KerningBetween(int previous, int current) const;

    const uint16_t* m_Text;
    int m_Length;
    TextRenderingPrivate::Font* m_Font;
    TextGeneratorSettings m_Settings;
    dynamic_array<UIVertex>& m_Output;

    int m_BasePixelSize = 0;
    std::vector<TextFormatTag> m_Tags;
    TextFormatStack m_Stack;
    std::vector<uint16_t> m_Indices[kMaxTextMaterials];
    std::vector<Vector2f> m_Cursors;
    std::vector<float> m_Advances;
    std::vector<float> m_Heights;
    std::vector<int> m_LineStarts;
    std::vector<float> m_LineHeights;

    int m_Count = 0;
    int m_WriteIndex = 0;
    int m_MaterialCount = 1;
    int m_TabWidth = 1;
    float m_DefaultLineHeight = 0.0f;
    bool m_Prepared = false;

    float m_PenX = 0.0f, m_PenY = 0.0f;
    float m_LineHeight = 0.0f;
    float m_LineWidth = 0.0f;
    float m_WordWidth = 0.0f;
    float m_TrailWidth = 0.0f;
    int m_TrailCount = 0;
    float m_TrailStartX = 0.0f;
    int m_TrailStartIndex = 0;
    float m_WordStartX = 0.0f;
    float m_MaxLineWidth = 0.0f;
    int m_LineStart = 0;
    int m_WordStart = 0;
    int m_Previous = -1;
    size_t m_TagIndex = 0;
    bool m_Fits = true;
};
