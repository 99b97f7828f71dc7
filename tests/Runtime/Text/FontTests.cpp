#include <gtest/gtest.h>
#include <string>
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontCallbacks.h"
#include "Platform/Host/FontLookup.h"
#include "Runtime/Text/FontLibraryGlue.h"
#include "Runtime/Text/RichText.h"
#include "tests/Runtime/Text/TextTestFont.h"
#include "tests/TestSupport/LogCapture.h"

using TextRenderingPrivate::Font;

namespace
{
int gRebuiltCount = 0;
void CountRebuilt(Font&)
{
    ++gRebuiltCount;
}

class FontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        environment.Begin();
        gRebuiltCount = 0;
        previousHandler = GetFontTextureRebuiltHandler();
        SetFontTextureRebuiltHandler(&CountRebuilt);
    }
    void TearDown() override
    {
        SetFontTextureRebuiltHandler(previousHandler);
        for (Font* font : fonts)
            DestroyTestFont(font);
        environment.End();
    }
    Font& NewFont(int size = 16, int padding = 0, int spacing = 1)
    {
        fonts.push_back(NewTestFont(size, padding, spacing));
        return *fonts.back();
    }
    static bool Request(Font& font, const std::string& text, int size = 0)
    {
        const std::u16string wide(text.begin(), text.end());
        return font.CacheFontForText(reinterpret_cast<const uint16_t*>(wide.data()), int(wide.size()), size, 0,
                                     std::vector<TextFormatTag>());
    }
    static uint8_t Texel(Font& font, int x, int y)
    {
        Texture2D* texture = FontTexture2D(font);
        const SharedTextureData* data = texture->GetPixelData();
        return data->GetData()[size_t(y) * size_t(texture->GetDataWidth()) + size_t(x)];
    }

    TextTestEnvironment environment;
    FontTextureRebuiltHandler previousHandler = nullptr;
    std::vector<Font*> fonts;
};

TEST_F(FontTest, MetricsComeFromTheEmbeddedFace)
{
    Font& font = NewFont();
    const ReferenceMetrics reference = ReferenceFontMetrics(16);
    EXPECT_FLOAT_EQ(reference.ascent, font.GetAscent());
    EXPECT_FLOAT_EQ(reference.lineSpacing, font.GetLineSpacing());
    ASSERT_FALSE(font.GetFontNames().empty());
    EXPECT_EQ("DejaVu Sans", font.GetFontNames().front());
    EXPECT_EQ("Arial", font.GetFontNames().back());
}

TEST_F(FontTest, FirstGlyphIsPackedAtTheBlockCorner)
{
    Font& font = NewFont();
    EXPECT_EQ(256, font.GetTextureWidth());
    EXPECT_EQ(256, font.GetTextureHeight());
    EXPECT_EQ(128, font.GetBlockSize());
    ASSERT_TRUE(Request(font, "A"));

    const ReferenceGlyph glyph = ReferenceGlyphOf('A', 16);
    ASSERT_GT(glyph.width, 0);
    Rectf vert, uv;
    bool flipped = true;
    font.GetCharacterRenderInfo('A', 0, 0, &vert, &uv, &flipped);
    EXPECT_FALSE(flipped);
    EXPECT_FLOAT_EQ(0.0f, uv.x);
    EXPECT_FLOAT_EQ(float(glyph.height) / 256.0f, uv.y);
    EXPECT_FLOAT_EQ(float(glyph.width) / 256.0f, uv.width);
    EXPECT_FLOAT_EQ(-float(glyph.height) / 256.0f, uv.height);
    EXPECT_FLOAT_EQ(float(glyph.left), vert.x);
    EXPECT_FLOAT_EQ(float(glyph.top) - font.GetAscent(), vert.y);
    EXPECT_FLOAT_EQ(glyph.advance, font.GetCharacterAdvance('A', 16, 0));

    int nonZero = 0;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
        {
            EXPECT_EQ(glyph.pixels[size_t(y * glyph.width + x)], Texel(font, x, y));
            nonZero += Texel(font, x, y) != 0;
        }
    EXPECT_GT(nonZero, 0);
}

