// The data builder's language fonts: the recipe's form, the characters the shipped tables
// give each font, and the glyphs drawn from the system's font files (their figures derived
// from FreeType here, over the same file fontconfig finds).
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Text/Font.h"
#include "Tools/PlayerDataBuilder/LanguageFontAssets.h"
#include "Tools/PlayerDataBuilder/LanguageFontSource.h"

namespace
{
struct RecipeCase
{
    const char* text;
    const char* error;
};

TEST(LanguageFontRecipe, AWellFormedRecipeReadsAndAMalformedOneIsNamed)
{
    ContentLanguageFont font;
    std::string error;
    const std::string good = R"({"font": {"family": "Garuda", "style": "Bold", "size": 24, "languages": ["th"]}})";
    ASSERT_TRUE(ReadContentLanguageFont(good.data(), good.size(), "garuda.json", font, error)) << error;
    EXPECT_EQ("Garuda", font.family);
    EXPECT_EQ("Bold", font.style);
    EXPECT_EQ(24, font.size);
    EXPECT_EQ(std::vector<std::string>{"th"}, font.languages);
    EXPECT_FALSE(font.otherLanguages);

    const RecipeCase bad[] = {
        {R"({"font": {"size": 24, "languages": ["th"]}})", "font.family"},
        {R"({"font": {"family": "Garuda", "size": 4, "languages": ["th"]}})", "font.size"},
        {R"({"font": {"family": "Garuda", "size": 24.5, "languages": ["th"]}})", "font.size"},
        {R"({"font": {"family": "Garuda", "languages": ["TH"]}})", "font.languages"},
        {R"({"font": {"family": "Garuda", "languages": []}})", "font.languages"},
        {R"({"font": {"family": "Garuda"}})", "one of the two"},
        {R"({"font": {"family": "Garuda", "languages": ["th"], "otherLanguages": true}})", "one of the two"},
        {R"({"font": {"family": "Garuda", "languages": ["th"], "colour": 1}})", "unknown key \"colour\""},
        {R"({"font": 1})", "one \"font\" object"},
        {R"({"font": {"family": "Garuda", "family": "X", "languages": ["th"]}})", "appears twice"},
    };
    for (const RecipeCase& row : bad)
    {
        SCOPED_TRACE(row.text);
        const std::string text = row.text;
        EXPECT_FALSE(ReadContentLanguageFont(text.data(), text.size(), "garuda.json", font, error));
        EXPECT_NE(std::string::npos, error.find("garuda.json")) << error;
        EXPECT_NE(std::string::npos, error.find(row.error)) << error;
    }
}

bool Holds(const std::vector<uint32_t>& characters, uint32_t character)
{
    return std::binary_search(characters.begin(), characters.end(), character);
}

struct CharactersCase
{
    const char* name;
    ContentLanguageFont font;
    std::vector<uint32_t> held;
    std::vector<uint32_t> notHeld;
};

TEST(LanguageFontCharacters, EachFontHoldsASCIIAndItsLanguagesTables)
{
    // "e" acute in English, Hangul in Korean, Cyrillic in Russian, a sharp s in German.
    const std::vector<LanguageTableText> tables = {{"en", "\"T_A\" = \"Caf\xC3\xA9\";"},
                                                   {"ko", "\"T_A\" = \"\xED\x95\x9C\";"},
                                                   {"ru_RU", "\"T_A\" = \"\xD0\x96\";"},
                                                   {"de", "\"T_A\" = \"\xC3\x9F\";"}};
    const std::vector<std::string> claimed = {"ko", "ru", "tr", "ja"};
    ContentLanguageFont korean, cyrillic, japanese, others;
    korean.languages = {"ko"};
    cyrillic.languages = {"ru", "tr"};
    japanese.languages = {"ja"};
    others.otherLanguages = true;
    const CharactersCase rows[] = {
        {"ko: its own table", korean, {'A', '~', ' ', 0xD55C}, {0xE9, 0x416, 0xDF}},
        {"ru and tr: ru_RU, and English for tr without a table", cyrillic, {'A', 0x416, 0xE9}, {0xD55C, 0xDF}},
        {"ja without a table: the English one", japanese, {'z', 0xE9}, {0xD55C, 0x416}},
        {"the others: English and German", others, {'0', 0xE9, 0xDF}, {0xD55C, 0x416}},
    };
    for (const CharactersCase& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint32_t> characters;
        std::string error;
        ASSERT_TRUE(LanguageFontCharacters(row.font, tables, claimed, characters, error)) << error;
        EXPECT_TRUE(std::is_sorted(characters.begin(), characters.end()));
        for (uint32_t c = 32; c < 127; ++c)
            EXPECT_TRUE(Holds(characters, c)) << c;
        for (uint32_t c : row.held)
            EXPECT_TRUE(Holds(characters, c)) << c;
        for (uint32_t c : row.notHeld)
            EXPECT_FALSE(Holds(characters, c)) << c;
        EXPECT_FALSE(Holds(characters, '\n'));
    }
}

TEST(LanguageFontCharacters, ATableBeyondWhatTextBoxesDrawOrNotUTF8IsNamed)
{
    ContentLanguageFont korean;
    korean.languages = {"ko"};
    const struct
    {
        const char* text;
        const char* error;
    } rows[] = {{"\"T_A\" = \"\xF0\x9F\x98\x80\";", "U+1F600"}, {"\"T_A\" = \"\xED\x95\";", "not UTF-8"},
                {"\"T_A\" = \"\xC0\xAF\";", "not UTF-8"}};
    for (const auto& row : rows)
    {
        std::vector<uint32_t> characters;
        std::string error;
        EXPECT_FALSE(LanguageFontCharacters(korean, {{"ko_KR", row.text}}, {}, characters, error));
        EXPECT_NE(std::string::npos, error.find("ko_KR")) << error;
        EXPECT_NE(std::string::npos, error.find(row.error)) << error;
    }
}

class LanguageFontDrawing : public ::testing::Test
{
protected:
    void SetUp() override { Object::InitializeAllClasses(); }
    void TearDown() override
    {
        for (LanguageFontObjects& made : m_Made)
        {
            DestroySingleObject(made.font);
            DestroySingleObject(made.texture);
        }
        m_Made.clear();
    }

