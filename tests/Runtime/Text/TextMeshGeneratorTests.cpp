#include <gtest/gtest.h>
#include <cfloat>
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontCallbacks.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "tests/Runtime/Text/TextTestFont.h"
#include "tests/TestSupport/LogCapture.h"

using TextRenderingPrivate::Font;

namespace
{
class TextMeshGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        environment.Begin();
        font = NewTestFont(16);
    }
    void TearDown() override
    {
        DestroyTestFont(font);
        environment.End();
    }

    struct Layout
    {
        dynamic_array<UIVertex> vertices{kMemTempAlloc};
        std::vector<Vector2f> cursors;
        std::vector<float> advances;
        std::vector<int> lineStarts;
        std::vector<float> lineHeights;
        std::vector<uint16_t> indices;
        int vertexCount = 0;
        int characterCount = 0;
        Rectf bounds;
        bool prepared = false, generated = false;
    };

    Layout Run(const std::u16string& text, TextGeneratorSettings settings = TextGeneratorSettings())
    {
        Layout layout;
        layout.vertices.resize(4 * (text.size() + 1));
        TextMeshGenerator generator(reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), font, settings,
                                    layout.vertices);
        layout.prepared = generator.Prepare();
        layout.generated = generator.Generate();
        layout.cursors = generator.GetCursorPositions();
        layout.advances = generator.GetAdvances();
        layout.lineStarts = generator.GetLineStarts();
        layout.lineHeights = generator.GetLineHeights();
        layout.indices = generator.GetIndices(0);
        layout.vertexCount = generator.GetVertexCount();
        layout.characterCount = generator.GetCharacterCount();
        layout.bounds = generator.GetTextBounds();
        return layout;
    }

    static TextGeneratorSettings PixelCorrect(float boxWidth = 0.0f)
    {
        TextGeneratorSettings settings;
        settings.pixelCorrect = true;
        settings.boxWidth = boxWidth;
        settings.boxHeight = FLT_MAX;
        return settings;
    }

    // The quad FreeType's glyph gives at a pen position, pixel snapped.
    void ExpectGlyphQuad(const Layout& layout, int index, int character, float penX, float penY)
    {
        const ReferenceGlyph glyph = ReferenceGlyphOf(character, 16);
        const float x = penX + Snap(float(glyph.left));
        const float top = penY - Snap(float(glyph.top) - font->GetAscent());
        const float bottom = top + float(glyph.height);
        const float expected[4][2] = {{x, top}, {x + float(glyph.width), top}, {x + float(glyph.width), bottom}, {x, bottom}};
        for (int v = 0; v < 4; ++v)
        {
            EXPECT_FLOAT_EQ(expected[v][0], layout.vertices[size_t(4 * index + v)].position.x) << index << " " << v;
            EXPECT_FLOAT_EQ(expected[v][1], layout.vertices[size_t(4 * index + v)].position.y) << index << " " << v;
        }
    }

    float LineHeight() const { return Snap(font->GetLineSpacing()); }

    TextTestEnvironment environment;
    Font* font = nullptr;
};

TEST_F(TextMeshGeneratorTest, TwoGlyphsOnOneLine)
{
    const Layout layout = Run(u"Ab", PixelCorrect());
    EXPECT_TRUE(layout.generated);
    const float advanceA = ReferenceGlyphOf('A', 16).advance;
    const float advanceB = ReferenceGlyphOf('b', 16).advance;
    ExpectGlyphQuad(layout, 0, 'A', 0.0f, 0.0f);
    ExpectGlyphQuad(layout, 1, 'b', advanceA, 0.0f);
    EXPECT_FLOAT_EQ(advanceA, layout.advances[0]);
    EXPECT_FLOAT_EQ(advanceB, layout.advances[1]);
    ASSERT_EQ(1u, layout.lineStarts.size());
    EXPECT_FLOAT_EQ(LineHeight(), layout.lineHeights[0]);
    EXPECT_FLOAT_EQ(0.0f, layout.bounds.x);
    EXPECT_FLOAT_EQ(advanceA + advanceB, layout.bounds.width);
    EXPECT_FLOAT_EQ(LineHeight(), layout.bounds.height);
    EXPECT_EQ(12u, layout.indices.size());
    EXPECT_EQ(12, layout.vertexCount);
}

TEST_F(TextMeshGeneratorTest, WrappedWordStartsTheNextLine)
{
    const float advanceA = ReferenceGlyphOf('A', 16).advance;
    const float advanceB = ReferenceGlyphOf('b', 16).advance;
    const float space = ReferenceGlyphOf(' ', 16).advance;
    // Wide enough for one word, too narrow for the second.
    const float box = advanceA + advanceB + space + advanceA - 1.0f;
    const Layout layout = Run(u"Ab Ab", PixelCorrect(box));
    ExpectGlyphQuad(layout, 3, 'A', 0.0f, LineHeight());
    ExpectGlyphQuad(layout, 4, 'b', advanceA, LineHeight());
    ASSERT_EQ(2u, layout.lineStarts.size());
    EXPECT_EQ(0, layout.lineStarts[0]);
    EXPECT_EQ(3, layout.lineStarts[1]);
    EXPECT_FLOAT_EQ(LineHeight(), layout.lineHeights[0]);
    EXPECT_FLOAT_EQ(LineHeight(), layout.lineHeights[1]);
    // The space before the wrapped word counts in the widest line.
    EXPECT_FLOAT_EQ(Snap(advanceA + advanceB + space), layout.bounds.width);
    EXPECT_FLOAT_EQ(2.0f * LineHeight(), layout.bounds.height);
}

