#include "Runtime/Text/TextMeshGenerator.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Text/Font.h"

using TextRenderingPrivate::Font;

namespace
{
// Truncated toward zero; fonts and scripts can bring values no int holds (or not a number),
// whose cast would be undefined: held at the int range, 0 for not a number.
int TruncateToInt(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return int(value);
}

TextFormat BaseFormat(const TextGeneratorSettings& settings, int basePixelSize)
{
    TextFormat format;
    format.style = settings.fontStyle;
    format.color = settings.color;
    format.size = basePixelSize;
    format.material = 0;
    return format;
}

int BasePixelSizeOf(const TextGeneratorSettings& settings, const Font* font)
{
    const int size = settings.fontSize != 0 ? settings.fontSize : (font != nullptr ? font->GetFontSize() : 0);
    return TruncateToInt(std::floor(settings.sizeScale * float(size) + 0.5f));
}
} // namespace

TextMeshGenerator::TextMeshGenerator(const uint16_t* text, int length, Font* font,
                                     const TextGeneratorSettings& settings, dynamic_array<UIVertex>& output)
    : m_Text(text), m_Length(std::max(0, length)), m_Font(font), m_Settings(settings), m_Output(output),
      m_BasePixelSize(BasePixelSizeOf(settings, font)), m_Stack(BaseFormat(settings, m_BasePixelSize))
{
}

float TextMeshGenerator::Round(float value) const
{
    return m_Settings.pixelCorrect ? std::floor(value + 0.5f) : value;
}

float TextMeshGenerator::FormatHeight(int size) const
{
    float h = (size != 0 && m_Font->GetFontSize() != 0)
                  ? float(size) * m_Font->GetLineSpacing() / float(m_Font->GetFontSize())
                  : m_Font->GetLineSpacing();
    h *= m_Settings.lineSpacing;
    return Round(h);
}

float TextMeshGenerator::LineShift(float height) const
{
    if (!m_Font->IsDynamic())
        return height - m_DefaultLineHeight;
    const float q = m_Settings.lineSpacing != 0.0f ? height / m_Settings.lineSpacing : 0.0f;
    const float d = m_Font->GetAscent() * (q * float(m_Font->GetFontSize()) / m_Font->GetLineSpacing() /
                                               float(m_Font->GetFontSize()) -
                                           1.0f);
    return Round(d);
}

