#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "Runtime/Text/FontFaces.h"
#include "tests/Runtime/Text/TextTestFont.h"

namespace
{
struct OwnFace
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    OwnFace()
    {
        FT_Init_FreeType(&library);
        FT_New_Face(library, DejaVuSansPath().c_str(), 0, &face);
    }
    ~OwnFace()
    {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
};

// The face is sized as a fresh face given the height directly.
void ExpectSizedAs(FT_Face face, long height, const char* what)
{
    OwnFace fresh;
    ASSERT_EQ(0, FT_Set_Char_Size(fresh.face, 0, height, 72, 72));
    EXPECT_EQ(fresh.face->size->metrics.x_ppem, face->size->metrics.x_ppem) << what;
    EXPECT_EQ(fresh.face->size->metrics.y_ppem, face->size->metrics.y_ppem) << what;
    EXPECT_EQ(fresh.face->size->metrics.x_scale, face->size->metrics.x_scale) << what;
    EXPECT_EQ(fresh.face->size->metrics.y_scale, face->size->metrics.y_scale) << what;
}

TEST(FontFacesTest, AFaceResizedSinceItsLastHeightIsSizedAgain)
{
    OwnFace own;
    ASSERT_NE(nullptr, own.face);
    struct Case
    {
        const char* what;
        void (*between)(FT_Face);
    };
    const Case cases[] = {
        {"nothing in between", [](FT_Face) {}},
        {"pixel sizes set directly", [](FT_Face face) { FT_Set_Pixel_Sizes(face, 30, 0); }},
        {"a wider character size", [](FT_Face face) { FT_Set_Char_Size(face, 40 * 64, 20 * 64, 72, 72); }},
        {"the font metrics at another size",
         [](FT_Face face) {
             FontFaceMap faces;
             faces[FontFaceKey{"Own", 0}] = face;
             float ascent = 0.0f, lineSpacing = 0.0f;
             ComputeFontMetrics(faces, {"Own"}, 30, {}, &ascent, &lineSpacing);
         }},
        {"another height", [](FT_Face face) { SetFaceCharHeight(face, 25 * 64); }},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(SetFaceCharHeight(own.face, 20 * 64)) << c.what;
        c.between(own.face);
        ASSERT_TRUE(SetFaceCharHeight(own.face, 20 * 64)) << c.what;
        ExpectSizedAs(own.face, 20 * 64, c.what);
    }
}
} // namespace
