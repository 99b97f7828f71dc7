#include "Runtime/Text/Font.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/FontCallbacks.h"
#include "Runtime/Text/RichText.h"

namespace TextRenderingPrivate
{
namespace
{
const char kOverridesOnlyForDynamic[] = "Font size and style overrides are only supported for dynamic fonts.";
const char kTextureTooLarge[] = "Failed to generate dynamic font texture, because all the needed characters do not "
                                "fit onto a single texture. Try using less text or a smaller font size.";
constexpr uint32_t kTextureLimit = 4096;
constexpr int kFastTableSize = 256;
// Rows of zeros for clearing the texture on the device path; at least one row of the widest
// texture.
const uint8_t kZeroRows[256 * 1024] = {};
static_assert(sizeof(kZeroRows) >= kTextureLimit, "a texture row fits the zero rows");

int CurrentFrame()
{
    TimeSourceInterface* time = GetTimeSource();
    return time != nullptr ? time->GetFrameCount() : 0;
}

uint32_t NextPowerOfTwo(uint32_t value)
{
    uint32_t result = 1;
    while (result < value && result < 0x80000000u)
        result <<= 1;
    return result;
}

// factor x size for a block side, 0 for a negative size; in 64 bits, as a stored font size
// can be as large as an int holds.
uint32_t SizeTimes(int factor, int size)
{
    const int64_t product = int64_t(factor) * int64_t(size);
    return product <= 0 ? 0u : uint32_t(std::min<int64_t>(product, int64_t(0x80000000u)));
}

int gRebuildNesting = 0;

Texture2D* AsTexture2D(Texture* texture)
{
    return texture != nullptr && texture->IsDerivedFrom(ClassID(Texture2D)) ? static_cast<Texture2D*>(texture)
                                                                              : nullptr;
}
} // namespace

Font::Font(MemoryLabel label)
    : TextRendering::Font(label), m_FontData(label), m_FaceMap(new FontFaceMap())
{
    m_FastTable.resize(kFastTableSize);
    ResetPackingBlock();
}

Font::~Font()
{
    DestroyFaces();
}

void Font::Reset()
{
    Super::Reset();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

inline int Font::MapCharacter(int character) const
{
    if (m_ConvertCase == 2 || m_ConvertCase == 1)
    {
        int low = character & 0xff;
        if (m_ConvertCase == 2 && low >= 'A' && low <= 'Z')
            low += 32;
        else if (m_ConvertCase == 1 && low >= 'a' && low <= 'z')
            low -= 32;
        character = int(int8_t(uint8_t(low)));
    }
    // Wraps as the unsigned table index it becomes: a stored offset can be any int.
    return int(uint32_t(character) - uint32_t(m_AsciiStartOffset));
}

// Out of line, so that the lookups, which seldom log, take the size and style test inline.
__attribute__((noinline, cold)) static void DropOverrides(int& size, unsigned& style)
{
    ErrorString(kOverridesOnlyForDynamic);
    size = 0;
    style = 0;
}

inline void Font::NormalizeSizeAndStyle(int& size, unsigned& style) const
{
    if (size == m_FontSize)
        size = 0;
    if (!IsDynamic() && (size != 0 || style != 0))
        DropOverrides(size, style);
}

inline CharacterInfo* Font::FindEntry(unsigned index, int size, unsigned style)
{
    if (index <= 255 && size == 0 && style == 0)
        return &m_FastTable[index];
    return m_CharacterCache.Find(index, size, int32_t(style));
}

inline const CharacterInfo* Font::FindEntry(unsigned index, int size, unsigned style) const
{
    return const_cast<Font*>(this)->FindEntry(index, size, style);
}

void Font::GetCharacterRenderInfo(int character, int size, unsigned style, Rectf* vert, Rectf* uv,
                                  bool* flipped) const
{
    NormalizeSizeAndStyle(size, style);
    const CharacterInfo* entry = FindEntry(unsigned(MapCharacter(character)), size, style);
    if (entry == nullptr)
    {
        *vert = Rectf(0, 0, 0, 0);
        *uv = Rectf(0, 0, 0, 0);
        *flipped = false;
        return;
    }
    *vert = entry->vert;
    *uv = entry->uv;
    *flipped = entry->flipped;
}

bool Font::HasCharacter(int character, int size, unsigned style)
{
    NormalizeSizeAndStyle(size, style);
    const unsigned index = unsigned(MapCharacter(character));
    CharacterInfo* entry = FindEntry(index, size, style);
    if (entry == nullptr)
        return false;
    const bool fast = index <= 255 && size == 0 && style == 0;
    if (fast && entry->width == 0.0f)
        return false;
    entry->lastUsedFrame = CurrentFrame();
    return true;
}

float Font::GetCharacterAdvance(int character, int size, unsigned style) const
{
    NormalizeSizeAndStyle(size, style);
    const CharacterInfo* entry = FindEntry(unsigned(MapCharacter(character)), size, style);
    return entry != nullptr ? m_Kerning * entry->width : 0.0f;
}

void Font::InsertIntoLookup(const CharacterInfo& info)
{
    if (info.index <= 255 && info.size == 0 && info.style == 0)
    {
        m_FastTable[info.index] = info;
        return;
    }
    // An existing key keeps its entry.
    m_CharacterCache.Insert(info);
}

void Font::AddCharacterInfoEntry(const Rectf& uv, const Rectf& vert, float advance, int character, bool flipped,
                                 int size, unsigned style)
{
    // Made in place: the list is the entry's first home, the lookup copies it from there.
    CharacterInfo& info = m_CharacterRects.emplace_back();
    info.index = uint32_t(character) - uint32_t(m_AsciiStartOffset);
    info.uv = uv;
    info.vert = vert;
    info.width = advance;
    info.size = size == m_FontSize ? 0 : size;
    info.style = int32_t(style);
    info.lastUsedFrame = CurrentFrame();
    info.flipped = flipped;
    InsertIntoLookup(info);
}

void Font::RebuildCharacterLookup()
{
    m_FastTable.assign(kFastTableSize, CharacterInfo());
    m_CharacterCache.Clear();
    for (size_t i = 0; i < m_CharacterRects.size(); ++i)
    {
        CharacterInfo& info = m_CharacterRects[i];
        if (info.index == uint32_t(-1))
            info.index = uint32_t(i);
        InsertIntoLookup(info);
    }
}

Texture* Font::GetTexture() const
{
    if (Texture* texture = m_Texture.Get())
        return texture;
    if (Material* material = m_DefaultMaterial.Get())
        return material->GetTexture(PropertyNameToIndex("_MainTex"));
    return nullptr;
}

float Font::GetLineSpacingScale(float x) const
{
    return float(m_FontSize) * x / m_LineSpacing;
}

bool Font::UsesImagePath() const
{
    return GetGraphicsCaps().updatesTexturesThroughImage;
}

void Font::ResetPackingBlock()
{
    m_FreePositions.Reset();
    m_UsedRects.clear();
    m_DegenerateUsedRects = 0;
    m_UsedMask.Reset(int(m_BlockSize));
}

inline void Font::AddUsedRect(const IntRect& rect)
{
    m_UsedRects.push_back(rect);
    if (rect.width <= 0 || rect.height <= 0)
        ++m_DegenerateUsedRects;
    else if (m_UsedMask.GetSize() == int(m_BlockSize))
        m_UsedMask.Mark(rect.x, rect.y, rect.width, rect.height);
}

inline bool Font::UsedMaskServes(int w, int h)
{
    // A rectangle without area can still meet the pairwise overlap rule, so any such one,
    // asked or placed, takes the plain scan.
    if (w <= 0 || h <= 0 || m_DegenerateUsedRects != 0)
        return false;
    // The block size can change after the block was started; the mask follows it.
    if (m_UsedMask.GetSize() != int(m_BlockSize))
        RemarkUsedMask();
    return true;
}

void Font::RemarkUsedMask()
{
    m_UsedMask.Reset(int(m_BlockSize));
    for (const IntRect& u : m_UsedRects)
        m_UsedMask.Mark(u.x, u.y, u.width, u.height);
}

bool Font::IsRectFree(int x, int y, int w, int h, bool maskServes) const
{
    if (x < 0 || y < 0 || x + w > int(m_BlockSize) || y + h > int(m_BlockSize))
        return false;
    if (maskServes)
        return !m_UsedMask.AnyTaken(x, y, w, h);
    for (const IntRect& u : m_UsedRects)
    {
        if (u.x + u.width > x && u.y + u.height > y && u.x < x + w && u.y < y + h)
            return false;
    }
    return true;
}

size_t Font::FindFreePosition(size_t from, size_t to, int w, int h, bool maskServes, uint64_t* bandAbove) const
{
    const int side = int(m_BlockSize);
    if (maskServes)
    {
        // The mask serves only rectangles with area, so the corners that keep one inside the
        // block are those from 0 to these; none is when it is larger than the block.
        const int lastX = side - w, lastY = side - h;
        if (lastX < 0 || lastY < 0)
            return to;
        for (size_t i = from; i < to; ++i)
        {
            const FreePositionList::Point corner = m_FreePositions.At(i);
            if (uint32_t(corner.x) > uint32_t(lastX) || uint32_t(corner.y) > uint32_t(lastY))
                continue;
            if (!m_UsedMask.AnyTaken(corner.x, corner.y, w, h, bandAbove))
                return i;
        }
        return to;
    }
    for (size_t i = from; i < to; ++i)
    {
        const FreePositionList::Point corner = m_FreePositions.At(i);
        if (corner.x < 0 || corner.y < 0 || corner.x + w > side || corner.y + h > side)
            continue;
        if (maskServes ? !m_UsedMask.AnyTaken(corner.x, corner.y, w, h, bandAbove)
                       : IsRectFree(corner.x, corner.y, w, h, false))
            return i;
    }
    return to;
}

bool Font::FindFreeRect(int w, int h, IntRect& found)
{
    for (;;)
    {
        // Nothing is placed during the search, so whether the mask answers holds throughout.
        const bool maskServes = UsedMaskServes(w, h);
        const size_t count = m_FreePositions.GetCount();
        const size_t cursor = m_FreePositions.GetCursor();
        // What the free test read above the found position, for the slide up.
        uint64_t bandAbove = 0;
        size_t hit = FindFreePosition(cursor, count, w, h, maskServes, &bandAbove);
        // From the beginning again; the positions from the cursor on were just found taken.
        if (hit == count && cursor != 0)
        {
            hit = FindFreePosition(0, cursor, w, h, maskServes, &bandAbove);
            if (hit == cursor)
                hit = count;
        }
        if (hit != count)
        {
            const FreePositionList::Point corner = m_FreePositions.At(hit);
            IntRect rect{corner.x, corner.y, w, h};
            // Slid left, then up, while the rectangle stays free (never to row or column 0
            // unless it starts there). The rectangle is free where it is, so each step only
            // needs the one column or row it moves into.
            if (maskServes)
            {
                rect.x = m_UsedMask.SlideLeft(rect.x, rect.y, h, 1);
                rect.y = m_UsedMask.SlideUp(rect.x, rect.y, w, 1, rect.x == corner.x ? &bandAbove : nullptr);
            }
            else
            {
                while (rect.x - 1 >= 1 && IsRectFree(rect.x - 1, rect.y, w, h, false))
                    --rect.x;
                while (rect.y - 1 >= 1 && IsRectFree(rect.x, rect.y - 1, w, h, false))
                    --rect.y;
            }
            AddUsedRect(rect);
            // The corners the placed rectangle opens, right of it and below it.
            m_FreePositions.Take(hit, FreePositionList::Point{rect.x + w, rect.y},
                                 FreePositionList::Point{rect.x, rect.y + h});
            found = rect;
            return true;
        }
        const uint32_t blocks = (m_TexWidth / m_BlockSize) * (m_TexHeight / m_BlockSize);
        if (m_BlockIndex + 1 >= blocks)
            return false;
        ++m_BlockIndex;
        ResetPackingBlock();
    }
}

void Font::WriteTexturePixels(Texture2D& texture, const uint8_t* pixels, int x, int y, int width, int height)
{
    if (UsesImagePath())
    {
        ImageReference image;
        if (!texture.GetWriteImageReference(image, 0, 0))
            return;
        uint8_t* data = image.GetImageData();
        const int rowBytes = image.GetRowBytes();
        for (int row = 0; row < height; ++row)
        {
            if (y + row < 0 || y + row >= image.GetHeight())
                continue;
            const int columns = std::min(width, image.GetWidth() - x);
            if (columns > 0 && x >= 0)
                std::memcpy(data + size_t(y + row) * size_t(rowBytes) + size_t(x), pixels + size_t(row) * size_t(width),
                            size_t(columns));
        }
        return;
    }
    if (GfxDevice* device = ActiveGraphicsDevice())
        device->UploadTextureSubData2D(texture.GetTextureID(), pixels, width * height, 0, x, y, width, height,
                                       kTexFormatAlpha8, texture.GetActiveTextureColorSpace());
}

GlyphBitmap Font::GetGlyphBitmap(int character, int size, unsigned style, bool& rendered)
{
    const GlyphKey key = MakeGlyphKey(uint32_t(character), int32_t(size), int32_t(style));
    GlyphBitmap glyph;
    rendered = false;
    if (m_GlyphBitmaps.Find(key, m_TextureGeneration, glyph))
        return glyph;
    rendered = true;
    int width = 0, height = 0, pitch = 0;
    Rectf vert(0, 0, 0, 0);
    float advance = 0.0f;
    const uint8_t* bitmap = RenderGlyph(character, size, style | m_DefaultStyle, width, height, pitch, vert, advance);
    return m_GlyphBitmaps.Insert(key, m_TextureGeneration, bitmap, width, height, pitch, vert, advance);
}

size_t Font::FaceCountOf(const Font* font)
{
    return font != nullptr && font->m_FaceMap != nullptr ? font->m_FaceMap->size() : 0;
}

void Font::CheckGlyphRenderSettings()
{
    GlyphRenderSettings& kept = m_GlyphBitmapSettings;
    bool same = kept.renderingMode == m_FontRenderingMode && kept.ascent == m_Ascent && kept.fontSize == m_FontSize &&
                kept.defaultStyle == m_DefaultStyle && kept.hasFaces == (m_FaceMap != nullptr && !m_FaceMap->empty()) &&
                kept.names == m_FontNames && kept.fallbacks.size() == m_FallbackFonts.size();
    for (size_t i = 0; same && i < m_FallbackFonts.size(); ++i)
    {
        const Font* fallback = m_FallbackFonts[i].Get();
        same = kept.fallbacks[i] == m_FallbackFonts[i] && kept.resolvedFallbacks[i] == fallback &&
               kept.fallbackFaceCounts[i] == FaceCountOf(fallback);
    }
    if (same)
        return;
    m_GlyphBitmaps.Clear();
    kept.renderingMode = m_FontRenderingMode;
    kept.ascent = m_Ascent;
    kept.fontSize = m_FontSize;
    kept.defaultStyle = m_DefaultStyle;
    kept.hasFaces = m_FaceMap != nullptr && !m_FaceMap->empty();
    kept.names = m_FontNames;
    kept.fallbacks = m_FallbackFonts;
    kept.resolvedFallbacks.clear();
    kept.fallbackFaceCounts.clear();
    for (const PPtr<Font>& fallback : m_FallbackFonts)
    {
        kept.resolvedFallbacks.push_back(fallback.Get());
        kept.fallbackFaceCounts.push_back(FaceCountOf(fallback.Get()));
    }
}

void Font::PruneGlyphBitmaps()
{
    m_PruneGlyphBitmaps = false;
    // A glyph taken since the last rebuild is in the texture; the others were left out.
    m_GlyphBitmaps.RetainMarked(m_TextureGeneration);
}

bool Font::AddCharacterToTexture(int character, int size, unsigned style, Texture2D*& texture)
{
    bool rendered = false;
    const GlyphBitmap glyph = GetGlyphBitmap(character, size, style, rendered);
    // Rendering may run others' code (the built-in font's first load refreshes the text meshes;
    // log handlers), which can replace or destroy the texture, so it is looked up after that.
    // A kept glyph runs nothing, so the texture found for the previous glyph still holds.
    if (rendered || texture == nullptr)
        texture = AsTexture2D(m_Texture.Get());
    if (texture == nullptr)
        return false;
    const uint8_t* bitmap = glyph.pixels;
    const int width = glyph.width, height = glyph.height, pitch = glyph.width;
    const bool flipped = glyph.flipped;
    const float advance = glyph.advance;
    Rectf vert = glyph.vert;

    const int padding = m_CharacterPadding;
    vert.x -= float(padding);
    vert.y += float(padding);
    vert.width += float(2 * padding);
    vert.height -= float(2 * padding);

    const int cellWidth = width + m_CharacterSpacing + 2 * padding;
    const int cellHeight = height + m_CharacterSpacing + 2 * padding;
    IntRect rect;
    if (!FindFreeRect(cellWidth, cellHeight, rect))
        return false;

    // Texture sides are powers of two but where the device's limit clamps them: then shifts,
    // masks and products with the exact reciprocals give what the divisions give.
    const uint32_t blockOffset = m_BlockSize * m_BlockIndex;
    const bool widthIsPowerOfTwo = (m_TexWidth & (m_TexWidth - 1)) == 0;
    const uint32_t blockColumn = widthIsPowerOfTwo ? blockOffset & (m_TexWidth - 1) : blockOffset % m_TexWidth;
    const uint32_t blockRow = widthIsPowerOfTwo ? blockOffset >> __builtin_ctz(m_TexWidth) : blockOffset / m_TexWidth;
    const int ax = int(blockColumn) + rect.x;
    const int ay = int(m_BlockSize * blockRow) + rect.y;
    if (bitmap != nullptr)
        WriteTexturePixels(*texture, bitmap, ax + padding, ay + padding, pitch, height);

    const float texWidth = float(m_TexWidth), texHeight = float(m_TexHeight);
    Rectf uv;
    if (widthIsPowerOfTwo && (m_TexHeight & (m_TexHeight - 1)) == 0)
    {
        const float toU = 1.0f / texWidth, toV = 1.0f / texHeight;
        uv = Rectf(float(ax) * toU, float(ay + height + 2 * padding) * toV, float(width + 2 * padding) * toU,
                   -float(height + 2 * padding) * toV);
    }
    else
        uv = Rectf(float(ax) / texWidth, float(ay + height + 2 * padding) / texHeight,
                   float(width + 2 * padding) / texWidth, -float(height + 2 * padding) / texHeight);
    AddCharacterInfoEntry(uv, vert, advance, character, flipped, size, style);
    return true;
}

void Font::GrowTexture(int largestSize)
{
    if (m_TexWidth < m_TexHeight)
        m_TexWidth *= 2;
    else
        m_TexHeight *= 2;
    m_BlockSize = std::min(m_TexWidth, std::max(m_BlockSize, NextPowerOfTwo(SizeTimes(4, largestSize))));
}

bool Font::RebuildDynamicTexture()
{
    if (!IsDynamic())
        return true;
    m_CharacterRects.clear();
    RebuildCharacterLookup();
    m_PruneGlyphBitmaps = true;
    ++m_TextureGeneration;

    const uint32_t limit = std::min<uint32_t>(uint32_t(std::max(1, GetGraphicsCaps().maxTextureSize)), kTextureLimit);
    if (m_TexWidth > limit || m_TexHeight > limit)
    {
        ErrorString(kTextureTooLarge);
        m_TexWidth = m_TexHeight = limit;
        return false;
    }
    Texture2D* texture = AsTexture2D(m_Texture.Get());
    if (texture == nullptr)
        return false;
    const bool imagePath = UsesImagePath();
    texture->SetIsReadable(imagePath);

    if (texture->GetDataWidth() != int(m_TexWidth) || texture->GetDataHeight() != int(m_TexHeight) ||
        !texture->IsUploaded() || !texture->HasPixelData())
    {
        // Cleared below, so the image is not filled first.
        if (!texture->InitTexture(int(m_TexWidth), int(m_TexHeight), kTexFormatAlpha8, kTexInitDontFill, 1))
            return false;
        texture->UpdateImageData();
    }

    if (imagePath)
    {
        ImageReference image;
        if (texture->GetWriteImageReference(image, 0, 0))
        {
            for (int row = 0; row < image.GetHeight(); ++row)
                std::memset(image.GetImageData() + size_t(row) * size_t(image.GetRowBytes()), 0,
                            size_t(image.GetWidth()));
        }
        texture->UpdateImageData();
    }
    else
    {
        // Cleared in bands of rows from one block of zeros that is never written, so a
        // rebuild neither allocates nor fills a texture-sized buffer.
        const int width = int(m_TexWidth), height = int(m_TexHeight);
        const int bandRows = std::max(1, int(sizeof(kZeroRows) / size_t(width)));
        for (int y = 0; y < height; y += bandRows)
            WriteTexturePixels(*texture, kZeroRows, 0, y, width, std::min(bandRows, height - y));
    }

    ResetPackingBlock();
    m_BlockIndex = 0;
    m_BlockSize = std::min(m_TexWidth, std::max(m_BlockSize, NextPowerOfTwo(SizeTimes(8, m_FontSize))));
    return true;
}

void Font::CollectUsedCharacters(const uint16_t* chars, int& length, std::vector<uint16_t>& codes,
                                 std::vector<int>& sizes, std::vector<int>& styles)
{
    const int frame = CurrentFrame();
    codes.assign(chars, chars + length);
    sizes.assign(size_t(length), -1);
    styles.assign(size_t(length), -1);
    for (size_t i = 0; i < m_FastTable.size(); ++i)
    {
        const CharacterInfo& info = m_FastTable[i];
        if (info.width != 0.0f && info.lastUsedFrame == frame)
        {
            codes.push_back(uint16_t(info.index));
            sizes.push_back(info.size);
            styles.push_back(info.style);
        }
    }
    // The cache's entries follow in its key order.
    for (const GlyphKey& key : m_CharacterCache.CollectUsedInFrame(frame))
    {
        codes.push_back(uint16_t(key.index));
        sizes.push_back(key.size);
        styles.push_back(key.style);
    }
    length = int(codes.size());
}

bool Font::CacheFontForText(const uint16_t* chars, int length, int size, unsigned style,
                            const std::vector<TextFormatTag>& formatChanges)
{
    if (!IsDynamic())
        return true;
    CheckGlyphRenderSettings();
    if (m_Texture.Get() == nullptr && !RebuildDynamicTexture())
        return false;

    std::vector<uint16_t> codes;
    std::vector<int> sizes, styles;
    bool overridden = false;
    const uint16_t* text = chars;
    int textLength = length;
    int largest = 0;
    bool added = false;
    Texture2D* texture = nullptr;

    for (bool restart = true; restart;)
    {
        restart = false;
        TextFormat base;
        base.style = int(style);
        base.size = size;
        TextFormatStack stack(base);
        size_t tagIndex = 0;
        for (int c = 0; c < textLength && !restart; ++c)
        {
            while (tagIndex < formatChanges.size() && formatChanges[tagIndex].start <= c)
            {
                stack.ApplyTag(formatChanges[tagIndex]);
                c += formatChanges[tagIndex].length;
                ++tagIndex;
            }
            if (c >= textLength)
                break;
            int charSize = stack.Top().size;
            unsigned charStyle = unsigned(stack.Top().style);
            if (overridden && sizes[size_t(c)] != -1)
            {
                charSize = sizes[size_t(c)];
                charStyle = unsigned(styles[size_t(c)]);
            }
            if (charSize == 0)
                charSize = m_FontSize;
            largest = std::max(largest, charSize);
            const int character = text[c];
            if (character < 32 || HasCharacter(character, charSize, charStyle))
                continue;
            if (AddCharacterToTexture(character, charSize, charStyle, texture))
            {
                added = true;
                continue;
            }
            // The texture is full: keep what this frame uses, grow when that is most of it.
            if (overridden)
                GrowTexture(largest);
            else
            {
                int newLength = length;
                CollectUsedCharacters(chars, newLength, codes, sizes, styles);
                overridden = true;
                text = codes.data();
                textLength = newLength;
                if (float(newLength) > 0.8f * float(m_CharacterRects.size()))
                    GrowTexture(largest);
            }
            if (!RebuildDynamicTexture())
                return false;
            // The refill enters about the whole list.
            m_CharacterRects.reserve(size_t(textLength));
            texture = nullptr;
            restart = true;
        }
    }

    // Glyphs a rebuild left out of the texture are not kept past the request that refilled it.
    if (m_PruneGlyphBitmaps)
        PruneGlyphBitmaps();
    if (UsesImagePath() && added)
    {
        if (Texture2D* texture = AsTexture2D(m_Texture.Get()))
            texture->UpdateImageData();
    }
    if (overridden)
    {
        ++gRebuildNesting;
        RefreshAllTextMeshes();
        --gRebuildNesting;
        if (gRebuildNesting == 0)
            InvokeTextureRebuilt();
    }
    return true;
}

int Font::GetCharacterIndexAtWidth(const uint16_t* chars, int count, float width, int size, unsigned style)
{
    if (count <= 0)
        return 0;
    // Requested at the size and style measured below, so other sizes find their glyphs too.
    CacheFontForText(chars, count, size, style, std::vector<TextFormatTag>());
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const float advance = GetCharacterAdvance(chars[i], size, style);
        if (advance == 0.0f)
            return -1;
        sum += advance;
        if (sum > width)
            return i;
    }
    return count;
}

void Font::InvokeTextureRebuilt()
{
    RaiseFontTextureRebuilt(*this);
}

void Font::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    if (m_PixelScale < 0.0f)
    {
        Texture* texture = GetTexture();
        const float scale = texture != nullptr && texture->GetDataWidth() > 0
                                ? -m_PixelScale / float(texture->GetDataWidth())
                                : 1.0f;
        m_PixelScale = scale;
        for (CharacterInfo& info : m_CharacterRects)
        {
            info.vert = Rectf(0, 0, 1.0f / scale, -1.0f / scale);
            info.width /= scale;
        }
        m_LineSpacing /= scale;
    }
    RebuildCharacterLookup();
    if (IsDynamic())
    {
        if (m_FontNames.empty())
        {
            ErrorString("Font does not contain font names!");
            m_FontNames.push_back("Arial");
        }
        LoadFaceFromMemory();
        RebuildDynamicTexture();
        if ((uint32_t(mode) & 1u) != 0)
            InvokeTextureRebuilt();
        else
            RefreshAllTextMeshes();
    }
    else if ((uint32_t(mode) & 1u) == 0)
        RefreshAllTextMeshes();
}

void RefreshAllTextMeshes()
{
    RunTextMeshRefreshHooks();
}

void RebuildAllDynamicFontTextures()
{
    dynamic_array<Object*> fonts(kMemTempAlloc);
    Object::FindObjectsOfType(Font::kClassID, &fonts, true);
    for (Object* object : fonts)
        static_cast<Font*>(object)->RebuildDynamicTexture();
    RefreshAllTextMeshes();
}

Font* GetBuiltinFont()
{
    return GetBuiltinResourceManager().GetResource<Font>("Arial.ttf");
}
} // namespace TextRenderingPrivate