bool TextMeshGenerator::Prepare()
{
    m_Prepared = true;
    if (m_Font == nullptr)
    {
        m_Count = 0;
        m_Cursors.assign(1, Vector2f());
        m_Advances.assign(1, 0.0f);
        m_Heights.assign(1, 0.0f);
        m_Fits = false;
        return false;
    }
    if (m_Settings.richText)
        ParseRichTextTags(m_Text, m_Length, m_Tags);
    m_MaterialCount = 1;
    int smallest = INT_MAX;
    for (TextFormatTag& tag : m_Tags)
    {
        if (tag.IsClosing())
            continue;
        if (tag.flags & kFormatSize)
        {
            tag.size = tag.size != 0 ? TruncateToInt(float(tag.size) * m_Settings.scaleFactor * m_Settings.sizeScale)
                                     : TruncateToInt(float(m_BasePixelSize) * m_Settings.scaleFactor);
            smallest = std::min(smallest, tag.size);
        }
        if (tag.flags & (kFormatMaterial | kFormatQuad))
        {
            if (unsigned(tag.material) >= unsigned(kMaxTextMaterials))
            {
                ErrorString(("Only " + std::to_string(kMaxTextMaterials) + " materials are allowed per TextMesh.")
                                .c_str());
                tag.material = 0;
            }
            m_MaterialCount = std::max(m_MaterialCount, tag.material + 1);
        }
    }

    // A texture rebuild calls into scripts, which must not destroy objects under the layout.
    const bool destructionWasDisabled = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    const uint16_t space = ' ';
    m_Font->CacheFontForText(&space, 1, m_BasePixelSize, unsigned(m_Settings.fontStyle), std::vector<TextFormatTag>());
    const std::vector<TextFormatTag> tagsCopy = m_Tags;
    m_Font->CacheFontForText(m_Text, m_Length, m_BasePixelSize, unsigned(m_Settings.fontStyle), tagsCopy);
    SetDisableImmediateDestruction(destructionWasDisabled);

    float spaceAdvance = m_Font->GetCharacterAdvance(' ', m_BasePixelSize, unsigned(m_Settings.fontStyle));
    if (spaceAdvance == 0.0f)
        spaceAdvance = 4.0f;
    // A tab stop distance of 0 would stop nowhere: one pixel at least.
    m_TabWidth = std::max(1, TruncateToInt(float(m_Settings.tabSize) * spaceAdvance));

    const int s = std::min(m_BasePixelSize, smallest);
    float lineHeight = (s != 0 && m_Font->GetFontSize() != 0)
                           ? float(s) * m_Font->GetLineSpacing() / float(m_Font->GetFontSize())
                           : m_Font->GetLineSpacing();
    lineHeight *= m_Settings.lineSpacing;
    m_DefaultLineHeight = Round(lineHeight);
    m_LineHeight = m_DefaultLineHeight;

    m_PenX = m_PenY = 0.0f;
    const int capacity = m_Output.size() >= 4 ? int((m_Output.size() - 4) / 4) : 0;
    m_Count = std::min(m_Length, capacity);
    if (4 * int64_t(m_Count) + 4 >= 65536)
    {
        ErrorString("String too long for TextMeshGenerator. Cutting off characters.");
        m_Count = kMaxTextCharacters;
    }
    m_Cursors.assign(size_t(m_Count) + 1, Vector2f());
    m_Advances.assign(size_t(m_Count) + 1, 0.0f);
    m_Heights.assign(size_t(m_Count) + 1, 0.0f);
    m_WriteIndex = 0;
    m_Fits = m_DefaultLineHeight <= m_Settings.boxHeight;
    return m_Fits;
}

void TextMeshGenerator::WriteCollapsed(int index)
{
    if (size_t(4 * index + 3) >= m_Output.size())
        return;
    for (int v = 0; v < 4; ++v)
    {
        UIVertex& vertex = m_Output[size_t(4 * index + v)];
        vertex.position = Vector3f(m_PenX, m_PenY, 0.0f);
        vertex.color = m_Stack.Top().color;
        vertex.uv0 = Vector2f(0.0f, 0.0f);
    }
    m_WriteIndex = index + 1;
}

void TextMeshGenerator::AddQuadIndices(int index, int material)
{
    std::vector<uint16_t>& list = m_Indices[material];
    const uint16_t base = uint16_t(4 * index);
    const uint16_t quad[6] = {uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3),
                              base};
    list.insert(list.end(), quad, quad + 6);
}

void TextMeshGenerator::MoveCharacters(int first, int end, float dx, float dy)
{
    for (int k = first; k < end && k <= m_Count; ++k)
    {
        for (int v = 0; v < 4; ++v)
        {
            if (size_t(4 * k + v) >= m_Output.size())
                break;
            Vector3f& p = m_Output[size_t(4 * k + v)].position;
            p.x += dx;
            p.y += dy;
        }
        m_Cursors[size_t(k)].x += dx;
        m_Cursors[size_t(k)].y += dy;
    }
}

void TextMeshGenerator::AlignLine(int first, int count, float width)
{
    if (m_Settings.alignment == 1)
        MoveCharacters(first, first + count, Round(-width / 2.0f), 0.0f);
    else if (m_Settings.alignment == 2)
        MoveCharacters(first, first + count, -width, 0.0f);
}

float TextMeshGenerator::MaxHeight(int first, int end) const
{
    float h = 0.0f;
    for (int k = first; k < end && k <= m_Count; ++k)
        h = std::max(h, m_Heights[size_t(k)]);
    return h;
}

