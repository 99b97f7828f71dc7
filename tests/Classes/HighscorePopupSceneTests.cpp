// The main menu's highscore popup over the shipped data, headless on llvmpipe at 256 x 192,
// frames counted from the main menu's load, on a save the test writes: the scores tab lists
// chapter 1's levels with their best times and cups, the achievements tab every achievement
// with its progress, and each list scrolls under its scroll bar. Expected places and colours
// follow from the sources: the popup's scale, the lists' spacing and limits, the rows' parts,
// the sprites' colours and the rows' tints.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>
#include "tests/Classes/ShippedDataRun.h"

namespace HighscorePopupSceneTestsFile
{
namespace
{
using namespace shipped;

const float kMenuSize = kMainCameraSize;
// Frames from the main menu's load: its first screen has faded in by kMenuShown; the popup has
// scaled in kPopupOpen frames after its button's tap.
const int kMenuShown = 60;
const int kPopupOpen = 40;
// The scroll bar's knob travels from this local y at the start of its list to minus it at the
// end.
const float kKnobTravel = 1.95f;

// Chapter 1 in the save: level 1 won in 12.996 s with 3 cups, level 2 in 13 s with 2, level 3
// in 12 s with 1, level 4 not yet. Fight the Bullies is 3 of its 10 on the way, Own Rules 3 of
// its 5, Mind the Gap done; the game adds the other achievements' records.
const char* const kSave = R"(<SaveDataCollection>
  <playerSaveData coins="0" team="1" usedGamepad="false" />
  <completeSaveData>
    <levelSaveData chapter="1" id="1" cups="3" time="12.996" />
    <levelSaveData chapter="1" id="2" cups="2" time="13" />
    <levelSaveData chapter="1" id="3" cups="1" time="12" />
  </completeSaveData>
  <completeAchievementData>
    <achievementList ID="ownrules" Progress="3" Goal="5" />
    <achievementList ID="fightbullies" Progress="3" Goal="10" />
    <achievementList ID="mindthegap" Progress="1" Goal="1" />
  </completeAchievementData>
</SaveDataCollection>
)";
const int kCups[] = {3, 2, 1, 0, 0};

// A rectangle of pixels, rows from the bottom, ends excluded.
struct PixelBox
{
    int x0, y0, x1, y1;
};

class HighscorePopupScene : public ShippedDataRun
{
protected:
    void SetUp() override
    {
        ShippedDataRun::SetUp();
        SetViewSize(256, 192);
        SetSeed(1);
        StartFromSave(WithAnalyticsAnswered(kSave));
        Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
        CountFramesFrom("MainMenu");
        popup = Source("Prefabs/PopupHighscore.json")["prefab"];
        const Json* tween = FindScript(popup, "TweenScale");
        ASSERT_NE(nullptr, tween);
        scale = tween->at("fields").at("to")[0].get<float>();
    }

    void OpenPopup() { Tap(kMenuShown, PlaceIn("MainMenuMainPanel", "ButtonLocalHighscore/ButtonLocalHighscore"), kMenuSize); }
    // A tap on an object of the popup once it has scaled in.
    void TapInPopup(int frame, const std::string& path)
    {
        const Point at = PlaceIn("PopupHighscore", path);
        Tap(frame, {at.x * scale, at.y * scale}, kMenuSize);
    }

