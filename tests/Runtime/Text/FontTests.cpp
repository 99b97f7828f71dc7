#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontCallbacks.h"
#include "Platform/Host/FontLookup.h"
#include "Runtime/Text/FontLibraryGlue.h"
#include "Runtime/Text/RichText.h"
#include "tests/Runtime/Text/TextTestFont.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/ByteDigest.h"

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

    // Where the glyph's uv rectangle puts its top-left texel (no padding).
    static void CellCorner(Font& font, const Rectf& uv, int& x, int& y)
    {
        x = int(std::lround(uv.x * float(font.GetTextureWidth())));
        y = int(std::lround((uv.y + uv.height) * float(font.GetTextureHeight())));
    }
    // The texture holds FreeType's bitmap of the character at its uv rectangle, upright or
    // turned a quarter, with FreeType's placement and advance.
    static void ExpectFreeTypeGlyph(Font& font, int character, int size)
    {
        SCOPED_TRACE(std::string(1, char(character)));
        const ReferenceGlyph glyph = ReferenceGlyphOf(character, size);
        Rectf vert, uv;
        bool flipped = false;
        font.GetCharacterRenderInfo(character, size, 0, &vert, &uv, &flipped);
        EXPECT_EQ(glyph.width > glyph.height, flipped);
        EXPECT_FLOAT_EQ(float(glyph.left), vert.x);
        EXPECT_FLOAT_EQ(float(glyph.top) - font.GetAscent(), vert.y);
        EXPECT_FLOAT_EQ(glyph.advance, font.GetCharacterAdvance(character, size, 0));
        int x0 = 0, y0 = 0;
        CellCorner(font, uv, x0, y0);
        for (int r = 0; r < glyph.height; ++r)
            for (int c = 0; c < glyph.width; ++c)
            {
                const uint8_t texel = flipped ? Texel(font, x0 + glyph.height - 1 - r, y0 + glyph.width - 1 - c)
                                              : Texel(font, x0 + c, y0 + r);
                ASSERT_EQ(glyph.pixels[size_t(r * glyph.width + c)], texel) << c << "," << r;
            }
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

// A growth puts back the glyphs it keeps without FreeType; they must still be FreeType's.
TEST_F(FontTest, AfterGrowthEveryGlyphIsFreeTypesBitmap)
{
    Font& font = NewFont();
    std::string requested;
    for (int c = 'A'; c <= 'z'; ++c)
    {
        ASSERT_TRUE(Request(font, std::string(1, char(c)), 64));
        requested.push_back(char(c));
    }
    ASSERT_TRUE(Request(font, "0123456789", 64));
    requested += "0123456789";
    EXPECT_GE(font.GetTextureWidth() * font.GetTextureHeight(), 256 * 512);
    EXPECT_GE(gRebuiltCount, 1);
    // Everything was used in this frame, so everything is in the texture once.
    EXPECT_EQ(requested.size(), font.GetCharacterRects().size());
    int flipped = 0;
    for (char c : requested)
    {
        ExpectFreeTypeGlyph(font, c, 64);
        if (HasFatalFailure())
            return;
        flipped += ReferenceGlyphOf(c, 64).width > ReferenceGlyphOf(c, 64).height;
    }
    EXPECT_GT(flipped, 0);
}

// Glyphs kept from before a rendering-mode change are not put back as they were.
TEST_F(FontTest, GrowthAfterARenderingModeChangeRendersAgain)
{
    Font& font = NewFont();
    ASSERT_TRUE(Request(font, "A", 64));
    Rectf vert, uv;
    bool flipped = false;
    auto greyTexelsOfA = [&]() {
        font.GetCharacterRenderInfo('A', 64, 0, &vert, &uv, &flipped);
        int x0 = 0, y0 = 0;
        CellCorner(font, uv, x0, y0);
        const int width = int(std::lround(uv.width * float(font.GetTextureWidth())));
        const int height = int(std::lround(-uv.height * float(font.GetTextureHeight())));
        int grey = 0;
        for (int y = y0; y < y0 + height; ++y)
            for (int x = x0; x < x0 + width; ++x)
                grey += Texel(font, x, y) != 0 && Texel(font, x, y) != 255;
        return grey;
    };
    ASSERT_GT(greyTexelsOfA(), 0);
    font.SetFontRenderingMode(2); // monochrome: every texel 0 or 255
    for (int c = 'B'; c <= 'z' && font.GetTextureHeight() == 256; ++c)
        ASSERT_TRUE(Request(font, std::string(1, char(c)), 64));
    ASSERT_EQ(512, font.GetTextureHeight());
    ASSERT_TRUE(font.HasCharacter('A', 64, 0));
    EXPECT_EQ(0, greyTexelsOfA());
}

// A character dropped by a growth (not used in its frame) comes back as FreeType draws it.
TEST_F(FontTest, CharactersDroppedByAGrowthComeBackWhole)
{
    FrameClock clock;
    TimeSourceInterface* previous = GetTimeSource();
    SetTimeSource(&clock);
    Font& font = NewFont();
    ASSERT_TRUE(Request(font, "Wm", 64));
    clock.frame = 2;
    for (int c = 'A'; c <= 'Z' && font.GetTextureHeight() == 256; ++c)
        ASSERT_TRUE(Request(font, std::string(1, char(c)), 64));
    EXPECT_EQ(512, font.GetTextureHeight());
    EXPECT_FALSE(font.HasCharacter('m', 64, 0));
    clock.frame = 3;
    ASSERT_TRUE(Request(font, "mW", 64));
    ExpectFreeTypeGlyph(font, 'm', 64);
    ExpectFreeTypeGlyph(font, 'W', 64);
    SetTimeSource(previous);
}

// Code a log handler runs once, while a request renders its second glyph: with an unknown
// rendering mode each glyph rendered logs the mode.
std::function<void()> gWhileSecondGlyphRenders;
int gRenderingModeMessages = 0;

void RunWhileSecondGlyphRenders(const char* fullText, int, const char*, int, int, const Object*, int, int)
{
    if (!gWhileSecondGlyphRenders || std::string(fullText).find("Unknown font rendering mode.") != 0 ||
        ++gRenderingModeMessages != 2)
        return;
    const std::function<void()> run = std::move(gWhileSecondGlyphRenders);
    gWhileSecondGlyphRenders = nullptr;
    run();
}

// Code run while a request renders with a log sink, the sink removed after.
bool RequestWhileSecondGlyphRenders(Font& font, const std::string& text, int size, std::function<void()> run)
{
    // Another mode name for unhinted rendering, logged at each glyph rendered.
    font.SetFontRenderingMode(7);
    gWhileSecondGlyphRenders = std::move(run);
    gRenderingModeMessages = 0;
    SetLogEntrySink(&RunWhileSecondGlyphRenders);
    const std::u16string wide(text.begin(), text.end());
    const bool requested = font.CacheFontForText(reinterpret_cast<const uint16_t*>(wide.data()), int(wide.size()),
                                                 size, 0, std::vector<TextFormatTag>());
    SetLogEntrySink(nullptr);
    gWhileSecondGlyphRenders = nullptr;
    return requested;
}

// A log handler run while the request's second glyph renders gives the font another texture:
// that glyph and the ones after it go into the texture the font has then, not the one the
// request's first glyph went into.
TEST_F(FontTest, GlyphsRenderedAfterTheTextureIsReplacedGoIntoTheNewOne)
{
    Font& font = NewFont();
    ASSERT_TRUE(Request(font, "AB"));
    Texture2D* original = FontTexture2D(font);
    Texture2D* replacement =
        static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D), 0, kMemTexture, ObjectCreationMode::Default));
    replacement->Reset();
    ASSERT_TRUE(replacement->InitTexture(font.GetTextureWidth(), font.GetTextureHeight(), kTexFormatAlpha8, 0, 1));
    // "A" is in the texture already; "C" goes into the first texture, "D" swaps it while rendering.
    ASSERT_TRUE(RequestWhileSecondGlyphRenders(font, "ACDE", 0,
                                               [&font, replacement] { font.SetTexture(PPtr<Texture>(replacement)); }));
    ASSERT_EQ(replacement, FontTexture2D(font));
    ExpectFreeTypeGlyph(font, 'D', 16);
    ExpectFreeTypeGlyph(font, 'E', 16);
    DestroySingleObject(original);
}

