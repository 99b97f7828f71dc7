// The shipped texts as the player draws them: the main menu's screens and level 1 (its
// versus popup, its HUD in play and its finish panel), at two screen sizes. A report script
// put into the scenes logs the screen rectangles of the glyph quads of every text box a
// camera draws; no two boxes may overlap and none may reach outside the screen.
#include <sstream>
#include <string>
#include <vector>
#include "tests/Classes/ShippedDataRun.h"

namespace ShippedTextLayoutTestsFile
{
namespace
{
using namespace shipped;

struct GlyphRect
{
    float left, bottom, right, top;
};

struct DrawnBox
{
    std::string what;
    std::vector<GlyphRect> glyphs;
};

struct Report
{
    int frames = 0, width = 0, height = 0;
    std::vector<DrawnBox> boxes;
};

// The reports of a run's log, in the order they were logged.
std::vector<Report> ReadReports(const std::string& output)
{
    std::vector<Report> reports;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "TextBoxes")
        {
            Report report;
            if (words >> report.frames >> report.width >> report.height)
                reports.push_back(report);
        }
        else if (kind == "TextBox" && !reports.empty())
        {
            int id = 0;
            words >> id;
            std::string rest;
            std::getline(words, rest);
            reports.back().boxes.push_back({rest, {}});
        }
        else if (kind == "TextGlyph" && !reports.empty() && !reports.back().boxes.empty())
        {
            int id = 0;
            GlyphRect glyph{};
            if (words >> id >> glyph.left >> glyph.bottom >> glyph.right >> glyph.top)
                reports.back().boxes.back().glyphs.push_back(glyph);
        }
    }
    return reports;
}

// Rectangles that share an edge or a corner do not overlap; antialiased edges may touch.
bool Overlap(const GlyphRect& a, const GlyphRect& b)
{
    constexpr float kSlack = 0.5f;
    return a.left < b.right - kSlack && b.left < a.right - kSlack && a.bottom < b.top - kSlack &&
           b.bottom < a.top - kSlack;
}

// A glyph wholly off the screen is not seen (a panel slid away); one partly off the screen is.
bool Seen(const GlyphRect& glyph, const Report& report)
{
    return glyph.right > 0.0f && glyph.top > 0.0f && glyph.left < float(report.width) &&
           glyph.bottom < float(report.height);
}

// The boxes of which some glyph is seen.
std::vector<DrawnBox> SeenBoxes(const Report& report)
{
    std::vector<DrawnBox> seen;
    for (const DrawnBox& box : report.boxes)
        for (const GlyphRect& glyph : box.glyphs)
            if (Seen(glyph, report))
            {
                seen.push_back(box);
                break;
            }
    return seen;
}

// What a test expects of one report: whether text is seen; with `above` set, a popup of that
// name lies over the page, whose texts under it are hidden, so only its own texts are compared
// with each other.
struct Reported
{
    int frames;
    bool text;
    const char* above = nullptr;
};

void ExpectLaidOut(const Report& report, const char* above)
{
    SCOPED_TRACE("frame " + std::to_string(report.frames) + " at " + std::to_string(report.width) + " x " +
                 std::to_string(report.height));
    constexpr float kSlack = 0.5f;
    const std::vector<DrawnBox> seen = SeenBoxes(report);
    for (const DrawnBox& box : seen)
        for (const GlyphRect& glyph : box.glyphs)
        {
            EXPECT_TRUE(glyph.left >= -kSlack && glyph.bottom >= -kSlack &&
                        glyph.right <= report.width + kSlack && glyph.top <= report.height + kSlack)
                << box.what << " leaves the screen: " << glyph.left << "," << glyph.bottom << " - "
                << glyph.right << "," << glyph.top;
        }
    std::vector<DrawnBox> boxes;
    for (const DrawnBox& box : seen)
        if (above == nullptr || box.what.find(above) != std::string::npos)
            boxes.push_back(box);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
        {
            bool overlapping = false;
            for (const GlyphRect& a : boxes[i].glyphs)
                for (const GlyphRect& b : boxes[j].glyphs)
                    overlapping = overlapping || Overlap(a, b);
            EXPECT_FALSE(overlapping) << boxes[i].what << " overlaps " << boxes[j].what;
        }
}

class ShippedTextLayout : public ShippedDataRun
{
protected:
    void SetUp() override
    {
        ShippedDataRun::SetUp();
        UseTestScripts();
    }

