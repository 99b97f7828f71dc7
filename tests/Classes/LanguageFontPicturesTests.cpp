// The language fonts of the shipped data, drawn by the player: a scene of one localized label
// (its text its own key, so no table entry is needed) under the main camera, with the device
// language set through the environment. The Korean and Thai tables the test adds give their
// fonts the label's glyphs; the picture shows ink where the label is, and a character no
// table holds is named in the log rather than left blank without a word.
#include <fstream>
#include <string>
#include "ShippedDataRun.h"

namespace LanguageFontPicturesTestsFile
{
namespace
{
using namespace shipped;

// The main camera's 10 units across the headless view's 768 rows.
constexpr double kPixelsPerUnit = 76.8;
// The label's line is 1.6 units high whatever pixel size the fonts are drawn at.
constexpr double kLineUnits = 1.6;

struct LanguageLabel
{
    const char* language;
    const char* region;
    const char* text;
};

// The device's language and country, as the host reads them (a language without a country
// is taken for English).
std::string Device(const std::string& language, const std::string& region)
{
    return "LANGUAGE=" + language + " LC_ALL=" + language + "_" + region + ".UTF-8";
}

class LanguageFontPictures : public ShippedDataRun
{
protected:
    void AddTable(const std::string& language, const std::string& text) const
    {
        std::ofstream(m_Sources + "/Resources/Data/Languages/Strings/" + language + ".txt", std::ios::binary)
            << "// Test table.\n\"T_FONT_CHECK\" = \"" << text << "\";\n";
    }

    // The label's upper left corner at (-4, 1), white text of one line of the fonts' size.
    void BuildLabelScene(const std::string& text)
    {
        const double pixels = Source("Resources/Data/Languages/Fonts/titan.json")["font"]["size"].get<double>();
        const double kLabelScale = kLineUnits / pixels;
        Json label = {{"name", "Label"},
                      {"components",
                       {{{"class", "Transform"},
                         {"fields", {{"m_LocalPosition", {-4, 1, 0}}, {"m_LocalScale", {kLabelScale, kLabelScale, 1}}}}},
                        {{"class", "MeshRenderer"}, {"fields", {{"m_Materials", {{{"asset", "HudFontMaterial"}}}}}}},
                        {{"script", "CCText"}, {"fields", {{"mText", text}}}},
                        {{"script", "Game.TBLocalize"}}}}};
        WriteSource("Scenes/FontCheck.json", Json{{"objects", {Json{{"prefab", "MainCamera"}}, label}}});
        Build({"FontCheck"});
    }

    // Bright texels inside and outside the box the label's line takes.
    void CountInk(const ScreenshotFile& file, int& inside, int& outside) const
    {
        const int left = int(file.width / 2 - 4 * kPixelsPerUnit) - 10;
        const int top = int(file.height / 2 - 1 * kPixelsPerUnit) - 10;
        const int right = left + int(10 * kPixelsPerUnit);
        // The first line's glyphs hang below the anchor by the font's ascent.
        const int bottom = int(file.height / 2 + 1.5 * kPixelsPerUnit);
        inside = outside = 0;
        for (int y = 0; y < file.height; ++y)
            for (int x = 0; x < file.width; ++x)
            {
                const uint8_t* pixel = file.Pixel(x, y);
                if (pixel[0] < 160 || pixel[1] < 160 || pixel[2] < 160)
                    continue;
                (x >= left && x < right && y >= top && y < bottom ? inside : outside) += 1;
            }
    }
};
} // namespace

TEST_F(LanguageFontPictures, AKoreanAndAThaiLabelShowTheirTablesTextInTheirFonts)
{
    const LanguageLabel labels[] = {{"ko", "KR", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"},
                                    {"th", "TH", "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2"}};
    for (const LanguageLabel& label : labels)
        AddTable(label.language, label.text);
    for (const LanguageLabel& label : labels)
    {
        SCOPED_TRACE(label.language);
        BuildLabelScene(label.text);
        m_Environment = Device(label.language, label.region);
        ScreenshotFile file;
        ASSERT_TRUE(TakePicture(20, file));
        int inside = 0, outside = 0;
        CountInk(file, inside, outside);
        // Three glyphs or more of a line of 1.6 units: a few hundred texels of ink at least.
        EXPECT_GT(inside, 300) << m_Output;
        EXPECT_LT(outside, inside / 20) << "ink outside the label";
        EXPECT_EQ(std::string::npos, m_Output.find("has no glyph")) << m_Output;
    }
}

// Hangul in a Thai label: the Thai font has no glyph for it, and the player's log names it.
TEST_F(LanguageFontPictures, ACharacterTheLanguagesFontLacksIsNamedInTheLog)
{
    AddTable("th", "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2");
    BuildLabelScene("\xE0\xB8\xA0\xE0\xB8\xB2\xED\x95\x9C");
    m_Environment = Device("th", "TH");
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(20, file));
    EXPECT_NE(std::string::npos, m_Output.find("has no glyph for U+D55C")) << m_Output;
    int inside = 0, outside = 0;
    CountInk(file, inside, outside);
    EXPECT_GT(inside, 100) << "the Thai glyphs are still drawn";
}

// Each row of the localization's font table finds its shipped font and draws with it: an
// ASCII label (every font holds ASCII) shows ink, and no asset is reported missing.
TEST_F(LanguageFontPictures, EachLanguageOfTheFontTableDrawsWithAShippedFont)
{
    BuildLabelScene("Goal 42");
    const LanguageLabel rows[] = {{"ko", "KR", "hanna"}, {"ru", "RU", "mplus"}, {"tr", "TR", "mplus"},
                                  {"ja", "JP", "mplus2"}, {"th", "TH", "garuda"}, {"zh", "TW", "nsung"},
                                  {"zh", "CN", "uming"}, {"de", "DE", "titan"}};
    for (const LanguageLabel& row : rows)
    {
        SCOPED_TRACE(std::string(row.language) + "_" + row.region + ": " + row.text);
        m_Environment = Device(row.language, row.region);
        ScreenshotFile file;
        ASSERT_TRUE(TakePicture(10, file));
        EXPECT_EQ(std::string::npos, m_Output.find("is missing")) << m_Output;
        EXPECT_EQ(std::string::npos, m_Output.find("has no glyph")) << m_Output;
        int inside = 0, outside = 0;
        CountInk(file, inside, outside);
        EXPECT_GT(inside, 300);
        EXPECT_LT(outside, inside / 20);
    }
}
} // namespace LanguageFontPicturesTestsFile