    bool Draw(const ContentLanguageFont& recipe, const std::vector<uint32_t>& characters, std::string& error)
    {
        m_Made.emplace_back();
        return DrawLanguageFont("check", recipe, characters, m_Made.back(), error);
    }

    std::vector<LanguageFontObjects> m_Made;
};

ContentLanguageFont Recipe(const char* family, const char* style, int size)
{
    ContentLanguageFont recipe;
    recipe.family = family;
    recipe.style = style;
    recipe.size = size;
    recipe.otherLanguages = true;
    return recipe;
}

std::vector<float> Alphas(const Texture2D& texture)
{
    const int side = texture.GetDataWidth();
    std::vector<ColorRGBAf> pixels(size_t(side) * size_t(side));
    EXPECT_TRUE(texture.GetPixels(0, 0, side, side, 0, 0, pixels.data()));
    std::vector<float> alphas;
    for (const ColorRGBAf& pixel : pixels)
        alphas.push_back(pixel.a);
    return alphas;
}

TEST_F(LanguageFontDrawing, EachGlyphHasFreeTypesFiguresAndItsInkInTheTexture)
{
    const ContentLanguageFont recipe = Recipe("DejaVu Sans", "Bold", 24);
    std::string file;
    int index = 0;
    ASSERT_TRUE(FindLanguageFontFile(recipe.family, recipe.style, file, index)) << "fonts-dejavu-core";
    std::string error;
    ASSERT_TRUE(Draw(recipe, {' ', 'A', 'g'}, error)) << error;
    const LanguageFontObjects& made = m_Made.back();
    ASSERT_NE(nullptr, made.texture);
    ASSERT_NE(nullptr, made.font);
    const int side = made.texture->GetDataWidth();
    EXPECT_EQ(side, made.texture->GetDataHeight());
    EXPECT_EQ(0, side & (side - 1)) << "a power of two";
    EXPECT_EQ(kTexFormatAlpha8, made.texture->GetTextureFormat());
    EXPECT_FALSE(made.font->IsDynamic());
    EXPECT_EQ(24, made.font->GetFontSize());
    EXPECT_EQ(made.texture, made.font->GetTexturePPtr().Get());

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ASSERT_EQ(0, FT_Init_FreeType(&library));
    ASSERT_EQ(0, FT_New_Face(library, file.c_str(), index, &face));
    FT_Set_Pixel_Sizes(face, 0, 24);
    const float ascent = float(face->ascender) * 24.0f / float(face->units_per_EM);
    EXPECT_FLOAT_EQ(ascent, made.font->GetAscent());
    const std::vector<float> alphas = Alphas(*made.texture);
    for (uint32_t character : {uint32_t(' '), uint32_t('A'), uint32_t('g')})
    {
        SCOPED_TRACE(character);
        ASSERT_EQ(0, FT_Load_Char(face, character, FT_LOAD_RENDER));
        const FT_GlyphSlot slot = face->glyph;
        Rectf vert, uv;
        bool flipped = true;
        made.font->GetCharacterRenderInfo(int(character), 0, 0, &vert, &uv, &flipped);
        EXPECT_FALSE(flipped);
        EXPECT_FLOAT_EQ(std::floor(float(slot->advance.x) / 64.0f + 0.5f), made.font->GetCharacterAdvance(int(character), 0, 0));
        EXPECT_FLOAT_EQ(float(slot->bitmap.width), vert.width);
        EXPECT_FLOAT_EQ(-float(slot->bitmap.rows), vert.height);
        EXPECT_FLOAT_EQ(float(slot->bitmap_left), vert.x);
        EXPECT_FLOAT_EQ(float(slot->bitmap_top) - ascent, vert.y);
        // The texels under the glyph's uv rectangle hold its bitmap's ink.
        const int x0 = int(std::lround(uv.x * side));
        const int y1 = int(std::lround(uv.y * side));
        const int h = int(std::lround(-uv.height * side));
        const int w = int(std::lround(uv.width * side));
        EXPECT_EQ(int(slot->bitmap.width), w);
        EXPECT_EQ(int(slot->bitmap.rows), h);
        double ink = 0.0, expected = 0.0;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
            {
                ink += alphas[size_t(y1 - h + r) * size_t(side) + size_t(x0 + c)];
                expected += slot->bitmap.buffer[r * slot->bitmap.pitch + c] / 255.0;
            }
        EXPECT_NEAR(expected, ink, 0.01 * expected + 1e-6);
        EXPECT_EQ(character == ' ', expected == 0.0);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // The same recipe draws the same texels.
    ASSERT_TRUE(Draw(recipe, {' ', 'A', 'g'}, error)) << error;
    EXPECT_EQ(alphas, Alphas(*m_Made.back().texture));
}

TEST_F(LanguageFontDrawing, AFewThousandChineseGlyphsFitTheLargestTexture)
{
    // The first 3000 ideographs the face has.
    std::string file;
    int index = 0;
    ASSERT_TRUE(FindLanguageFontFile("AR PL UMing CN", "", file, index)) << "fonts-arphic-uming";
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ASSERT_EQ(0, FT_Init_FreeType(&library));
    ASSERT_EQ(0, FT_New_Face(library, file.c_str(), index, &face));
    std::vector<uint32_t> characters;
    for (uint32_t c = 32; c < 127; ++c)
        characters.push_back(c);
    for (uint32_t c = 0x4E00; c < 0xA000 && characters.size() < 95 + 3000; ++c)
        if (FT_Get_Char_Index(face, c) != 0)
            characters.push_back(c);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    ASSERT_EQ(95u + 3000u, characters.size());
    std::string error;
    ASSERT_TRUE(Draw(Recipe("AR PL UMing CN", "", 32), characters, error)) << error;
    EXPECT_LE(m_Made.back().texture->GetDataWidth(), kMaxLanguageFontTexture);
    // At four times the size they do not, and the build says so.
    EXPECT_FALSE(Draw(Recipe("AR PL UMing CN", "", 128), characters, error));
    EXPECT_NE(std::string::npos, error.find("do not fit a 2048 x 2048 texture")) << error;
}

TEST_F(LanguageFontDrawing, AMissingFontOrGlyphStopsTheBuildNamingIt)
{
    const struct
    {
        ContentLanguageFont recipe;
        uint32_t character;
        const char* error;
    } rows[] = {{Recipe("No Such Family Here", "", 24), 'A', "No Such Family Here"},
                {Recipe("DejaVu Sans", "No Such Style", 24), 'A', "not installed"},
                {Recipe("DejaVu Sans", "Bold", 24), 0xD55C, "has no glyph for U+D55C"}};
    for (const auto& row : rows)
    {
        std::string error;
        EXPECT_FALSE(Draw(row.recipe, {'A', row.character}, error));
        EXPECT_NE(std::string::npos, error.find("the language font check")) << error;
        EXPECT_NE(std::string::npos, error.find(row.error)) << error;
    }
}
} // namespace
