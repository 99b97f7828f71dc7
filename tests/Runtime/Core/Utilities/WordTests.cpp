#include <gtest/gtest.h>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/Utilities/Word.h"

namespace
{
int Sign(int v) { return (v > 0) - (v < 0); }
}

TEST(Word, StartsWith)
{
    struct Case
    {
        std::string text, prefix;
        bool expected;
    };
    std::vector<Case> cases = {
        {"abc", "", true}, {"ab", "abc", false}, {"abc", "ab", true}, {"abc", "abc", true},
        {"abc", "b", false}, {"", "", true}, {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartsWith(c.text, c.prefix), c.expected) << c.text << " / " << c.prefix;
}

TEST(Word, CompareCStrings)
{
    struct Case
    {
        const char* a;
        const char* b;
        int exact;
        int ignoreCase;
    };
    std::vector<Case> cases = {
        {"abc", "abc", 0, 0},
        {"ABC", "abd", 'A' - 'a', 'c' - 'd'},
        {"ABC", "abc", 'A' - 'a', 0},
        {"abc", "ab", 'c', 'c'},
        {"", "a", -'a', -'a'},
        {"\xC9", "\xE9", 0xC9 - 0xE9, 0xC9 - 0xE9},  // bytes above 127 are not folded
        {"\xFF", "a", 0xFF - 'a', 0xFF - 'a'},     // compared unsigned
        {"[", "a", '[' - 'a', '[' - 'a'},
        {"Z", "[", 'Z' - '[', 'z' - '['},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CompareCStrings(c.a, c.b), c.exact) << c.a << " / " << c.b;
        EXPECT_EQ(CompareCStringsIgnoreCase(c.a, c.b), c.ignoreCase) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(CompareCStringsIgnoreCase(c.b, c.a)), -Sign(c.ignoreCase)) << c.b << " / " << c.a;
    }
}

TEST(Word, StringToIntAndBack)
{
    struct Case
    {
        const char* text;
        int value;
    };
    std::vector<Case> cases = {
        {"42", 42}, {"-17", -17}, {"  12abc", 12}, {"+5", 5}, {"abc", 0}, {"", 0},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringToInt(c.text), c.value) << c.text;
    for (int v : {0, 1, -1, 123456, INT_MAX, INT_MIN})
        EXPECT_EQ(StringToInt(IntToString(v).c_str()), v);
    EXPECT_EQ(IntToString(-305), "-305");
}

TEST(Word, ParseFloatPrefix)
{
    struct Case
    {
        const char* text;
        float value;
        size_t length;
    };
    std::vector<Case> cases = {
        {"-12.5e3", -12.5f, 5}, {"3", 3.0f, 1},       {"+0.25x", 0.25f, 5}, {".5", 0.5f, 2},
        {"abc", 0.0f, 0},       {"-", 0.0f, 1},       {"7.", 7.0f, 2},      {"1.2.3", 1.2f, 3},
        {"", 0.0f, 0},          {"0012.0625", 12.0625f, 9},
    };
    for (const Case& c : cases)
    {
        size_t length = 999;
        EXPECT_FLOAT_EQ(ParseFloatPrefix(c.text, &length), c.value) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
        EXPECT_FLOAT_EQ(ParseFloatPrefix(c.text), c.value) << c.text;
    }
}

TEST(Word, FormatString)
{
    std::string out = "old";
    FormatString(out, "%s=%d (%.2f)", "x", 7, 1.5);
    EXPECT_EQ(out, "x=7 (1.50)");

    std::string longText(20000, 'q');
    FormatString(out, "<%s>", longText.c_str());
    ASSERT_EQ(out.size(), 10239u);
    EXPECT_EQ(out, "<" + std::string(10238, 'q'));

    std::string exact(10239, 'e');
    FormatString(out, "%s", exact.c_str());
    EXPECT_EQ(out, exact);

    FormatString(out, "%s", "");
    EXPECT_EQ(out, "");
}

TEST(Word, FormatTempString)
{
    TempString out;
    FormatTempString(out, "%s-%d", "temp", 42);
    EXPECT_EQ(std::string(out.c_str()), "temp-42");

    std::string longText(20000, 'q');
    FormatTempString(out, "%s", longText.c_str());
    EXPECT_EQ(out.size(), 10239u);
}

TEST(Word, JoinWithSeparator)
{
    struct Case
    {
        std::string first, separator, second, expected;
    };
    std::vector<Case> cases = {
        {"a", ", ", "b", "a, b"}, {"", ", ", "b", "b"}, {"a", ", ", "", "a"}, {"", ", ", "", ""},
        {"dir", "/", "file", "dir/file"},
    };
    for (const Case& c : cases)
    {
        std::string out = "junk";
        JoinWithSeparator(out, c.first, c.separator, c.second);
        EXPECT_EQ(out, c.expected);
    }
    std::string self = "head";
    JoinWithSeparator(self, self, "-", self);
    EXPECT_EQ(self, "head-head");
}

TEST(Word, HexConversions)
{
    const uint8_t bytes[] = {0x00, 0x01, 0x7f, 0x80, 0xab, 0xff};
    EXPECT_EQ(BytesToHexString(bytes, sizeof(bytes)), "00017f80abff");
    EXPECT_EQ(BytesToHexString(bytes, 0), "");

    char chars[5] = {'x', 'x', 'x', 'x', 'x'};
    BytesToHex(bytes + 4, 2, chars);
    EXPECT_EQ(std::string(chars, 5), "abffx");

    struct Case
    {
        std::string hex;
        std::vector<uint8_t> expected;
    };
    std::vector<Case> cases = {
        {"00017f80abff", {0x00, 0x01, 0x7f, 0x80, 0xab, 0xff}},
        {"ABcdEf", {0xab, 0xcd, 0xef}},
        {"1", {0x10}},     // missing characters count as 0
        {"zz9", {0x00, 0x90}},  // as do characters that are no hexadecimal digits
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> out(c.expected.size(), 0x55);
        HexToBytes(c.hex, out.size(), out.data());
        EXPECT_EQ(out, c.expected) << c.hex;
    }
}

TEST(Word, TrimCharacters)
{
    struct Case
    {
        std::string text, set, expected;
    };
    std::vector<Case> cases = {
        {"  x y  ", " ", "x y"}, {"    ", " ", ""},     {"", " ", ""},        {"x", " ", "x"},
        {"\t\nx \t", " \t\n", "x"}, {"abcxcba", "abc", "x"}, {"  x  ", "", "  x  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrimCharacters(c.text, c.set), c.expected) << "[" << c.text << "]";
}

TEST(Word, SplitString)
{
    struct Case
    {
        std::string text;
        char separator;
        int maximum;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {"a,,b,", ',', 0, {"a", "b"}},
        {"a,,b,", ',', 2, {"a", ",b,"}},
        {"a,,b,", ',', -3, {"a", "b"}},
        {"a,,b,", ',', 1, {"a,,b,"}},
        {"a,b,c,d", ',', 3, {"a", "b", "c,d"}},
        {",,a", ',', 2, {"a"}},
        {"", ',', 0, {}},
        {",,,", ',', 0, {}},
        {"abc", ',', 0, {"abc"}},
        {"a b", ' ', 5, {"a", "b"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> out = {"kept"};
        SplitString(c.text, c.separator, out, c.maximum);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected) << "\"" << c.text << "\" max " << c.maximum;
    }
}
