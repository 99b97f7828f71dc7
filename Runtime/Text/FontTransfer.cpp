// The font's stored form (class version 4) and its conversions of older layouts.
#include <limits>
#include "Runtime/Graphics/SpriteTransfer.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"

template <class TransferFunction> void CharacterInfo::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(index, "index");
    transfer.Transfer(uv, "uv");
    transfer.Transfer(vert, "vert");
    transfer.Transfer(width, "width");
    transfer.Transfer(flipped, "flipped");
    transfer.Align();
    if (transfer.IsReading() && !transfer.IsCurrentVersion())
        width = vert.width;
}

namespace TextRenderingPrivate
{
namespace
{
// A grid font of an old layout: one cell per character, advances from its kerning list.
void AppendGridCharacters(std::vector<CharacterInfo>& rects, int countX, int countY, int asciiStartOffset,
                          const std::vector<std::pair<int32_t, float>>& advances)
{
    if (countX <= 0 || countY <= 0 || int64_t(countX) * int64_t(countY) > 65536)
        return;
    const float fx = float(countX), fy = float(countY);
    for (int i = 0; i < countX * countY; ++i)
    {
        const int col = int(uint16_t(i % countX));
        const int row = int(uint16_t(i / countX));
        CharacterInfo info;
        info.index = uint32_t(i);
        const float x = float(col) / fx;
        const float top = 1.0f - float(row) / fy;
        const float y = top - 1.0f / fy;
        info.uv = Rectf(x, y, (1.0f / fx + x) - x, top - y);
        info.vert = Rectf(0, 0, 1, -1);
        info.width = 1.0f;
        for (const auto& pair : advances)
        {
            if (uint32_t(pair.first) - uint32_t(asciiStartOffset) == uint32_t(i))
                info.width = pair.second;
        }
        info.size = 0;
        info.style = 0;
        info.lastUsedFrame = 0;
        info.flipped = false;
        rects.push_back(info);
    }
}
// Truncated toward zero; a stored value no int holds (or not a number) would make the cast
// undefined, so it is held at the int range (0 for not a number).
int TruncateFontSize(float stored)
{
    if (!(stored == stored))
        return 0;
    if (stored >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (stored <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return int(stored);
}
} // namespace

template <class TransferFunction> void Font::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(4);
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
        transfer.Transfer(m_Texture, "m_Texture", 1);
        transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", 1);
        return;
    }
    else
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
        transfer.Transfer(m_Kerning, "m_Kerning");
        transfer.Transfer(m_LineSpacing, "m_LineSpacing");
        transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
        transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
        transfer.Transfer(m_ConvertCase, "m_ConvertCase");
        transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");

        // A dynamic font's character table is made at run time: stored empty, read and dropped.
        if (transfer.IsReading())
        {
            std::vector<CharacterInfo> stored;
            transfer.Transfer(stored, "m_CharacterRects");
            if (IsDynamic())
                m_CharacterRects.clear();
            else if (transfer.DidReadLastField())
                m_CharacterRects.swap(stored);
        }
        else if (IsDynamic())
        {
            std::vector<CharacterInfo> empty;
            transfer.Transfer(empty, "m_CharacterRects");
        }
        else
            transfer.Transfer(m_CharacterRects, "m_CharacterRects");

        transfer.Transfer(m_Texture, "m_Texture", 1);
        transfer.TransferWithTypeString(m_KerningValues, "m_KerningValues", "map", 1);
        if (transfer.IsReading() && transfer.IsOldVersionAtMost(1))
            m_LineSpacing += 1.0f;
        transfer.Transfer(m_PixelScale, "m_PixelScale", 1);
        transfer.Align();

        if (transfer.IsReading() && transfer.IsOldVersionAtMost(3))
        {
            bool gridFont = false;
            transfer.Transfer(gridFont, "m_GridFont");
            if (gridFont)
            {
                int32_t countX = 0, countY = 0;
                transfer.Transfer(countX, "m_FontCountX");
                transfer.Transfer(countY, "m_FontCountY");
                m_PixelScale = -float(countX);
                std::vector<std::pair<int32_t, float>> advances;
                transfer.Transfer(advances, "m_PerCharacterKerning");
                AppendGridCharacters(m_CharacterRects, countX, countY, m_AsciiStartOffset, advances);
            }
        }

        transfer.Transfer(m_FontData, "m_FontData", 1);
        transfer.Align();
        float fontSize = float(m_FontSize);
        transfer.Transfer(fontSize, "m_FontSize", 1);
        if (transfer.IsReading() && transfer.DidReadLastField())
            m_FontSize = TruncateFontSize(fontSize);
        transfer.Transfer(m_Ascent, "m_Ascent", 1);
        transfer.Transfer(m_DefaultStyle, "m_DefaultStyle", 1);
        transfer.Transfer(m_FontNames, "m_FontNames", 1);
        transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", 1);
        transfer.Align();
        transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
    }
}

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(Font, &InitializeFontFreeType, nullptr, &CleanupFontFreeType)
} // namespace TextRenderingPrivate