    // The settings of a tab's list and where its rows rest: the first row at the list's top
    // limit, the others a spacing apart downwards, all in the popup's space.
    struct List
    {
        Point origin;
        float spacing = 0, top = 0, bottom = 0;
        int rows = 0;
        std::vector<std::string> names;
        // Row i's middle when the list has moved by `moved` spacings.
        Point Row(int i, float moved = 0.0f) const { return {origin.x, origin.y + top + (moved - float(i)) * spacing}; }
    };
    List ListOf(const std::string& tab, const std::string& list) const
    {
        List result;
        const Json* object = FindPath(popup, tab + "/" + list);
        EXPECT_NE(nullptr, object) << tab << "/" << list;
        if (object == nullptr)
            return result;
        const Json& fields = FindScript(*object, "ScrollSelectionToBegin")->at("fields");
        result.origin = PlaceIn("PopupHighscore", tab + "/" + list);
        result.spacing = fields.at("anchorOffset").get<float>();
        result.top = fields.at("anchorBorderOffsetTop").get<float>() * result.spacing;
        result.bottom = -fields.at("anchorBorderOffsetBottom").get<float>() * result.spacing;
        for (const Json& row : object->at("children"))
            result.names.push_back(row.at("name").get<std::string>());
        result.rows = int(result.names.size());
        return result;
    }

    // A point of the popup's space in the world, the popup scaled in.
    Point World(Point local) const { return {local.x * scale, local.y * scale}; }
    static float PerUnit(const ScreenshotFile& file) { return float(file.height) / (2.0f * kMenuSize); }
    static const uint8_t* At(const ScreenshotFile& file, Point world)
    {
        return file.Pixel(int(std::lround(float(file.width) / 2.0f + world.x * PerUnit(file))),
                          int(std::lround(float(file.height) / 2.0f + world.y * PerUnit(file))));
    }
    // The pixels around a point of the popup's space, half sizes in popup units.
    PixelBox Around(const ScreenshotFile& file, Point local, float halfWidth, float halfHeight) const
    {
        const Point middle = World(local);
        const float perUnit = PerUnit(file) * scale;
        const float cx = float(file.width) / 2.0f + middle.x * PerUnit(file);
        const float cy = float(file.height) / 2.0f + middle.y * PerUnit(file);
        return {int(std::lround(cx - halfWidth * perUnit)), int(std::lround(cy - halfHeight * perUnit)),
                int(std::lround(cx + halfWidth * perUnit)), int(std::lround(cy + halfHeight * perUnit))};
    }
    // Pixels of the box that are not the colour: the ink drawn over it.
    static int Ink(const ScreenshotFile& file, const PixelBox& box, const Rgb& ground)
    {
        int ink = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
            {
                const uint8_t* p = file.Pixel(x, y);
                ink += std::abs(p[0] - ground.r) + std::abs(p[1] - ground.g) + std::abs(p[2] - ground.b) > 60 ? 1 : 0;
            }
        return ink;
    }
    // The columns of the box holding ink, first to last; -1 for none.
    static int InkWidth(const ScreenshotFile& file, const PixelBox& box, const Rgb& ground)
    {
        int first = -1, last = -1;
        for (int x = box.x0; x < box.x1; ++x)
            if (Ink(file, {x, box.y0, x + 1, box.y1}, ground) > 0)
            {
                first = first < 0 ? x : first;
                last = x;
            }
        return first < 0 ? -1 : last - first + 1;
    }
    // The mean difference per channel between the box and the box `down` pixels below it.
    static double Difference(const ScreenshotFile& file, const PixelBox& box, int down)
    {
        double sum = 0.0;
        int count = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
            {
                const uint8_t* a = file.Pixel(x, y);
                const uint8_t* b = file.Pixel(x, y - down);
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(a[c] - b[c]);
                count += 3;
            }
        return count == 0 ? 0.0 : sum / count;
    }

