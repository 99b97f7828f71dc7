#include <gtest/gtest.h>
#include "Runtime/Core/Utilities/GUID.h"
#include <cstring>
#include <set>
#include <string>

namespace
{
TEST(GUID, FormatGUIDHexWritesFourWordsMostSignificantDigitFirst)
{
    struct Case
    {
        uint32_t words[4];
        const char* text;
    };
    const Case cases[] = {
        {{1, 0, 0, 0xABCDEF01u},
         "0000000100000000"
         "00000000abcdef01"},
        {{0, 0, 0, 0}, "00000000000000000000000000000000"},
        {{0xFFFFFFFFu, 0x12345678u, 0x9ABCDEF0u, 0x0F0F0F0Fu}, "ffffffff123456789abcdef00f0f0f0f"},
    };
    for (const Case& c : cases)
    {
        char out[33];
        std::memset(out, '#', sizeof(out));
        FormatGUIDHex(c.words, out);
        EXPECT_EQ(std::string(c.text), std::string(out, 32));
        EXPECT_EQ('#', out[32]); // exactly 32 characters, no terminator
        EXPECT_EQ(std::string(c.text), GUIDToString(c.words));
    }
}

TEST(GUID, GenerateGUIDGivesNewRandomUUIDs)
{
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i)
    {
        unsigned char bytes[17];
        bytes[16] = 0xA5;
        GenerateGUID(bytes);
        EXPECT_EQ(0xA5, bytes[16]); // writes 16 bytes only
        // A random (version 4, RFC 4122 variant) UUID.
        EXPECT_EQ(0x40, bytes[6] & 0xF0);
        EXPECT_EQ(0x80, bytes[8] & 0xC0);
        seen.insert(std::string(reinterpret_cast<const char*>(bytes), 16));
    }
    EXPECT_EQ(64u, seen.size());
}
} // namespace