void TextMeshGenerator::ApplyTagsAt(int& i)
{
    while (m_TagIndex < m_Tags.size() && m_Tags[m_TagIndex].start <= i)
    {
        const TextFormatTag& tag = m_Tags[m_TagIndex];
        const int end = i + tag.length;
        const int markupEnd = std::min(end, m_Count);
        // Markup characters draw nothing: collapsed quads at the pen, advance 0.
        for (int k = i; k < markupEnd; ++k)
        {
            WriteCollapsed(k);
            m_Heights[size_t(k)] = m_LineHeight;
            m_Cursors[size_t(k)] = Vector2f(m_PenX, m_PenY);
            m_Advances[size_t(k)] = 0.0f;
        }
        if (end > m_Count)
        {
            i = m_Count;
            m_Heights[size_t(i)] = m_LineHeight;
            m_TagIndex = m_Tags.size();
            return;
        }
        i = end;
        m_Stack.ApplyTag(tag);
        if ((tag.flags & kFormatQuad) && !tag.IsClosing() && i > 0)
        {
            const int q = i - 1;
            const int fontSize = m_Font->GetFontSize();
            const int formatSize = m_Stack.Top().size != 0 ? m_Stack.Top().size : fontSize;
            const float ascent = m_Font->GetAscent();
            const float a = fontSize != 0 ? ascent * float(formatSize) / float(fontSize) : ascent;
            // A quad of height 0 has no width: it takes no space and draws nothing.
            if (tag.height != 0.0f && size_t(4 * q + 3) < m_Output.size())
            {
                const float w = a * (tag.width / tag.height);
                const float top = m_PenY + ascent - a;
                const float bottom = m_PenY + ascent;
                const Vector2f corners[4] = {{m_PenX, top}, {m_PenX + w, top}, {m_PenX + w, bottom}, {m_PenX, bottom}};
                const Vector2f uvs[4] = {{tag.x, tag.y + tag.height},
                                         {tag.x + tag.width, tag.y + tag.height},
                                         {tag.x + tag.width, tag.y},
                                         {tag.x, tag.y}};
                for (int v = 0; v < 4; ++v)
                {
                    UIVertex& vertex = m_Output[size_t(4 * q + v)];
                    vertex.position = Vector3f(corners[v].x, corners[v].y, 0.0f);
                    vertex.uv0 = uvs[v];
                    vertex.color = m_Stack.Top().color;
                }
                const float advance = Round(w);
                m_Advances[size_t(q)] = advance;
                m_PenX += advance;
                m_LineWidth = m_PenX;
                m_LineHeight = std::max(m_LineHeight, w);
                AddQuadIndices(q, m_Stack.Top().material);
            }
        }
        ++m_TagIndex;
    }
    m_Heights[size_t(i)] = FormatHeight(m_Stack.Top().size);
}

float TextMeshGenerator::KerningBetween(int previous, int current) const
{
    const int8_t first = int8_t(uint8_t(previous & 0xff));
    const int8_t second = int8_t(uint8_t(current & 0xff));
    for (const auto& pair : m_Font->GetKerningValues())
    {
        if (int8_t(uint8_t(pair.first.first & 0xff)) == first && int8_t(uint8_t(pair.first.second & 0xff)) == second)
        {
            float k = pair.second;
            if (m_BasePixelSize != 0 && m_Font->GetFontSize() != 0)
                k = k * float(m_BasePixelSize) / float(m_Font->GetFontSize());
            return Round(k);
        }
    }
    return 0.0f;
}