    // A report of the scene's drawn text boxes at each of the frames from its load.
    void ReportIn(const std::string& scene, const std::vector<int>& frames) const
    {
        EditSource("Scenes/" + scene + ".json",
                   [&](Json& source)
                   {
                       for (const int at : frames)
                           source["objects"].push_back(
                               Json{{"name", "TextBoxReport" + std::to_string(at)},
                                    {"components",
                                     {{{"class", "Transform"}},
                                      {{"script", "Game.TextBoxReport"}, {"fields", {{"frames", at}}}}}}});
                   });
    }

    // Runs to the frame at each size; every report of the run shows no overlap and nothing
    // off the screen.
    void ExpectEachSizeLaidOut(int frames, const std::vector<Reported>& reported)
    {
        for (const auto& size : {std::pair<int, int>{512, 384}, std::pair<int, int>{1024, 768}})
        {
            SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second));
            SetViewSize(size.first, size.second);
            ScreenshotFile file;
            ASSERT_TRUE(TakePicture(frames, file));
            const std::vector<Report> reports = ReadReports(m_Output);
            ASSERT_EQ(reported.size(), reports.size()) << m_Output;
            for (size_t i = 0; i < reports.size(); ++i)
            {
                EXPECT_EQ(reported[i].frames, reports[i].frames);
                EXPECT_EQ(size.first, reports[i].width);
                EXPECT_EQ(size.second, reports[i].height);
                EXPECT_EQ(reported[i].text, !SeenBoxes(reports[i]).empty())
                    << "text seen at frame " << reports[i].frames;
                ExpectLaidOut(reports[i], reported[i].above);
            }
        }
    }

    // The longest text of the language table among the keys that begin and end so.
    std::string LongestText(const std::string& prefix, const std::string& suffix) const
    {
        std::istringstream lines(ReadText(m_Sources + "/Resources/Data/Languages/Strings/en.txt"));
        std::string line, longest;
        while (std::getline(lines, line))
        {
            const size_t keyEnd = line.find("\" = \"");
            if (line.rfind("\"" + prefix, 0) != 0 || keyEnd == std::string::npos || keyEnd < suffix.size() ||
                line.compare(keyEnd - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const size_t from = keyEnd + 5, to = line.rfind('"');
            if (to > from && to - from > longest.size())
                longest = line.substr(from, to - from);
        }
        EXPECT_FALSE(longest.empty()) << prefix << "..." << suffix;
        return longest;
    }
};
} // namespace

// The main page, the team page, the chapter page and the level page of a fresh save.
TEST_F(ShippedTextLayout, TheMainMenusScreensDrawTheirTextsApartAndOnTheScreen)
{
    StartFromSave(WithAnalyticsAnswered());
    ReportIn("MainMenu", {90, 145, 205, 255});
    Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    CountFramesFrom("MainMenu");
    Tap(100, PlaceIn("MainMenuMainPanel", "ButtonPlay"));
    Tap(150, PlaceIn("MainMenuTeamPanel", "ButtonPlay"));
    Tap(160, PlaceIn("MainMenuTeamPanel", "ScrollJerseys/Jersey_DEFAULT"));
    Tap(210, PlaceIn("MainMenuChapterPanel", "ButtonPlay"));
    // The level page's tiles show their numbers.
    ExpectEachSizeLaidOut(260, {{90, true}, {145, true}, {205, true}, {255, true}});
}

// The main page's popups on a save with a won level: the highscore popup's scores tab, then
// its achievements tab, and once it is closed the options popup (its buttons carry no text).
TEST_F(ShippedTextLayout, TheMainMenusPopupsDrawTheirTextsApartAndOnTheScreen)
{
    StartFromSave(
        WithAnalyticsAnswered("<SaveDataCollection>\n  <completeSaveData>\n"
                              "    <levelSaveData chapter=\"1\" id=\"1\" cups=\"3\" time=\"12.5\" />\n"
                              "  </completeSaveData>\n</SaveDataCollection>\n"));
    ReportIn("MainMenu", {100, 125, 225});
    Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    const Json popup = Source("Prefabs/PopupHighscore.json")["prefab"];
    const Json* tween = FindScript(popup, "TweenScale");
    ASSERT_NE(nullptr, tween);
    const float scale = tween->at("fields").at("to")[0].get<float>();
    const auto inPopup = [&](const std::string& path)
    {
        const Point at = PlaceIn("PopupHighscore", path);
        return Point{at.x * scale, at.y * scale};
    };
    CountFramesFrom("MainMenu");
    Tap(60, PlaceIn("MainMenuMainPanel", "ButtonLocalHighscore/ButtonLocalHighscore"));
    Tap(100, inPopup("ButtonTabAchievements"));
    Tap(125, inPopup("ButtonClose"));
    Tap(175, PlaceIn("MainMenuMainPanel", "ButtonOptions"));
    ExpectEachSizeLaidOut(230, {{100, true, "/PopupHighscore"}, {125, true, "/PopupHighscore"}, {225, true}});
}

