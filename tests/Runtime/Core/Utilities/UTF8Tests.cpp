#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/Utilities/UTF8.h"

namespace
{
struct Utf16Result
{
    bool ok;
    std::vector<uint16_t> units;
};

Utf16Result ToUTF16(const std::string& bytes)
{
    std::vector<uint16_t> buffer(bytes.size() + 1, 0xEEEE);
    size_t count = 12345;
    bool ok = UTF8ToUTF16(bytes.data(), bytes.size(), buffer.data(), &count);
    EXPECT_LE(count, bytes.size());
    buffer.resize(count);
    return {ok, buffer};
}

std::string ToUTF8(const std::vector<uint16_t>& units)
{
    std::string buffer(units.size() * 4 + 1, '\x7E');
    size_t count = 12345;
    EXPECT_TRUE(UTF16ToUTF8(units.data(), units.size(), buffer.data(), &count));
    EXPECT_LE(count, units.size() * 4);
    buffer.resize(count);
    return buffer;
}
}

TEST(UTF8, WellFormedTextConvertsAndRoundTrips)
{
    struct Case
    {
        const char* name;
        std::string utf8;
        std::vector<uint16_t> utf16;
    };
    std::vector<Case> cases = {
        {"empty", "", {}},
        {"ascii", "abc", {'a', 'b', 'c'}},
        {"nul byte", std::string("a\0b", 3), {'a', 0, 'b'}},
        {"two bytes", "\xC3\xA9", {0x00E9}},
        {"lowest two-byte", "\xC2\x80", {0x0080}},
        {"highest two-byte", "\xDF\xBF", {0x07FF}},
        {"lowest three-byte", "\xE0\xA0\x80", {0x0800}},
        {"just below surrogates", "\xED\x9F\xBF", {0xD7FF}},
        {"just above surrogates", "\xEE\x80\x80", {0xE000}},
        {"highest BMP", "\xEF\xBF\xBF", {0xFFFF}},
        {"euro sign", "\xE2\x82\xAC", {0x20AC}},
        {"surrogate pair", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
        {"lowest supplementary", "\xF0\x90\x80\x80", {0xD800, 0xDC00}},
        {"highest code point", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
        {"mixed", "a\xC3\xA9\xF0\x9F\x98\x80z", {'a', 0x00E9, 0xD83D, 0xDE00, 'z'}},
    };
    for (const Case& c : cases)
    {
        Utf16Result r = ToUTF16(c.utf8);
        EXPECT_TRUE(r.ok) << c.name;
        EXPECT_EQ(r.units, c.utf16) << c.name;
        EXPECT_EQ(ToUTF8(c.utf16), c.utf8) << c.name;
        EXPECT_TRUE(IsWellFormedUTF8(c.utf8.data(), c.utf8.size())) << c.name;
    }
}

TEST(UTF8, IllFormedTextIsRejectedWithCountZero)
{
    struct Case
    {
        const char* name;
        std::string utf8;
    };
    std::vector<Case> cases = {
        {"overlong slash (2 bytes)", "a\xC0\xAF"},
        {"overlong C1", "\xC1\xBF"},
        {"overlong 3 bytes", "\xE0\x80\xAF"},
        {"overlong 4 bytes", "\xF0\x80\x80\xAF"},
        {"overlong 4 bytes of BMP", "\xF0\x8F\xBF\xBF"},
        {"encoded high surrogate", "\xED\xA0\x80"},
        {"encoded low surrogate", "\xED\xBF\xBF"},
        {"encoded surrogate pair", "\xED\xA0\xBD\xED\xB8\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"F5 lead", "\xF5\x80\x80\x80"},
        {"five-byte form", "\xF8\x88\x80\x80\x80"},
        {"FF byte", "ab\xFF"},
        {"FE byte", "\xFE"},
        {"lone continuation", "a\x80"},
        {"continuation missing", "\xC3" "a"},
        {"short three-byte", "\xE2\x82" "a"},
        {"illegal byte at the very end", "abc\xC0"},
        {"illegal second byte at the end", "\xE0\x80"},
    };
    for (const Case& c : cases)
    {
        Utf16Result r = ToUTF16(c.utf8);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_TRUE(r.units.empty()) << c.name;
        EXPECT_FALSE(IsWellFormedUTF8(c.utf8.data(), c.utf8.size())) << c.name;
    }
}

TEST(UTF8, TruncatedFinalSequenceIsDropped)
{
    struct Case
    {
        const char* name;
        std::string utf8;
        std::vector<uint16_t> utf16;
    };
    std::vector<Case> cases = {
        {"two-byte cut", "ab\xC3", {'a', 'b'}},
        {"three-byte cut after one", "a\xE2", {'a'}},
        {"three-byte cut after two", "a\xE2\x82", {'a'}},
        {"four-byte cut after three", "\xC3\xA9\xF0\x9F\x98", {0x00E9}},
        {"only a lead byte", "\xF4", {}},
    };
    for (const Case& c : cases)
    {
        Utf16Result r = ToUTF16(c.utf8);
        EXPECT_TRUE(r.ok) << c.name;
        EXPECT_EQ(r.units, c.utf16) << c.name;
        // The conversion drops the cut sequence; as text the bytes are not well-formed.
        EXPECT_FALSE(IsWellFormedUTF8(c.utf8.data(), c.utf8.size())) << c.name;
    }
}

TEST(UTF8, UnpairedSurrogatesAreEncodedAsTheyStand)
{
    struct Case
    {
        const char* name;
        std::vector<uint16_t> utf16;
        std::string utf8;
    };
    std::vector<Case> cases = {
        {"lone high", {'a', 0xD83D, 'b'}, "a\xED\xA0\xBD" "b"},
        {"lone low", {0xDE00}, "\xED\xB8\x80"},
        {"high at the very end", {'a', 0xD83D}, "a\xED\xA0\xBD"},
        {"low before high", {0xDE00, 0xD83D}, "\xED\xB8\x80\xED\xA0\xBD"},
        {"two highs then low", {0xD83D, 0xD83D, 0xDE00}, "\xED\xA0\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ToUTF8(c.utf16), c.utf8) << c.name;
        // The result holds encoded surrogates, which the strict direction refuses.
        EXPECT_FALSE(ToUTF16(c.utf8).ok) << c.name;
    }
}

TEST(UTF8, EveryCodePointRoundTrips)
{
    for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp)
    {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        std::vector<uint16_t> units;
        if (cp < 0x10000)
            units.push_back(static_cast<uint16_t>(cp));
        else
        {
            units.push_back(static_cast<uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
        char bytes[8];
        size_t byteCount = 0;
        UTF16ToUTF8(units.data(), units.size(), bytes, &byteCount);
        ASSERT_EQ(byteCount, size_t(cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4)) << std::hex << cp;
        uint16_t back[8];
        size_t unitCount = 0;
        ASSERT_TRUE(UTF8ToUTF16(bytes, byteCount, back, &unitCount)) << std::hex << cp;
        ASSERT_EQ(std::vector<uint16_t>(back, back + unitCount), units) << std::hex << cp;
    }
}