bool TextMeshGenerator::Glyph(int i, int c)
{
    const TextFormat& f = m_Stack.Top();
    Rectf r, u;
    bool flipped = false;
    m_Font->GetCharacterRenderInfo(c, f.size, unsigned(f.style), &r, &u, &flipped);
    float advance = m_Font->GetCharacterAdvance(c, f.size, unsigned(f.style));
    advance = Round(advance);
    r = Rectf(Round(r.x), Round(r.y), Round(r.width), Round(r.height));
    m_Advances[size_t(i)] = advance;

    if (!m_Font->GetKerningValues().empty() && m_Previous != -1)
    {
        const float k = KerningBetween(m_Previous, c);
        m_PenX += k;
        m_LineWidth += k;
        m_WordWidth += k;
    }

    const Vector2f corners[4] = {{m_PenX + r.x, m_PenY - r.y},
                                 {m_PenX + r.x + r.width, m_PenY - r.y},
                                 {m_PenX + r.x + r.width, m_PenY - (r.y + r.height)},
                                 {m_PenX + r.x, m_PenY - (r.y + r.height)}};
    Vector2f uvs[4] = {{u.x, u.y + u.height}, {u.x + u.width, u.y + u.height}, {u.x + u.width, u.y}, {u.x, u.y}};
    if (flipped)
        std::swap(uvs[0], uvs[2]);
    if (size_t(4 * i + 3) < m_Output.size())
    {
        for (int v = 0; v < 4; ++v)
        {
            UIVertex& vertex = m_Output[size_t(4 * i + v)];
            vertex.position = Vector3f(corners[v].x, corners[v].y, 0.0f);
            vertex.uv0 = uvs[v];
            vertex.color = f.color;
        }
        m_WriteIndex = i + 1;
    }
    AddQuadIndices(i, f.material);
    m_LineHeight = std::max(m_LineHeight, m_Heights[size_t(i)]);

    if (m_Settings.boxWidth > 0.0f && m_PenX + advance > m_Settings.boxWidth && !Wrap(i))
        return false;

    m_WordWidth += advance;
    m_PenX += advance;
    m_LineWidth += m_TrailWidth + advance;
    m_TrailWidth = 0.0f;
    m_TrailCount = 0;
    m_Previous = c;
    return true;
}

bool TextMeshGenerator::Wrap(int i)
{
    if (m_WordStart == m_LineStart)
    {
        m_WordStart = i;
        m_WordWidth = 0.0f;
        m_TrailStartX = m_WordStartX = m_PenX;
        m_TrailStartIndex = m_LineStart;
    }
    float h = m_WordStart > m_LineStart ? MaxHeight(m_LineStart, m_WordStart) : m_Heights[size_t(m_LineStart)];
    m_LineHeight = std::max(m_DefaultLineHeight, MaxHeight(m_WordStart, i + 1));

    bool wrap = true;
    if (m_PenY + h + m_LineHeight > m_Settings.boxHeight)
    {
        m_Fits = false;
        if (!m_Settings.generateOutOfBounds)
        {
            wrap = false;
            h = std::max(h, MaxHeight(m_WordStart, i));
        }
    }
    const float d = LineShift(h);
    if (d != 0.0f)
        MoveCharacters(m_LineStart, wrap ? m_WordStart : i, 0.0f, d);
    m_LineStarts.push_back(m_LineStart);
    m_LineHeights.push_back(h);

    if (!wrap)
    {
        // The overflowing glyph is dropped with its indices.
        m_WriteIndex = i;
        std::vector<uint16_t>& list = m_Indices[m_Stack.Top().material];
        if (list.size() >= 6)
            list.resize(list.size() - 6);
        AlignLine(m_LineStart, i - m_LineStart - m_TrailCount, m_PenX - m_TrailWidth);
        m_MaxLineWidth = std::max(m_MaxLineWidth, m_PenX);
        m_PenY += h;
        return false;
    }
    AlignLine(m_LineStart, m_WordStart - m_LineStart, m_TrailStartX);
    m_MaxLineWidth = std::max(m_MaxLineWidth, m_WordStartX);
    m_PenY += h;
    MoveCharacters(m_WordStart, i + 1, -m_WordStartX, h);
    m_PenX -= m_WordStartX;
    m_LineWidth = m_WordWidth;
    m_LineStart = m_WordStart;
    m_WordStartX = 0.0f;
    m_TrailStartIndex = m_WordStart;
    return true;
}