TEST_F(TextMeshGeneratorTest, EmptyTextIsOneCollapsedLine)
{
    const Layout layout = Run(u"", PixelCorrect());
    ASSERT_EQ(1u, layout.lineStarts.size());
    EXPECT_FLOAT_EQ(LineHeight(), layout.lineHeights[0]);
    EXPECT_EQ(4, layout.vertexCount);
    EXPECT_TRUE(layout.indices.empty());
    for (int v = 0; v < 4; ++v)
        EXPECT_FLOAT_EQ(0.0f, layout.vertices[size_t(v)].position.x);
}

TEST_F(TextMeshGeneratorTest, LineFeedAtTheEndAddsAnEmptyLine)
{
    const Layout layout = Run(u"A\n", PixelCorrect());
    EXPECT_EQ(2u, layout.lineStarts.size());
    EXPECT_FLOAT_EQ(2.0f * LineHeight(), layout.bounds.height);
}

TEST_F(TextMeshGeneratorTest, LongTextIsCutWithAMessage)
{
    const std::u16string text(20000, u'a');
    LogCapture log;
    const Layout layout = Run(text, PixelCorrect());
    EXPECT_EQ(16382, layout.characterCount);
    EXPECT_TRUE(log.Contains("String too long for TextMeshGenerator. Cutting off characters."));
    EXPECT_LT(layout.vertexCount, 65536);
}

TEST_F(TextMeshGeneratorTest, AlignmentMovesLinesAroundZero)
{
    TextGeneratorSettings centre = PixelCorrect();
    centre.alignment = 1;
    TextGeneratorSettings right = PixelCorrect();
    right.alignment = 2;
    const Layout left = Run(u"Ab", PixelCorrect());
    const Layout centred = Run(u"Ab", centre);
    const Layout righted = Run(u"Ab", right);
    const float width = left.bounds.width;
    EXPECT_FLOAT_EQ(left.vertices[0].position.x + Snap(-width / 2.0f), centred.vertices[0].position.x);
    EXPECT_FLOAT_EQ(left.vertices[0].position.x - width, righted.vertices[0].position.x);
    EXPECT_FLOAT_EQ(-Snap(width / 2.0f), centred.bounds.x);
    EXPECT_FLOAT_EQ(-width, righted.bounds.x);
}

TEST_F(TextMeshGeneratorTest, MarkupCharactersAreCollapsedAtThePen)
{
    TextGeneratorSettings settings = PixelCorrect();
    settings.richText = true;
    const Layout layout = Run(u"<b>A</b>", settings);
    // The markup takes no room; its cursors are the pen position, its advances 0.
    EXPECT_FLOAT_EQ(0.0f, layout.cursors[1].x);
    EXPECT_FLOAT_EQ(0.0f, layout.advances[1]);
    EXPECT_EQ(6u, layout.indices.size());
    EXPECT_FLOAT_EQ(layout.cursors[4].x, layout.cursors[7].x);
}

TEST_F(TextMeshGeneratorTest, HeightLimitBelowOneLineFailsPrepare)
{
    TextGeneratorSettings settings = PixelCorrect();
    settings.boxHeight = LineHeight() - 1.0f;
    const Layout layout = Run(u"A", settings);
    EXPECT_FALSE(layout.prepared);
    EXPECT_FALSE(layout.generated);
}

TEST_F(TextMeshGeneratorTest, TooManyMaterialsAreReported)
{
    TextGeneratorSettings settings = PixelCorrect();
    settings.richText = true;
    LogCapture log;
    Run(u"<material=9>A</material>", settings);
    EXPECT_TRUE(log.Contains("Only 8 materials are allowed per TextMesh."));
}

TEST_F(TextMeshGeneratorTest, QuadOfHeightZeroTakesNoWidth)
{
    TextGeneratorSettings settings = PixelCorrect();
    settings.richText = true;
    const std::u16string text = u"<quad width=2 height=0>A";
    const Layout layout = Run(text, settings);
    const int a = int(text.size()) - 1;
    EXPECT_FLOAT_EQ(0.0f, layout.cursors[size_t(a)].x);
    EXPECT_EQ(6u, layout.indices.size());
}

TEST_F(TextMeshGeneratorTest, QuadReservesAscentTimesItsRatio)
{
    TextGeneratorSettings settings = PixelCorrect();
    settings.richText = true;
    const std::u16string text = u"<quad width=2 height=1>A";
    const Layout layout = Run(text, settings);
    const int a = int(text.size()) - 1;
    EXPECT_FLOAT_EQ(Snap(2.0f * font->GetAscent()), layout.cursors[size_t(a)].x);
}

