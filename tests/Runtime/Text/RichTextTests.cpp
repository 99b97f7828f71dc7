#include <gtest/gtest.h>
#include <string>
#include "Runtime/Text/RichText.h"

namespace
{
std::u16string U16(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

std::vector<TextFormatTag> Parse(const std::string& text)
{
    const std::u16string wide = U16(text);
    std::vector<TextFormatTag> tags;
    ParseRichTextTags(reinterpret_cast<const uint16_t*>(wide.data()), int(wide.size()), tags);
    return tags;
}

ColorRGBA32 Color(const std::string& value)
{
    return ParseColorValue(value.data(), int(value.size()));
}

TEST(RichText, BoldRunGivesOpeningAndClosingRecords)
{
    const std::vector<TextFormatTag> tags = Parse("<b>abcd</b>");
    ASSERT_EQ(2u, tags.size());
    EXPECT_EQ(0, tags[0].start);
    EXPECT_EQ(3, tags[0].length);
    EXPECT_EQ(1, tags[0].flags);
    EXPECT_EQ(7, tags[1].start);
    EXPECT_EQ(4, tags[1].length);
    EXPECT_EQ(32769, tags[1].flags);
}

TEST(RichText, InvalidMarkupGivesNoTags)
{
    const char* const invalid[] = {
        "<b><i>x</b></i>", "<b>never closed", "closed </b>", "<x>a</x>", "<b>a</b><width>", "<quad></quad>",
    };
    for (const char* text : invalid)
        EXPECT_TRUE(Parse(text).empty()) << text;
}

TEST(RichText, ValidMarkupTable)
{
    struct Case
    {
        const char* text;
        size_t count;
        int firstFlags;
        int firstLength;
    };
    const Case cases[] = {
        {"<B>a</b>", 2, 1, 3},
        {"<color=red>a</color>", 2, 4, 11},
        {"<size=20>a</size>", 2, 8, 9},
        {"<material=2>a</material>", 2, 16, 12},
        {"<quad width=2 height=1>", 2, 32, 23},
        {"<quad color=#ff0000 size=3>", 2, 32 | 4 | 8, 27},
        {"<b=x>a</b>", 2, 1, 3},
        {"a<b", 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const std::vector<TextFormatTag> tags = Parse(c.text);
        ASSERT_EQ(c.count, tags.size()) << c.text;
        if (c.count == 0)
            continue;
        EXPECT_EQ(c.firstFlags, tags[0].flags) << c.text;
        EXPECT_EQ(c.firstLength, tags[0].length) << c.text;
    }
}

TEST(RichText, QuadAttributesAndSelfClosingRecord)
{
    const std::vector<TextFormatTag> tags = Parse("<quad x=0.5 y=0.25 width=2 height=1 material=3>");
    ASSERT_EQ(2u, tags.size());
    EXPECT_FLOAT_EQ(0.5f, tags[0].x);
    EXPECT_FLOAT_EQ(0.25f, tags[0].y);
    EXPECT_FLOAT_EQ(2.0f, tags[0].width);
    EXPECT_FLOAT_EQ(1.0f, tags[0].height);
    EXPECT_EQ(3, tags[0].material);
    EXPECT_EQ(0, tags[1].start);
    EXPECT_EQ(0, tags[1].length);
    EXPECT_EQ(32 | 32768, tags[1].flags);
}

TEST(RichText, ValuesAreReadWithoutQuotesAndFallBack)
{
    EXPECT_EQ(20, Parse("<size='20'>a</size>")[0].size);
    EXPECT_EQ(0, Parse("<size=big>a</size>")[0].size);
    const ColorRGBA32 quoted = Parse("<color=\"blue\">a</color>")[0].color;
    EXPECT_EQ(0, quoted.r);
    EXPECT_EQ(255, quoted.b);
}

TEST(RichText, ColorValues)
{
    struct Case
    {
        const char* value;
        uint8_t r, g, b, a;
    };
    const Case cases[] = {
        {"#f00", 0xff, 0x00, 0x00, 0xff},    {"#f008", 0xff, 0x00, 0x00, 0x88}, {"#f0000", 0xff, 0xff, 0xff, 0xff},
        {"#12AbCd", 0x12, 0xab, 0xcd, 0xff}, {"#01020304", 1, 2, 3, 4},        {"'red'", 0xff, 0x00, 0x00, 0xff},
        {"RED", 0xff, 0x00, 0x00, 0xff},     {"lightblue", 0xad, 0xd8, 0xe6, 0xff}, {"''", 0xff, 0xff, 0xff, 0xff},
        {"nosuch", 0xff, 0xff, 0xff, 0xff},
    };
    for (const Case& c : cases)
    {
        std::string value = c.value;
        // Quotes are removed by the value reader, as the scanner does.
        if (value.size() >= 3 && value.front() == '\'' && value.back() == '\'')
            value = value.substr(1, value.size() - 2);
        const ColorRGBA32 color = Color(value);
        EXPECT_EQ(c.r, color.r) << c.value;
        EXPECT_EQ(c.g, color.g) << c.value;
        EXPECT_EQ(c.b, color.b) << c.value;
        EXPECT_EQ(c.a, color.a) << c.value;
    }
    const ColorRGBA32 fromTag = Parse("<color='red'>a</color>")[0].color;
    EXPECT_EQ(0xff, fromTag.r);
    EXPECT_EQ(0x00, fromTag.g);
    EXPECT_EQ(0xff, fromTag.a);
}

TEST(RichText, FormatStackAppliesAndPops)
{
    TextFormat base;
    base.size = 16;
    TextFormatStack stack(base);
    const std::vector<TextFormatTag> tags = Parse("<b><size=30><i>x</i></size></b>");
    ASSERT_EQ(6u, tags.size());
    stack.ApplyTag(tags[0]);
    stack.ApplyTag(tags[1]);
    stack.ApplyTag(tags[2]);
    EXPECT_EQ(3, stack.Top().style);
    EXPECT_EQ(30, stack.Top().size);
    for (size_t i = 3; i < 6; ++i)
        stack.ApplyTag(tags[i]);
    EXPECT_EQ(0, stack.Top().style);
    EXPECT_EQ(16, stack.Top().size);
    stack.ApplyTag(tags[5]);
    EXPECT_EQ(16, stack.Top().size);
}
} // namespace