void TextMeshGenerator::Space(int i)
{
    WriteCollapsed(i);
    const TextFormat& f = m_Stack.Top();
    const float advance = m_Font->GetCharacterAdvance(' ', f.size, unsigned(f.style));
    m_Advances[size_t(i)] = advance;
    if (m_TrailCount == 0)
    {
        m_TrailStartX = m_PenX;
        m_TrailStartIndex = i;
    }
    m_TrailWidth += advance;
    m_TrailCount += 1;
    m_WordStart = i + 1;
    m_WordWidth = 0.0f;
    m_WordStartX = m_PenX + advance;
    m_PenX += advance;
}

bool TextMeshGenerator::Tab(int i)
{
    if (m_TrailCount == 0)
    {
        m_TrailStartX = m_PenX;
        m_TrailStartIndex = i;
    }
    m_TrailWidth = 0.0f;
    m_TrailCount = 0;
    // In 64 bits from a clamped quotient: a pen far out (or not a number) has no int stop.
    const int64_t stops = int64_t(TruncateToInt(std::floor(m_PenX / float(m_TabWidth)))) + 1;
    const float next = float(stops * int64_t(m_TabWidth));
    m_Advances[size_t(i)] = 0.0f;
    if (m_Settings.boxWidth > 0.0f && next > m_Settings.boxWidth)
        return LineFeed(i);
    m_PenX = m_LineWidth = next;
    WriteCollapsed(i);
    m_WordStart = i + 1;
    m_WordWidth = 0.0f;
    m_WordStartX = m_PenX;
    return true;
}

bool TextMeshGenerator::LineFeed(int i)
{
    WriteCollapsed(i);
    m_Advances[size_t(i)] = 0.0f;
    AlignLine(m_LineStart, i - m_LineStart + 1, m_LineWidth);
    const float d = LineShift(m_LineHeight);
    if (d != 0.0f)
        MoveCharacters(m_LineStart, i + 1, 0.0f, d);
    m_LineStarts.push_back(m_LineStart);
    m_LineHeights.push_back(m_LineHeight);
    m_MaxLineWidth = std::max(m_MaxLineWidth, m_LineWidth);
    m_PenY += m_LineHeight;
    const bool room = m_PenY + m_Heights[size_t(i)] <= m_Settings.boxHeight;
    if (!room && !m_Settings.generateOutOfBounds)
        return false;
    m_LineHeight = m_DefaultLineHeight;
    m_PenX = 0.0f;
    m_LineWidth = 0.0f;
    m_TrailWidth = 0.0f;
    m_TrailCount = 0;
    m_LineStart = m_WordStart = m_TrailStartIndex = i + 1;
    return room;
}

bool TextMeshGenerator::Generate()
{
    if (!m_Prepared)
        Prepare();
    if (m_Font == nullptr)
        return false;
    for (int i = 0; i <= m_Count; ++i)
    {
        ApplyTagsAt(i);
        const int c = i < m_Count ? m_Text[i] : 10;
        m_Cursors[size_t(i)] = Vector2f(m_PenX, m_PenY);
        switch (c)
        {
        case 9:
            if (!Tab(i))
                return false;
            break;
        case 32: Space(i); break;
        case 10:
            if (!LineFeed(i))
            {
                if (i != m_Count)
                    m_Fits = false;
                if (!m_Settings.generateOutOfBounds)
                    return m_Fits;
            }
            break;
        default:
            if (!Glyph(i, c))
                return false;
            break;
        }
    }
    return m_Fits;
}

Rectf TextMeshGenerator::GetTextBounds() const
{
    const float m = m_MaxLineWidth;
    switch (m_Settings.alignment)
    {
    case 0: return Rectf(0.0f, 0.0f, Round(m), m_PenY);
    case 1:
        if (m_Settings.pixelCorrect)
            return Rectf(-std::floor(m / 2.0f + 0.5f), 0.0f, Round(m), m_PenY);
        return Rectf(-m / 2.0f, 0.0f, m, m_PenY);
    case 2:
    {
        const float w = Round(m);
        return Rectf(-w, 0.0f, std::fabs(w), m_PenY);
    }
    default: return Rectf(0.0f, 0.0f, 0.0f, m_PenY);
    }
}