    void ExpectColor(const ScreenshotFile& file, Point local, const Rgb& color, const std::string& what) const
    {
        const uint8_t* pixel = At(file, World(local));
        EXPECT_TRUE(Near(pixel, color)) << what << " at " << local.x << "," << local.y << " is " << int(pixel[0])
                                        << "," << int(pixel[1]) << "," << int(pixel[2]) << ", expected " << color.r
                                        << "," << color.g << "," << color.b;
    }
    // The colour of a sprite of a texture page's source.
    static Rgb Tint(const Json& color)
    {
        return {int(std::lround(color[0].get<float>() * 255.0f)), int(std::lround(color[1].get<float>() * 255.0f)),
                int(std::lround(color[2].get<float>() * 255.0f))};
    }
    // Where the knob rests with the list moved by `moved` spacings of its travel.
    Point Knob(const std::string& tab, const List& list, float moved) const
    {
        const float travel = float(list.rows - 1) * list.spacing - (list.top - list.bottom);
        const float percent = std::clamp(moved * list.spacing / travel, 0.0f, 1.0f);
        const Point bar = PlaceIn("PopupHighscore", tab + "/Scrollbar");
        return {bar.x, bar.y + kKnobTravel - percent * 2.0f * kKnobTravel};
    }

    Json popup;
    float scale = 1.0f;
};

// The scores tab's row: the line is the row's own sprite, scaled to its size; its parts sit in
// row units. A part's place on the row in the popup's space.
Point OnRow(const Json& rowPrefab, Point row, const std::string& part)
{
    const Json& fields = rowPrefab.at("components")[0].at("fields");
    const float sx = fields.at("m_LocalScale")[0].get<float>(), sy = fields.at("m_LocalScale")[1].get<float>();
    Point at{0, 0};
    const Json* object = &rowPrefab;
    for (size_t from = 0; from < part.size();)
    {
        const size_t end = std::min(part.find('/', from), part.size());
        object = FindChild(*object, part.substr(from, end - from));
        if (object == nullptr)
        {
            ADD_FAILURE() << "the row has no " << part;
            return row;
        }
        const Point local = LocalPosition(*object);
        at = {at.x + local.x, at.y + local.y};
        from = end + 1;
    }
    return {row.x + at.x * sx, row.y + at.y * sy};
}
} // namespace

// The scores tab opens on the save's records: level 1's 12.996 s shows as 00:13.00, drawn
// exactly as level 2's 13 s and unlike level 3's 12 s; level 4, without a time, shows dashes;
// each row's cups are full up to its count. The scroll bar's knob stands at the list's start.
TEST_F(HighscorePopupScene, TheScoresTabShowsTheSavesTimesAndCups)
{
    OpenPopup();
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kMenuShown + kPopupOpen, file));
    const List list = ListOf("TabHighscore", "ScrollHighscore");
    ASSERT_EQ(10, list.rows);
    const Json row = Source("Prefabs/MainMenuHighscoreRow.json")["prefab"];
    const Rgb line = SpriteColor("MainMenuHighscoreLine");
    const Rgb full = PageSpriteColor("screens_general/PopupHighscore", "highscore_cup_full");
    const Rgb empty = PageSpriteColor("screens_general/PopupHighscore", "highscore_cup_empty");
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(list.names[size_t(i)]);
        ExpectColor(file, OnRow(row, list.Row(i), ""), line, "the row's line");
        for (int cup = 1; cup <= 3; ++cup)
            ExpectColor(file, OnRow(row, list.Row(i), "Cup" + std::to_string(cup)), cup <= kCups[i] ? full : empty,
                        "cup " + std::to_string(cup));
    }
    // The time fields, from the minutes to the hundredths, of each row.
    const Point minutes = OnRow(row, list.Row(0), "TimeHolder/MinutesText");
    const Point hundredths = OnRow(row, list.Row(0), "TimeHolder/MillisecondsText");
    const Point middle = {(minutes.x + hundredths.x) / 2.0f, minutes.y};
    const PixelBox time = Around(file, middle, (hundredths.x - minutes.x) / 2.0f + 0.3f, 0.3f);
    const int rowPixels = int(std::lround(list.spacing * scale * PerUnit(file)));
    ASSERT_NEAR(list.spacing * scale * PerUnit(file), float(rowPixels), 0.1f) << "rows a whole number of pixels apart";
    // The seconds: level 1's "13" drawn as level 2's, one row below, and unlike level 3's "12".
    const PixelBox seconds = Around(file, OnRow(row, list.Row(0), "TimeHolder/SecondsText"), 0.35f, 0.3f);
    const double sameAsLevelTwo = Difference(file, seconds, rowPixels);
    const double unlikeLevelThree = Difference(file, seconds, 2 * rowPixels);
    EXPECT_LT(sameAsLevelTwo, 2.0) << "level 1 shows 00:13.00 as level 2 does";
    EXPECT_GT(unlikeLevelThree, 3.0 * sameAsLevelTwo + 2.0) << "level 3 shows 00:12.00";
    const int inkOfATime = Ink(file, time, line);
    EXPECT_GT(inkOfATime, 40);
    const PixelBox dashes = {time.x0, time.y0 - 3 * rowPixels, time.x1, time.y1 - 3 * rowPixels};
    EXPECT_LT(Ink(file, dashes, line), inkOfATime * 2 / 3) << "level 4 shows dashes";
    // Thin dashes at this small size keep only a few pixels of full ink, but never none.
    EXPECT_GT(Ink(file, dashes, line), 2);

    ExpectColor(file, Knob("TabHighscore", list, 0.0f), SpriteColor("MainMenuScrollbarKnob"), "the knob");
}

