// The shipped text boxes ask their fonts only for sizes the fonts can give: through the main
// menu's screens into level 1's versus popup and its tutorials, in each language font the game
// ships (the built-in font where a language has none), nothing is logged of a size or style
// override the font cannot take.
#include <string>
#include "tests/Classes/ShippedDataRun.h"

namespace ShippedFontSizeTestsFile
{
namespace
{
using namespace shipped;

class ShippedFontSize : public ShippedDataRun
{
};

// The chapter play-through's first frames: the menus, then level 1 up to its first shot.
constexpr int kFrames = 1500;
} // namespace

TEST_F(ShippedFontSize, NoTextBoxAsksForASizeItsFontCannotGive)
{
    Build();
    const std::string input = ReadText(ContentFolder() + "/Playthroughs/chapter1.txt");
    const struct
    {
        const char* language;
        const char* region;
    } devices[] = {{"en", "US"}, {"ko", "KR"}, {"ja", "JP"}, {"ru", "RU"},
                   {"th", "TH"}, {"zh", "CN"}, {"zh", "TW"}};
    for (const auto& device : devices)
    {
        SCOPED_TRACE(std::string(device.language) + "_" + device.region);
        m_Environment = std::string("LANGUAGE=") + device.language + " LC_ALL=" + device.language + "_" +
                        device.region + ".UTF-8";
        if (!RunPlayer(input, "-size 256x192 -frames " + std::to_string(kFrames)))
            continue;
        EXPECT_NE(std::string::npos, m_Output.find("recorded input of scene Chapter_1_Level_1")) << m_Output;
        EXPECT_EQ(std::string::npos, m_Output.find("The language's font")) << m_Output;
        EXPECT_EQ(std::string::npos, m_Output.find("overrides are only supported for dynamic fonts")) << m_Output;
    }
}
} // namespace ShippedFontSizeTestsFile