TEST_F(TextMeshGeneratorTest, TabsStopAtMultiplesOfTheTabWidth)
{
    TextGeneratorSettings settings = PixelCorrect();
    settings.tabSize = 4;
    const Layout layout = Run(u"A\tb", settings);
    const float tab = float(int(4.0f * ReferenceGlyphOf(' ', 16).advance));
    EXPECT_FLOAT_EQ(tab, layout.cursors[2].x);
    EXPECT_FLOAT_EQ(0.0f, layout.advances[1]);
}

TEST_F(TextMeshGeneratorTest, WithoutAFontNothingIsLaidOut)
{
    dynamic_array<UIVertex> vertices(kMemTempAlloc);
    vertices.resize(8);
    const std::u16string text = u"A";
    TextMeshGenerator generator(reinterpret_cast<const uint16_t*>(text.data()), 1, nullptr, PixelCorrect(), vertices);
    EXPECT_FALSE(generator.Prepare());
    EXPECT_FALSE(generator.Generate());
    EXPECT_EQ(0, generator.GetVertexCount());
}
bool gDestructionDisabledInRebuild = false;
int gRebuildsSeen = 0;
void RecordDestructionFlag(Font&)
{
    ++gRebuildsSeen;
    gDestructionDisabledInRebuild = GetDisableImmediateDestruction();
}

// A texture rebuild runs script code; while the layout asks for glyphs, objects may not be
// destroyed immediately, and afterwards the flag is as it was.
TEST_F(TextMeshGeneratorTest, GlyphRequestsForbidImmediateDestruction)
{
    const FontTextureRebuiltHandler previous = GetFontTextureRebuiltHandler();
    SetFontTextureRebuiltHandler(&RecordDestructionFlag);
    gRebuildsSeen = 0;
    gDestructionDisabledInRebuild = false;
    std::u16string text;
    for (char16_t c = u'A'; c <= u'z'; ++c)
        text.push_back(c);
    TextGeneratorSettings settings = PixelCorrect();
    settings.fontSize = 64;
    Run(text, settings);
    SetFontTextureRebuiltHandler(previous);
    EXPECT_GE(gRebuildsSeen, 1);
    EXPECT_TRUE(gDestructionDisabledInRebuild);
    EXPECT_FALSE(GetDisableImmediateDestruction());
}

// The pair of the last two glyphs moves the second one, also across spaces and markup.
TEST_F(TextMeshGeneratorTest, KerningAppliesBetweenTheLastTwoGlyphs)
{
    const float kern = 3.0f;
    const float advanceA = ReferenceGlyphOf('A', 16).advance;
    const float space = ReferenceGlyphOf(' ', 16).advance;
    const struct
    {
        const char16_t* text;
        int second;
        float penWithoutKerning;
    } cases[] = {{u"AV", 1, advanceA}, {u"A V", 2, advanceA + space}, {u"A<b></b>V", 8, advanceA}};
    font->GetKerningValues().push_back({{uint16_t('A'), uint16_t('V')}, kern});
    for (const auto& c : cases)
    {
        TextGeneratorSettings settings = PixelCorrect();
        settings.richText = true;
        const Layout layout = Run(c.text, settings);
        // The cursor is taken before the pair moves the pen.
        EXPECT_FLOAT_EQ(c.penWithoutKerning, layout.cursors[size_t(c.second)].x) << c.second;
        ExpectGlyphQuad(layout, c.second, 'V', c.penWithoutKerning + kern, 0.0f);
    }
    font->GetKerningValues().clear();
}

// A glyph that would wrap onto a line below the height limit is dropped, and layout stops.
TEST_F(TextMeshGeneratorTest, WrapBeyondTheHeightLimitDropsTheGlyph)
{
    const float advanceA = ReferenceGlyphOf('A', 16).advance;
    TextGeneratorSettings settings = PixelCorrect(advanceA + 1.0f);
    settings.boxHeight = LineHeight();
    const Layout layout = Run(u"AA", settings);
    EXPECT_TRUE(layout.prepared);
    EXPECT_FALSE(layout.generated);
    EXPECT_EQ(4, layout.vertexCount);
    EXPECT_EQ(6u, layout.indices.size());
    ASSERT_EQ(1u, layout.lineStarts.size());
    EXPECT_FLOAT_EQ(advanceA, layout.bounds.width);
}

// In a wrapping box, a tab whose stop lies beyond the box ends the line like a line feed.
TEST_F(TextMeshGeneratorTest, TabBeyondTheBoxEndsTheLine)
{
    const float tab = float(int(4.0f * ReferenceGlyphOf(' ', 16).advance));
    TextGeneratorSettings settings = PixelCorrect(tab - 1.0f);
    const Layout layout = Run(u"A\tb", settings);
    ASSERT_EQ(2u, layout.lineStarts.size());
    EXPECT_EQ(2, layout.lineStarts[1]);
    EXPECT_FLOAT_EQ(0.0f, layout.cursors[2].x);
    EXPECT_FLOAT_EQ(LineHeight(), layout.cursors[2].y);
    EXPECT_FLOAT_EQ(0.0f, layout.advances[1]);
}
} // namespace