// The face a glyph came from last is not asked again once the font's first name is another:
// the glyph is what a font that had that name from the start renders.
TEST_F(FontTest, AGlyphAfterTheFirstNameChangesComesFromTheNewName)
{
    struct Rendered
    {
        bool drawn = false;
        int width = 0, height = 0, pitch = 0;
        float advance = 0.0f;
        std::vector<uint8_t> pixels;
    };
    auto render = [](Font& font, int character) {
        Rendered out;
        Rectf vert(0, 0, 0, 0);
        const uint8_t* bitmap = font.RenderGlyph(character, 16, 0, out.width, out.height, out.pitch, vert, out.advance);
        out.drawn = bitmap != nullptr;
        if (bitmap != nullptr)
            for (int r = 0; r < out.height; ++r)
                out.pixels.insert(out.pixels.end(), bitmap + r * out.pitch, bitmap + r * out.pitch + out.width);
        return out;
    };
    Font& used = NewFont();
    ASSERT_TRUE(render(used, 'A').drawn);
    used.GetFontNames().assign(1, "Orvex No Such Family");
    const Rendered afterChange = render(used, 'B');
    Font& fresh = NewFont();
    fresh.GetFontNames().assign(1, "Orvex No Such Family");
    const Rendered expected = render(fresh, 'B');
    EXPECT_EQ(expected.drawn, afterChange.drawn);
    EXPECT_EQ(expected.advance, afterChange.advance);
    EXPECT_EQ(expected.pixels, afterChange.pixels);
    // And back: the first name's own face answers again.
    used.GetFontNames().assign(1, "DejaVu Sans");
    const Rendered back = render(used, 'B');
    ASSERT_TRUE(back.drawn);
    EXPECT_EQ(ReferenceGlyphOf('B', 16).pixels, back.pixels);
}