// A drag up the list by two spacings moves it on by two rows: level 3's row is at the top, and
// the knob has moved down by the two rows' share of the list's travel; the track shows where it
// was.
TEST_F(HighscorePopupScene, ADragOnTheListMovesTheScrollBarsKnobByTheListsShare)
{
    OpenPopup();
    const List list = ListOf("TabHighscore", "ScrollHighscore");
    const int drag = kMenuShown + kPopupOpen;
    // The list moves by the finger's way in its own units, the popup's scale aside.
    const Point from = World({list.origin.x, list.origin.y - list.spacing});
    Drag(drag, from, {from.x, from.y + 2.0f * list.spacing}, 6, kMenuSize);
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(drag + 12 + 10 + 60, file));
    const Json row = Source("Prefabs/MainMenuHighscoreRow.json")["prefab"];
    const Rgb full = PageSpriteColor("screens_general/PopupHighscore", "highscore_cup_full");
    const Rgb empty = PageSpriteColor("screens_general/PopupHighscore", "highscore_cup_empty");
    // Row i now rests where row i - 2 did.
    ExpectColor(file, OnRow(row, list.Row(2, 2.0f), "Cup1"), full, "level 3's first cup at the top");
    ExpectColor(file, OnRow(row, list.Row(2, 2.0f), "Cup2"), empty, "level 3's second cup at the top");
    ExpectColor(file, Knob("TabHighscore", list, 2.0f), SpriteColor("MainMenuScrollbarKnob"), "the knob");
    ExpectColor(file, Knob("TabHighscore", list, 0.0f), SpriteColor("MainMenuScrollbarTrack"), "the knob's start");
}

// A tap on the achievements switch inverts both tabs: the scores tab with its rows goes, the
// achievements tab comes; the scores switch brings the scores back.
TEST_F(HighscorePopupScene, TheTabSwitchesInvertBothTabs)
{
    OpenPopup();
    const int shown = kMenuShown + kPopupOpen;
    TapInPopup(shown, "ButtonTabAchievements");
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(shown + 20, file));
    EXPECT_EQ(0, Count(file, SpriteColor("PopupHighscoreTabScores")));
    EXPECT_EQ(0, Count(file, SpriteColor("MainMenuHighscoreLine")));
    EXPECT_GT(Count(file, SpriteColor("PopupHighscoreTabAchievements")), 500);
    EXPECT_GT(Count(file, SpriteColor("HudAchievementIcon")), 5 * 20);

    TapInPopup(shown + 20, "ButtonTabHighscore");
    ASSERT_TRUE(TakePicture(shown + 40, file));
    EXPECT_EQ(0, Count(file, SpriteColor("PopupHighscoreTabAchievements")));
    EXPECT_EQ(0, Count(file, SpriteColor("HudAchievementIcon")));
    EXPECT_GT(Count(file, SpriteColor("PopupHighscoreTabScores")), 500);
    EXPECT_GT(Count(file, SpriteColor("MainMenuHighscoreLine")), 5 * 500);
}