// Level 1 from the boot scene: its versus popup, then its HUD while the clock runs, and the
// finish panel with the cup times after a goal.
TEST_F(ShippedTextLayout, LevelOnesPopupHudAndFinishPanelDrawTheirTextsApartAndOnTheScreen)
{
    SendSplashTo("Chapter_1_Level_1");
    // A purse of five digits: the coin display widens to the left as digits come.
    StartFromSave(
        "<SaveDataCollection>\n  <playerSaveData coins=\"12345\" team=\"1\" usedGamepad=\"false\" />\n"
        "</SaveDataCollection>\n");
    DropObjects("Chapter_1_Level_1",
                [](const Json& object)
                {
                    const std::string prefab = object.value("prefab", "");
                    return prefab == "Tutorial" || prefab == "TutorialFinger" ||
                           prefab == "TutorialFingerGamepad";
                });
    ReportIn("Chapter_1_Level_1", {290, 420, 900});
    Build();
    CountFramesFrom("Chapter_1_Level_1");
    ChooseTheBall(300);
    Shoot(350, 1.0f);
    ExpectEachSizeLaidOut(905, {{290, true}, {420, true}, {900, true}});
}

// Level 1 as shipped, its tutorials kept: the first tutorial's popup after the ball's choice.
TEST_F(ShippedTextLayout, LevelOnesTutorialPopupDrawsItsTextApartAndOnTheScreen)
{
    SendSplashTo("Chapter_1_Level_1");
    ReportIn("Chapter_1_Level_1", {400});
    Build();
    CountFramesFrom("Chapter_1_Level_1");
    ChooseTheBall(300);
    ExpectEachSizeLaidOut(405, {{400, true}});
    bool tutorial = false;
    for (const Report& report : ReadReports(m_Output))
        for (const DrawnBox& box : SeenBoxes(report))
            tutorial = tutorial || box.what.find("TutorialPopup") != std::string::npos;
    EXPECT_TRUE(tutorial) << "no tutorial text seen: " << m_Output;
}

// The in-level banners shown where their slides end, with the longest power-up name and the
// longest achievement title of the language table: both fit the screen side by side.
TEST_F(ShippedTextLayout, TheBannersLongestTextsStayApartAndOnTheScreen)
{
    SendSplashTo("Chapter_1_Level_1");
    const std::string power = LongestText("T_POWERUP_", ""), title = LongestText("T_ACH_", "_TITLE");
    EditSource("Prefabs/LevelUI.json",
               [&](Json& source)
               {
                   for (const auto& banner :
                        {std::pair<const char*, const char*>{"PowerUpBanner", "PowerUpText"},
                         std::pair<const char*, const char*>{"AchievementBanner", "TitleText"}})
                   {
                       for (Json& object : source["prefab"]["children"])
                       {
                           if (object.value("name", "") != banner.first)
                               continue;
                           Json to;
                           for (const Json& component : object["components"])
                               if (component.value("script", "") == "TweenPosition")
                                   to = component["fields"]["to"];
                           for (Json& component : object["components"])
                               if (component.value("class", "") == "Transform" && to.is_array())
                                   component["fields"]["m_LocalPosition"] = to;
                           for (Json& child : object["children"])
                               if (child.value("name", "") == banner.second)
                                   for (Json& component : child["components"])
                                       if (component.value("script", "") == "CCText")
                                           component["fields"]["mText"] =
                                               banner.first == std::string("PowerUpBanner") ? power : title;
                       }
                   }
               });
    ReportIn("Chapter_1_Level_1", {100});
    Build();
    CountFramesFrom("Chapter_1_Level_1");
    ExpectEachSizeLaidOut(105, {{100, true}});
    bool both = false;
    for (const Report& report : ReadReports(m_Output))
    {
        int banners = 0;
        for (const DrawnBox& box : SeenBoxes(report))
            banners += box.what.find("Banner/") != std::string::npos ? 1 : 0;
        both = both || banners == 2;
    }
    EXPECT_TRUE(both) << "the banners are not both on the screen: " << m_Output;
}
} // namespace ShippedTextLayoutTestsFile