// Code run while a glyph renders changes the character table the request looked the glyph
// up in: it empties it (a texture rebuild) or enters the same glyph itself (a nested request).
// The entry the request then makes is found, and a key entered first keeps its entry.
enum class WhileRendering
{
    Rebuild,
    RequestSameGlyph
};

TEST_F(FontTest, AnEntryMadeAfterCodeRunWhileRenderingChangedTheTableIsFound)
{
    for (const WhileRendering change : {WhileRendering::Rebuild, WhileRendering::RequestSameGlyph})
    {
        SCOPED_TRACE(int(change));
        Font& font = NewFont();
        ASSERT_TRUE(RequestWhileSecondGlyphRenders(font, "AB", 20, [&font, change] {
            if (change == WhileRendering::Rebuild)
                font.RebuildDynamicTexture();
            else
                Request(font, "B", 20);
        }));
        ASSERT_TRUE(font.HasCharacter('B', 20, 0));
        // The entry found is the first one entered for the key.
        const CharacterInfo* first = nullptr;
        for (const CharacterInfo& info : font.GetCharacterRects())
            if (first == nullptr && info.index == uint32_t('B') && info.size == 20)
                first = &info;
        ASSERT_NE(nullptr, first);
        Rectf vert, uv;
        bool flipped = false;
        font.GetCharacterRenderInfo('B', 20, 0, &vert, &uv, &flipped);
        EXPECT_EQ(first->uv.x, uv.x);
        EXPECT_EQ(first->uv.y, uv.y);
        EXPECT_EQ(first->uv.width, uv.width);
        EXPECT_EQ(first->uv.height, uv.height);
        // A nested request's glyph is placed twice: the outer request's copy is in the texture
        // beside it, but the table keeps the first.
        const size_t entriesOfB = size_t(std::count_if(
            font.GetCharacterRects().begin(), font.GetCharacterRects().end(),
            [](const CharacterInfo& info) { return info.index == uint32_t('B') && info.size == 20; }));
        EXPECT_EQ(change == WhileRendering::Rebuild ? 1u : 2u, entriesOfB);
        ExpectFreeTypeGlyph(font, 'B', 20);
    }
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

// The printable characters at every size from 12 to 48, each size asked in turn, with and
// without padding and wider spacing: the texture grows and its blocks fill up, and every
// glyph's place (its uv rectangle and whether it is turned) is what the packer of this build
// gave when the figures were taken. A faster packer must place every glyph where this one does.
TEST_F(FontTest, PrintableCharactersAtManySizesArePlacedAsBeforeBitForBit)
{
    struct Case
    {
        int padding, spacing;
        uint64_t digest;
    };
    const Case cases[] = {{0, 1, 0x7ae7d7e7af0d7615ull}, {2, 1, 0xefa296c6f27bb4d2ull}, {1, 4, 0xfcf7d6405d1ef308ull}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.padding * 10 + c.spacing);
        Font& font = NewFont(16, c.padding, c.spacing);
        std::string printable;
        for (char ch = 32; ch < 127; ++ch)
            printable.push_back(ch);
        for (int size = 12; size <= 48; ++size)
            ASSERT_TRUE(Request(font, printable, size));
        uint64_t digest = 0xcbf29ce484222325ull;
        const int side[2] = {font.GetTextureWidth(), font.GetTextureHeight()};
        DigestBytes(digest, side, sizeof(side));
        for (int size = 12; size <= 48; ++size)
            for (char ch = 33; ch < 127; ++ch)
            {
                Rectf vert, uv;
                bool flipped = false;
                font.GetCharacterRenderInfo(ch, size, 0, &vert, &uv, &flipped);
                const float place[4] = {uv.x, uv.y, uv.width, uv.height};
                DigestBytes(digest, place, sizeof(place));
                DigestBytes(digest, &flipped, sizeof(flipped));
            }
        EXPECT_EQ(c.digest, digest) << std::hex << digest;
    }
}

