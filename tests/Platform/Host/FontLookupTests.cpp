#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <strings.h>
#include <string>
#include "Platform/Host/FontLookup.h"

namespace
{
// The family FreeType reads from the file; "" when it cannot open it.
std::string FamilyOfFile(const std::string& path)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return std::string();
    std::string family;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) == 0)
    {
        if (face->family_name != nullptr)
            family = face->family_name;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return family;
}
} // namespace

TEST(FontLookupTest, FamiliesAreFoundIgnoringCase)
{
    const std::string path = FindSystemFontFile("DejaVu Sans");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ("DejaVu Sans", FamilyOfFile(path));
    EXPECT_EQ(path, FindSystemFontFile("dejavu SANS"));
}

TEST(FontLookupTest, AFamilyThatDoesNotMatchGivesNothing)
{
    // fontconfig offers a substitute for any name; the lookup does not take it.
    EXPECT_EQ("", FindSystemFontFile("Orvex No Such Family"));
    EXPECT_EQ("", FindSystemFontFile(""));
    const std::string arial = FindSystemFontFile("Arial");
    if (!arial.empty())
    {
        EXPECT_EQ(0, strcasecmp("Arial", FamilyOfFile(arial).c_str())) << arial;
    }
}

TEST(FontLookupTest, BuiltinArialIsDejaVuSans)
{
    const std::string path = FindBuiltinFontFile("Arial.ttf");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ("DejaVu Sans", FamilyOfFile(path));
    EXPECT_EQ("", FindBuiltinFontFile("arial.ttf"));
    EXPECT_EQ("", FindBuiltinFontFile("Courier.ttf"));
}
