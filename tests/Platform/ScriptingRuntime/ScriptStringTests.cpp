#include <gtest/gtest.h>
#include <string>
#include "tests/Platform/ScriptingRuntime/LayerTestClasses.h"

TEST(ScriptString, NullAndEmptyDiffer)
{
    ScriptString none;
    ScriptString empty = ScriptString::Empty();
    ScriptString fromNullPointer(static_cast<const char*>(nullptr));
    EXPECT_TRUE(none.IsNull());
    EXPECT_TRUE(fromNullPointer.IsNull());
    EXPECT_FALSE(empty.IsNull());
    EXPECT_TRUE(empty.IsNullOrEmpty());
    EXPECT_FALSE(none == empty);
    EXPECT_TRUE(none == ScriptString());
    EXPECT_STREQ(none.CStr(), "");
    EXPECT_TRUE((none + ScriptString("a")) == "a");
}

TEST(ScriptString, CountsAndIndexesInUtf16Units)
{
    // "a", U+00E9, U+1F600 (a surrogate pair), "z".
    ScriptString text("a\xC3\xA9\xF0\x9F\x98\x80z");
    EXPECT_EQ(text.ByteLength(), 8u);
    EXPECT_EQ(text.Utf16Length(), 5);
    EXPECT_EQ(text.Utf16At(0), u'a');
    EXPECT_EQ(text.Utf16At(1), u'\xE9');
    EXPECT_EQ(text.Utf16At(2), char16_t(0xD83D));
    EXPECT_EQ(text.Utf16At(3), char16_t(0xDE00));
    EXPECT_EQ(text.Utf16At(4), u'z');
    EXPECT_THROW(text.Utf16At(5), IndexOutOfRangeException);
    EXPECT_THROW(text.Utf16At(-1), IndexOutOfRangeException);
    EXPECT_EQ(text.Utf16IndexToByteOffset(2), 3u);
    EXPECT_EQ(text.Utf16IndexToByteOffset(3), 3u); // inside the pair: its start
    EXPECT_EQ(text.Utf16IndexToByteOffset(4), 7u);
    EXPECT_EQ(text.Utf16IndexToByteOffset(5), 8u);
    EXPECT_EQ(text.ByteOffsetToUtf16Index(7), 4);
    EXPECT_THROW(text.Utf16IndexToByteOffset(6), ArgumentOutOfRangeException);
    EXPECT_TRUE(text.Utf16Substring(1, 3) == "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_TRUE(text.Utf16Substring(5, 0) == "");
    EXPECT_THROW(text.Utf16Substring(4, 2), ArgumentOutOfRangeException);
}

TEST(ScriptString, Utf16RoundTripsAndLoneSurrogatesBecomeReplacementCharacters)
{
    const char16_t units[] = {u'h', 0xD83D, 0xDE00, u'!'};
    ScriptString text = ScriptString::FromUtf16(units, 4);
    EXPECT_TRUE(text == "h\xF0\x9F\x98\x80!");
    char16_t back[4] = {};
    EXPECT_EQ(text.CopyUtf16(back, 4), 4u);
    EXPECT_EQ(std::u16string(back, 4), std::u16string(units, 4));

    const char16_t lone[] = {u'a', 0xDC00, u'b'};
    EXPECT_TRUE(ScriptString::FromUtf16(lone, 3) == "a\xEF\xBF\xBD" "b");
}

TEST(ScriptString, IllFormedUtf8IsReplacedPerBadSequence)
{
    struct Case
    {
        std::string input;
        std::string stored;
        int32_t units;
    };
    const Case cases[] = {
        {"ok", "ok", 2},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b", 3},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", 2},                 // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 3}, // encoded surrogate
        {"end\xE2\x82", "end\xEF\xBF\xBD\xEF\xBF\xBD", 5},           // cut short
        {std::string("nul\0in", 6), std::string("nul\0in", 6), 6},
    };
    for (const Case& c : cases)
    {
        ScriptString text(c.input.data(), c.input.size());
        EXPECT_EQ(std::string(text.View()), c.stored);
        EXPECT_EQ(text.Utf16Length(), c.units);
    }
}