// The achievements tab shows each row's record from the save: Mind the Gap done (its box in the
// achieved tint, with the tick), the others in the unachieved tint; Own Rules and Fight the
// Bullies on their way with "3 / 5" and "3 / 10" (one digit wider), the achievements with a
// goal of 1 without a count; every row with its icon.
TEST_F(HighscorePopupScene, TheAchievementsTabShowsTheSavesProgress)
{
    OpenPopup();
    const int shown = kMenuShown + kPopupOpen;
    TapInPopup(shown, "ButtonTabAchievements");
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(shown + 20, file));
    const List list = ListOf("TabAchievements", "ScrollAchievements");
    ASSERT_EQ(28, list.rows);
    const Json row = Source("Prefabs/MainMenuAchievementRow.json")["prefab"];
    const Json& fields = FindScript(row, "AchievementScrollItem")->at("fields");
    const Rgb achieved = Tint(fields.at("achievedColor")), unachieved = Tint(fields.at("unachievedColor"));
    const Point box = PlaceIn("MainMenuAchievementRow", "Box");
    const Point icon = PlaceIn("MainMenuAchievementRow", "AchievementIcon");
    const Point tick = PlaceIn("MainMenuAchievementRow", "AchievementTick");
    const Point count = PlaceIn("MainMenuAchievementRow", "AchievementProgressText");
    const struct
    {
        const char* name;
        bool done, counted;
    } kRows[] = {{"Achievement_ownrules", false, true},
                 {"Achievement_fightbullies", false, true},
                 {"Achievement_mindthegap", true, false},
                 {"Achievement_newcomer", false, false},
                 {"Achievement_hobbykicker", false, false}};
    int widths[2] = {0, 0};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(kRows[i].name);
        ASSERT_EQ(kRows[i].name, list.names[size_t(i)]);
        const Point at = list.Row(i);
        const Rgb tint = kRows[i].done ? achieved : unachieved;
        // The box's left end, clear of the icon and the texts.
        ExpectColor(file, {at.x + box.x - 2.85f, at.y + box.y}, tint, "the box");
        ExpectColor(file, {at.x + icon.x, at.y + icon.y}, SpriteColor("HudAchievementIcon"), "the icon");
        const uint8_t* mark = At(file, World({at.x + tick.x, at.y + tick.y}));
        EXPECT_EQ(kRows[i].done, Near(mark, SpriteColor("MainMenuAchievementTick"))) << "the tick";
        const PixelBox counter = Around(file, {at.x + count.x, at.y + count.y}, 0.8f, 0.25f);
        if (kRows[i].counted)
        {
            EXPECT_GT(Ink(file, counter, tint), 15) << "the count";
            widths[i] = InkWidth(file, counter, tint);
        }
        else if (!kRows[i].done)
        {
            EXPECT_EQ(0, Ink(file, counter, tint)) << "no count";
        }
    }
    // "3 / 10" is one digit wider than "3 / 5": a digit of the built-in font is about 0.64 of
    // the font's size across, the size scaled by the count's transform.
    const float size = float(FindScript(row, "CCFont")->at("fields").at("size").get<int>());
    const float textScale =
        FindChild(row, "AchievementProgressText")->at("components")[0].at("fields").at("m_LocalScale")[0].get<float>();
    const float digit = 0.64f * size * textScale * scale * PerUnit(file);
    EXPECT_NEAR(float(widths[1] - widths[0]), digit, 2.0f) << widths[0] << " and " << widths[1];
}
} // namespace HighscorePopupSceneTestsFile
