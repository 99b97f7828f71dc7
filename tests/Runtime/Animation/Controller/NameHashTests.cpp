#include <gtest/gtest.h>
#include <zlib.h>
#include <cstring>
#include "Runtime/Animation/Controller/NameHash.h"

namespace
{
uint32_t ZlibCrc(const char* text)
{
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text), uInt(std::strlen(text))));
}
} // namespace

TEST(NameHash, KnownValuesAndEmptyNames)
{
    EXPECT_EQ(StringToHash("abc"), 891568578);
    EXPECT_EQ(StringToHash(""), 0);
    EXPECT_EQ(StringToHash(nullptr), 0);
}

// Bytes above 127 are hashed as stored, without case folding.
TEST(NameHash, MatchesTheStandardCrcOnAnyBytes)
{
    const char* names[] = {"GravityWeight", "Arm/Hand", "\xc3\xa9t\xc3\xa9", "ABC", "abc", "MotionT.x",
                           "a much longer name with spaces and / slashes"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(uint32_t(StringToHash(name)), ZlibCrc(name));
    }
    EXPECT_NE(StringToHash("ABC"), StringToHash("abc"));
}

TEST(NameHash, PathComponentsContinueThePathHash)
{
    const uint32_t root = AppendPathComponent(0, "Arm");
    EXPECT_EQ(root, ZlibCrc("Arm"));
    EXPECT_EQ(AppendPathComponent(root, "Hand"), ZlibCrc("Arm/Hand"));
    EXPECT_EQ(AppendPathComponent(AppendPathComponent(root, "Hand"), "Finger"), ZlibCrc("Arm/Hand/Finger"));
    EXPECT_EQ(AppendPathComponent(0, ""), 0u);
}