TEST_F(FontTest, PaddingAndSpacingShapeTheCell)
{
    Font& font = NewFont(16, 2, 1);
    ASSERT_TRUE(Request(font, "bd"));
    const ReferenceGlyph b = ReferenceGlyphOf('b', 16);
    Rectf vert, uv;
    bool flipped = false;
    font.GetCharacterRenderInfo('b', 0, 0, &vert, &uv, &flipped);
    // The uv rectangle spans the glyph and its padding; the pixels start 2 in and 2 down.
    EXPECT_FLOAT_EQ(float(b.width + 4) / 256.0f, uv.width);
    EXPECT_FLOAT_EQ(-float(b.height + 4) / 256.0f, uv.height);
    EXPECT_FLOAT_EQ(float(b.left - 2), vert.x);
    EXPECT_EQ(0, Texel(font, 1, 1));
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            ASSERT_EQ(b.pixels[size_t(y * b.width + x)], Texel(font, x + 2, y + 2));

    // The next glyph goes right of the first cell (W < H): at x = width + spacing + padding.
    const int cellWidth = b.width + 1 + 4;
    font.GetCharacterRenderInfo('d', 0, 0, &vert, &uv, &flipped);
    EXPECT_FLOAT_EQ(float(cellWidth) / 256.0f, uv.x);
}

TEST_F(FontTest, ControlCharactersAddNothing)
{
    Font& font = NewFont();
    ASSERT_TRUE(Request(font, "\t\n"));
    EXPECT_TRUE(font.GetCharacterRects().empty());
    ASSERT_TRUE(Request(font, "AA"));
    EXPECT_EQ(1u, font.GetCharacterRects().size());
    EXPECT_TRUE(font.HasCharacter('A', 16, 0));
    EXPECT_TRUE(font.HasCharacter('A', 0, 0));
    EXPECT_FALSE(font.HasCharacter('A', 20, 0));
}

TEST_F(FontTest, FullTextureGrowsOnceAndRaisesTheEventOnce)
{
    Font& font = NewFont();
    gRebuiltCount = 0;
    for (int c = 'A'; c <= 'z' && font.GetTextureHeight() == 256; ++c)
        ASSERT_TRUE(Request(font, std::string(1, char(c)), 64));
    EXPECT_EQ(256, font.GetTextureWidth());
    EXPECT_EQ(512, font.GetTextureHeight());
    EXPECT_EQ(1, gRebuiltCount);
    // Characters used earlier in the frame survive the rebuild.
    EXPECT_TRUE(font.HasCharacter('A', 64, 0));
}

TEST_F(FontTest, TextThatCannotFitFailsWithTheMessage)
{
    Font& font = NewFont();
    std::string printable;
    for (int c = 33; c < 127; ++c)
        printable.push_back(char(c));
    LogCapture log;
    EXPECT_FALSE(Request(font, printable, 1000));
    EXPECT_TRUE(log.Contains("Failed to generate dynamic font texture, because all the needed characters do not fit "
                             "onto a single texture. Try using less text or a smaller font size."));
    EXPECT_EQ(4096, font.GetTextureWidth());
}

TEST_F(FontTest, IndexAtWidthMeasuresAtTheRequestedSize)
{
    Font& font = NewFont();
    const std::u16string text = u"AAAA";
    const uint16_t* chars = reinterpret_cast<const uint16_t*>(text.data());
    const float advance20 = ReferenceGlyphOf('A', 20).advance;
    EXPECT_EQ(2, font.GetCharacterIndexAtWidth(chars, 4, advance20 * 2.5f, 20, 0));
    EXPECT_EQ(4, font.GetCharacterIndexAtWidth(chars, 4, 10000.0f, 20, 0));
    EXPECT_EQ(0, font.GetCharacterIndexAtWidth(chars, 0, 10.0f, 20, 0));
}

TEST_F(FontTest, StaticFontOverridesAreRefused)
{
    Font& font = NewFont();
    font.SetConvertCase(1);
    LogCapture log;
    Rectf vert, uv;
    bool flipped = false;
    font.GetCharacterRenderInfo('a', 30, 0, &vert, &uv, &flipped);
    EXPECT_TRUE(log.Contains("Font size and style overrides are only supported for dynamic fonts."));
}

TEST(FontLibraryGlue, FallbackNamesAreFilledOnce)
{
    const std::vector<std::string>& first = GetOSFallbackFontNames();
    ASSERT_EQ(11u, first.size());
    EXPECT_EQ("Arial", first.front());
    EXPECT_EQ("LastResort", first.back());
    EXPECT_EQ(11u, GetOSFallbackFontNames().size());
    EXPECT_EQ(0, DoneFontLibrary(nullptr));
}

TEST(FontLibraryGlue, UnknownFamiliesHaveNoSystemFile)
{
    for (const std::string& name : GetOSFallbackFontNames())
    {
        if (name != "Arial")
        {
            EXPECT_EQ("", GetFontPath(name.c_str())) << name;
        }
    }
    EXPECT_NE("", GetFontPath("DejaVu Sans"));
    EXPECT_EQ("", GetFontPath("Orvex No Such Family"));
}
} // namespace
