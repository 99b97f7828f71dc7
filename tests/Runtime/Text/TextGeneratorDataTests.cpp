#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextGeneratorData.h"
#include "tests/Runtime/Text/TextTestFont.h"

using TextRenderingPrivate::Font;

namespace
{
class TextGeneratorDataTest : public ::testing::Test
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
    static TextPopulateSettings Box(float width, float height)
    {
        TextPopulateSettings settings;
        settings.extentsX = width;
        settings.extentsY = height;
        settings.pivotY = 1.0f;
        return settings;
    }
    TextTestEnvironment environment;
    Font* font = nullptr;
};

TEST_F(TextGeneratorDataTest, LayoutIsFlippedToYUpInsideTheRectangle)
{
    TextGeneratorData data;
    EXPECT_EQ(0, data.GetVertexCount());
    ASSERT_TRUE(data.Populate("Ab", font, Box(200, 100)));
    EXPECT_EQ(12, data.GetVertexCount());
    EXPECT_EQ(3, data.GetCharacterCount());
    EXPECT_EQ(1, data.GetLineCount());
    EXPECT_EQ(int(Snap(ReferenceFontMetrics(16).lineSpacing)), data.GetLines()[0].height);
    const ReferenceGlyph a = ReferenceGlyphOf('A', 16);
    // Pivot (0, 1): the top left of the rectangle is the origin; y grows upwards.
    EXPECT_FLOAT_EQ(Snap(float(a.left)), data.GetVertices()[0].position.x);
    EXPECT_FLOAT_EQ(Snap(float(a.top) - font->GetAscent()), data.GetVertices()[0].position.y);
    EXPECT_FLOAT_EQ(a.advance, data.GetCharacters()[1].cursorPos.x);
    EXPECT_FLOAT_EQ(a.advance, data.GetCharacters()[0].charWidth);
    EXPECT_FLOAT_EQ(-1.0f, data.GetVertices()[0].normal.z);
    EXPECT_FLOAT_EQ(200.0001f, data.GetRectWidth());
}

TEST_F(TextGeneratorDataTest, PopulateWithoutAFontEmptiesEverything)
{
    TextGeneratorData data;
    ASSERT_TRUE(data.Populate("Ab", font, Box(200, 100)));
    EXPECT_FALSE(data.Populate("Ab", nullptr, Box(200, 100)));
    EXPECT_EQ(0, data.GetVertexCount());
    EXPECT_TRUE(data.GetVertices().empty());
    EXPECT_TRUE(data.GetCharacters().empty());
    EXPECT_TRUE(data.GetLines().empty());
}

TEST_F(TextGeneratorDataTest, UpdateBoundsWithOverflowGivesTheTextsOwnSize)
{
    TextPopulateSettings settings = Box(10, 10);
    settings.horizontalOverflow = 1;
    settings.verticalOverflow = 1;
    settings.updateBounds = true;
    TextGeneratorData data;
    ASSERT_TRUE(data.Populate("Ab", font, settings));
    EXPECT_FLOAT_EQ(ReferenceGlyphOf('A', 16).advance + ReferenceGlyphOf('b', 16).advance, data.GetRectWidth());
    EXPECT_FLOAT_EQ(Snap(ReferenceFontMetrics(16).lineSpacing), data.GetRectHeight());
}

TEST_F(TextGeneratorDataTest, BestFitFindsTheLargestSizeThatFits)
{
    TextPopulateSettings settings = Box(60, 30);
    settings.resizeTextForBestFit = true;
    settings.resizeTextMinSize = 4;
    settings.resizeTextMaxSize = 60;
    settings.fontSize = 16;
    TextGeneratorData data;
    ASSERT_TRUE(data.Populate("Ab", font, settings));
    const int size = data.GetFontSizeUsedForBestFit();
    EXPECT_GE(size, 4);
    EXPECT_LE(size, 60);
    // The chosen size fits; the next larger one does not.
    TextPopulateSettings fixed = settings;
    fixed.resizeTextForBestFit = false;
    TextGeneratorData check;
    fixed.fontSize = size;
    check.Populate("Ab", font, fixed);
    EXPECT_GE(check.GetLineCount(), 1);
    auto fitsAt = [&](int pixels) {
        TextPopulateSettings one = fixed;
        one.fontSize = pixels;
        TextGeneratorData probe;
        probe.Populate("Ab", font, one);
        // A fitting layout keeps both glyphs on lines inside the box.
        return probe.GetVertexCount() >= 12 && probe.GetLineCount() == 1;
    };
    EXPECT_TRUE(fitsAt(size));
    EXPECT_FALSE(fitsAt(size + 1));
}

TEST_F(TextGeneratorDataTest, SizesAreCappedAtAThousandPixels)
{
    TextPopulateSettings settings = Box(10, 10);
    settings.fontSize = 5000;
    settings.resizeTextForBestFit = true;
    settings.resizeTextMinSize = 2000;
    settings.resizeTextMaxSize = 3000;
    TextGeneratorData data;
    data.Populate("", font, settings);
    EXPECT_EQ(1000, data.GetFontSizeUsedForBestFit());
}

TEST_F(TextGeneratorDataTest, ShortBoxMovesLowerAnchorsToTheTop)
{
    TextPopulateSettings settings = Box(200, 5);
    settings.anchor = 6;
    settings.generateOutOfBounds = true;
    TextGeneratorData lower;
    ASSERT_TRUE(lower.Populate("A", font, settings));
    settings.anchor = 0;
    TextGeneratorData upper;
    ASSERT_TRUE(upper.Populate("A", font, settings));
    EXPECT_FLOAT_EQ(upper.GetVertices()[0].position.y, lower.GetVertices()[0].position.y);
}
} // namespace
