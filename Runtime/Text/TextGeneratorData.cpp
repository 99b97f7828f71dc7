#include "Runtime/Text/TextGeneratorData.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/Text/TextUTF16.h"

namespace
{
constexpr int kMaxPixelSize = 1000;
constexpr float kBoxPadding = 0.0001f;

int PixelSize(int size, float scaleFactor)
{
    return std::min(kMaxPixelSize, int(std::floor(float(size) * scaleFactor)));
}

float Round(float value)
{
    return std::floor(value + 0.5f);
}

void ResizeVertices(dynamic_array<UIVertex>& vertices, size_t count)
{
    vertices.clear();
    vertices.resize(count, DefaultUIVertex());
}
} // namespace

UIVertex DefaultUIVertex()
{
    UIVertex vertex;
    vertex.position = Vector3f(0.0f, 0.0f, 0.0f);
    vertex.normal = Vector3f(0.0f, 0.0f, -1.0f);
    vertex.color = ColorRGBA32(255, 255, 255, 255);
    vertex.uv0 = Vector2f(0.0f, 0.0f);
    vertex.uv1 = Vector2f(0.0f, 0.0f);
    vertex.tangent = Vector4f(1.0f, 0.0f, 0.0f, -1.0f);
    return vertex;
}

TextGeneratorData::TextGeneratorData()
    : m_Vertices(kMemDynamicArray), m_Characters(kMemDynamicArray), m_Lines(kMemDynamicArray)
{
}

bool TextGeneratorData::Populate(const std::string& text, TextRenderingPrivate::Font* font,
                                 const TextPopulateSettings& s)
{
    m_Valid = false;
    if (font == nullptr)
    {
        m_Vertices.clear();
        m_Characters.clear();
        m_Lines.clear();
        m_VertexCount = 0;
        return false;
    }

    TextGeneratorSettings layout;
    layout.boxWidth = s.horizontalOverflow == 1 ? FLT_MAX : s.extentsX * s.scaleFactor + kBoxPadding;
    layout.boxHeight = s.verticalOverflow == 1 ? FLT_MAX : s.extentsY * s.scaleFactor + kBoxPadding;
    int fontSize = PixelSize(s.fontSize, s.scaleFactor);
    const int minSize = PixelSize(s.resizeTextMinSize, s.scaleFactor);
    const int maxSize = std::max(minSize, PixelSize(s.resizeTextMaxSize, s.scaleFactor));
    if (s.resizeTextForBestFit)
        fontSize = std::min(std::max(fontSize, minSize), maxSize);
    const int anchor = s.anchor >= 0 && s.anchor <= 8 ? s.anchor : 0;

    layout.color = s.color;
    layout.fontSize = fontSize;
    layout.scaleFactor = s.scaleFactor;
    layout.richText = s.richText;
    layout.fontStyle = s.style;
    layout.lineSpacing = s.lineSpacing;
    layout.alignment = anchor % 3;
    layout.tabSize = 4;
    layout.pixelCorrect = true;
    layout.generateOutOfBounds = s.generateOutOfBounds;

    const std::vector<uint16_t> units = TextToUTF16(text);
    const size_t vertexCapacity = 4 * text.size() + 4;
    int size = fontSize, low = minSize, high = maxSize, best = fontSize;
    float ratio = 1.0f;
    std::unique_ptr<TextMeshGenerator> generator;
    for (bool final = false;;)
    {
        ResizeVertices(m_Vertices, vertexCapacity);
        layout.sizeScale = ratio;
        generator = std::make_unique<TextMeshGenerator>(units.data(), int(units.size()), font, layout, m_Vertices);
        const bool fits = generator->Prepare() ? generator->Generate() : false;
        if (!s.resizeTextForBestFit || final)
            break;
        if (fits)
        {
            low = size;
            best = size;
        }
        else
            high = size - 1;
        if (high < low)
            low = high = minSize;
        const int step = int(std::ceil(float(high - low) / 2.0f));
        if (high != low)
            size = low + step;
        else
        {
            size = best;
            final = true;
        }
        // A first size of 0 (the font's own) cannot be scaled: the search keeps it.
        ratio = fontSize != 0 ? float(size) / float(fontSize) : 1.0f;
    }

    m_FontSizeUsedForBestFit = size;
    int placement = anchor;
    if (generator->GetDefaultLineHeight() > layout.boxHeight && placement >= 3)
        placement %= 3;
    const Rectf bounds = generator->GetTextBounds();
    m_RectWidth = s.horizontalOverflow == 1 && s.updateBounds ? bounds.width : layout.boxWidth;
    m_RectHeight = s.verticalOverflow == 1 && s.updateBounds ? bounds.height : layout.boxHeight;
    const int column = placement % 3, row = placement / 3;
    const float columnX[3] = {0.0f, Round(m_RectWidth * 0.5f), Round(m_RectWidth)};
    const float spare = m_RectHeight - bounds.height;
    const float rowY[3] = {0.0f, Round(spare * 0.5f), Round(spare)};
    const float ox = columnX[column] - s.pivotX * m_RectWidth;
    const float oy = rowY[row] - (1.0f - s.pivotY) * m_RectHeight;

    m_VertexCount = std::min(generator->GetVertexCount(), int(m_Vertices.size()));
    for (int v = 0; v < m_VertexCount; ++v)
    {
        Vector3f& p = m_Vertices[size_t(v)].position;
        p.x += ox;
        p.y = -(p.y + oy);
    }
    m_Vertices.resize(size_t(m_VertexCount));

    const std::vector<Vector2f>& cursors = generator->GetCursorPositions();
    const std::vector<float>& advances = generator->GetAdvances();
    m_Characters.clear();
    for (size_t i = 0; i < cursors.size(); ++i)
        m_Characters.push_back(UICharInfo{Vector2f(cursors[i].x + ox, -(cursors[i].y + oy)),
                                          i < advances.size() ? advances[i] : 0.0f});
    m_Lines.clear();
    const std::vector<int>& starts = generator->GetLineStarts();
    const std::vector<float>& heights = generator->GetLineHeights();
    for (size_t i = 0; i < starts.size(); ++i)
        m_Lines.push_back(UILineInfo{starts[i], int32_t(heights[i])});
    m_Valid = true;
    return true;
}
