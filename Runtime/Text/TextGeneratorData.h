#pragma once
// The native half of the scripting text generator: the vertices, characters and lines of
// the last layout, placed in the script's rectangle by anchor and pivot and flipped to y up,
// with the size a best-fit search settled on.
#include <string>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Text/UIVertex.h"

namespace TextRenderingPrivate
{
class Font;
}

struct UICharInfo
{
    Vector2f cursorPos;
    float charWidth;
};

struct UILineInfo
{
    int32_t startCharIdx;
    int32_t height;
};

struct TextPopulateSettings
{
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int fontSize = 0;
    float scaleFactor = 1.0f;
    float lineSpacing = 1.0f;
    int style = 0;
    bool richText = false;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 0;
    int resizeTextMaxSize = 0;
    int verticalOverflow = 0; // 0 truncate, 1 overflow
    int horizontalOverflow = 0; // 0 wrap, 1 overflow
    bool updateBounds = false;
    int anchor = 0;
    float extentsX = 0.0f, extentsY = 0.0f;
    float pivotX = 0.0f, pivotY = 0.0f;
    bool generateOutOfBounds = false;
};

// What the resize of the vertex array fills new vertices with.
UIVertex DefaultUIVertex();

class TextGeneratorData
{
public:
    TextGeneratorData();

    // Lays the UTF-8 text out; valid when a layout completed. Without a font nothing is laid
    // out and the results are emptied, so every reader agrees that there are none.
    bool Populate(const std::string& text, TextRenderingPrivate::Font* font, const TextPopulateSettings& settings);

    bool IsValid() const { return m_Valid; }
    float GetRectWidth() const { return m_RectWidth; }
    float GetRectHeight() const { return m_RectHeight; }
    int GetVertexCount() const { return m_Valid ? m_VertexCount : 0; }
    int GetCharacterCount() const { return m_Valid ? int(m_Characters.size()) : 0; }
    int GetLineCount() const { return m_Valid ? int(m_Lines.size()) : 0; }
    int GetFontSizeUsedForBestFit() const { return m_FontSizeUsedForBestFit; }
    const dynamic_array<UIVertex>& GetVertices() const { return m_Vertices; }
    const dynamic_array<UICharInfo>& GetCharacters() const { return m_Characters; }
    const dynamic_array<UILineInfo>& GetLines() const { return m_Lines; }

private:
    dynamic_array<UIVertex> m_Vertices;
    dynamic_array<UICharInfo> m_Characters;
    dynamic_array<UILineInfo> m_Lines;
    bool m_Valid = false;
    float m_RectWidth = 0.0f, m_RectHeight = 0.0f;
    int m_VertexCount = 0;
    int m_FontSizeUsedForBestFit = 0;
};