namespace
{
// The texture's bytes and every character record, field by field, in the order the font
// holds them.
uint64_t TextureAndRecordsDigest(Font& font)
{
    uint64_t digest = 0xcbf29ce484222325ull;
    Texture2D* texture = FontTexture2D(font);
    const int side[2] = {texture->GetDataWidth(), texture->GetDataHeight()};
    DigestBytes(digest, side, sizeof(side));
    DigestBytes(digest, texture->GetPixelData()->GetData(), size_t(side[0]) * size_t(side[1]));
    for (const CharacterInfo& info : font.GetCharacterRects())
    {
        const float figures[9] = {info.uv.x,     info.uv.y,       info.uv.width,    info.uv.height, info.vert.x,
                                  info.vert.y,   info.vert.width, info.vert.height, info.width};
        const int32_t key[5] = {int32_t(info.index), info.size, info.style, info.lastUsedFrame, info.flipped};
        DigestBytes(digest, figures, sizeof(figures));
        DigestBytes(digest, key, sizeof(key));
    }
    return digest;
}
} // namespace

// Every rendering mode (hinted, unhinted, monochrome) with each drawn style (a bold or italic
// the face lacks is drawn by a transform), asked at a few sizes in turn: the texture's bytes
// and every character record are what FreeType gave through this font's calls when the
// figures were taken. The last cases grow the texture, so kept glyphs are put back too.
TEST_F(FontTest, RenderingModesAndDrawnStylesGiveTheTextureAndRecordsAsBeforeBitForBit)
{
    struct Case
    {
        int mode;
        unsigned style;
        int firstSize, lastSize, step;
        uint64_t digest;
    };
    const Case cases[] = {
        {0, 0, 12, 30, 9, 0x8558447f8ef1ad2bull},  {0, 1, 12, 30, 9, 0xea533b67ff7e3625ull},  {0, 2, 12, 30, 9, 0x2ee712aecb9b44b7ull},
        {0, 3, 12, 30, 9, 0x1cbf227835393261ull},  {1, 0, 12, 30, 9, 0x2a9c05bc3c664695ull},  {1, 3, 12, 30, 9, 0x23f09a931a8545f7ull},
        {2, 0, 12, 30, 9, 0xcc72172ddf26f334ull},  {2, 2, 12, 30, 9, 0xf818f34096ab14baull},  {1, 1, 12, 30, 9, 0xa03770e343f0a863ull},
        {0, 0, 12, 40, 1, 0x76745a222b1fa8f7ull},  {2, 1, 12, 40, 1, 0x6242d74b76b0fc8bull},
    };
    std::string printable;
    for (char ch = 32; ch < 127; ++ch)
        printable.push_back(ch);
    const std::u16string wide(printable.begin(), printable.end());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " style " << c.style << " sizes " << c.firstSize
                                        << ".." << c.lastSize);
        Font& font = NewFont(16, 1, 1);
        font.SetFontRenderingMode(c.mode);
        for (int size = c.firstSize; size <= c.lastSize; size += c.step)
            ASSERT_TRUE(font.CacheFontForText(reinterpret_cast<const uint16_t*>(wide.data()), int(wide.size()), size,
                                              c.style, std::vector<TextFormatTag>()));
        EXPECT_EQ(c.digest, TextureAndRecordsDigest(font)) << std::hex << TextureAndRecordsDigest(font);
    }
}

// Requests that change the drawn style on the one face, and back, in each rendering mode: each
// glyph is drawn with its own style's transform whatever the face drew before it.
TEST_F(FontTest, RequestsMixingDrawnStylesGiveTheTextureAndRecordsAsBeforeBitForBit)
{
    struct Case
    {
        int mode;
        uint64_t digest;
    };
    const Case cases[] = {{0, 0xb69c8c17b5da629bull}, {1, 0x58b6b253e655cdcaull}, {2, 0xc29ca7c4ce7b6a46ull}};
    const unsigned styles[] = {0, 1, 0, 2, 3, 1, 2, 0};
    std::string printable;
    for (char ch = 32; ch < 127; ++ch)
        printable.push_back(ch);
    const std::u16string wide(printable.begin(), printable.end());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        Font& font = NewFont(16, 0, 1);
        font.SetFontRenderingMode(c.mode);
        int size = 14;
        for (unsigned style : styles)
        {
            ASSERT_TRUE(font.CacheFontForText(reinterpret_cast<const uint16_t*>(wide.data()), int(wide.size()), size,
                                              style, std::vector<TextFormatTag>()));
            size += 3;
        }
        EXPECT_EQ(c.digest, TextureAndRecordsDigest(font)) << std::hex << TextureAndRecordsDigest(font);
    }
}
