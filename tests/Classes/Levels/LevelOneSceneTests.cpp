// Chapter 1 level 1 of the shipped sources, headless on llvmpipe, entered straight from the
// boot scene (its splash sent on to the level instead of the main menu): the footballer
// stands on the ground in his team's shirt, takes the ball that lies beside him and holds it at his foot; the
// free ball chosen and one aim on the pad, his shot goes into the goal and wins the level,
// its result saved and its finish panel shown four seconds after the goal. Expected pixels
// and tap points follow from the sources: colours, the held ball's offset, the cameras'
// orthographic sizes, the ball button's and the pad's places.
#include <cmath>
#include <initializer_list>
#include <string>
#include "tests/Classes/ShippedDataRun.h"

namespace LevelOneSceneTestsFile
{
namespace
{
using namespace shipped;

struct Blob
{
    int count = 0;
    double x = 0.0, y = 0.0;
};

// The pixels of the colour (within 1) and their centre.
Blob Find(const ScreenshotFile& file, const Rgb& color)
{
    Blob blob;
    for (int y = 0; y < file.height; ++y)
        for (int x = 0; x < file.width; ++x)
            if (Near(file.Pixel(x, y), color))
            {
                ++blob.count;
                blob.x += x;
                blob.y += y;
            }
    if (blob.count > 0)
    {
        blob.x /= blob.count;
        blob.y /= blob.count;
    }
    return blob;
}

// The goal's confetti takes colours between these two (its particle system's start colours).
const Rgb kConfettiFrom{255, 217, 26};
const Rgb kConfettiTo{38, 140, 255};

// Pixels within 2 of a colour on the straight line between the two.
int CountBetween(const ScreenshotFile& file, const Rgb& from, const Rgb& to)
{
    int count = 0;
    for (int y = 0; y < file.height; ++y)
        for (int x = 0; x < file.width; ++x)
        {
            const uint8_t* pixel = file.Pixel(x, y);
            // The blue channel moves the most along the line: it fixes where the pixel lies.
            const double t = (double(pixel[2]) - from.b) / (double(to.b) - from.b);
            if (t < 0.0 || t > 1.0)
                continue;
            const double r = from.r + t * (to.r - from.r), g = from.g + t * (to.g - from.g);
            if (std::fabs(pixel[0] - r) <= 2.0 && std::fabs(pixel[1] - g) <= 2.0)
                ++count;
        }
    return count;
}

class LevelOneScene : public ShippedDataRun
{
protected:
    void SetUp() override
    {
        ShippedDataRun::SetUp();
        SendSplashTo("Chapter_1_Level_1");
    }

    // The level without the objects of the prefabs named, built; frames count from its load.
    void BuildLevelWithout(std::initializer_list<const char*> prefabs)
    {
        DropObjects("Chapter_1_Level_1", [&](const Json& object) {
            for (const char* prefab : prefabs)
                if (object.value("prefab", "") == prefab)
                    return true;
            return false;
        });
        Build();
        CountFramesFrom("Chapter_1_Level_1");
    }

    // Runs the player for the frames; with checkLog, nothing it logs may be an exception.
    bool Run(int frames, ScreenshotFile& file, bool checkLog = true)
    {
        m_CheckLog = checkLog;
        return TakePicture(frames, file);
    }

    void ExpectCleanLog(const std::string& output) const override
    {
        if (m_CheckLog)
        {
            EXPECT_EQ(std::string::npos, output.find("xception")) << output;
        }
    }

    // The saved record of chapter 1 level 1: its time and cups (time -1 without one), and
    // whether level 2 has one.
    void Record(float& time, int& cups, bool& next) const
    {
        const std::string save = SavedData();
        time = -1.0f;
        cups = -1;
        LevelRecord(save, 1, cups, time);
        int nextCups = 0;
        float nextTime = 0.0f;
        next = LevelRecord(save, 2, nextCups, nextTime);
    }

    bool m_CheckLog = true;
};

// Frames from the level's load: the intro camera still shows the footballer's end by
// kFootballerSeen; the versus popup shows by kChoice; the free ball's button is tapped twice
// (chosen, then confirmed); the thumb goes down on the aiming pad at kAim, drags up and right
// to the pad's edge, and lifts at kRelease. The kick follows two frames later. The player's
// frames run at the game's 60 a second.
constexpr int kFootballerSeen = 100;
constexpr int kChoice = 300;
constexpr int kAim = 350;
constexpr int kRelease = kAim + 30;
constexpr int kShot = kRelease + 2;
constexpr int kResultShown = 900;
constexpr int kFramesPerSecond = 60;
} // namespace

TEST_F(LevelOneScene, TheFootballerHoldsTheBallAtHisFoot)
{
    // The level's UI (its versus popup and the aiming pad lie over him) is not looked at here.
    EditSource("Prefabs/Ball.json", DrawTheBallAsAWhiteSquare);
    BuildLevelWithout({"LevelUI", "LevelSky", "FootballerAimPad"});
    // His team is the save's, team 3: the level dresses him in its home shirt (its socks differ).
    StartFromSave("<SaveDataCollection>\n  <playerSaveData coins=\"0\" team=\"3\" usedGamepad=\"false\" />\n"
                  "</SaveDataCollection>\n");
    ScreenshotFile file;
    if (!Run(kFootballerSeen, file))
        return;
    const Blob body = Find(file, PageSpriteColor("player_test", "player_shirt_3"));
    const Blob held = Find(file, SpriteColor("WhiteSquare"));
    // 76.8 points a world unit (a 768-point-high view, orthographic size 5): the shirt is
    // 0.45 x 0.6 units, of which its drawing shows the shirt colour over its share; the ball is
    // 0.5 x 0.5.
    const double unit = file.height / 10.0;
    const double shirt = 0.45 * 0.6 * unit * unit * PageSpriteColorShare("player_test", "player_shirt_3", 64);
    EXPECT_NEAR(shirt, body.count, 0.3 * shirt);
    EXPECT_NEAR(0.25 * unit * unit, held.count, 0.2 * 0.25 * unit * unit);
    if (body.count == 0 || held.count == 0)
        return;
    // Facing right, he holds it 0.6 ahead of him, its centre 0.65 below his shirt's (rows
    // count from the bottom). The ball was placed 0.15 further out: he has taken it.
    EXPECT_NEAR(0.6 * unit, held.x - body.x, 0.05 * unit);
    EXPECT_NEAR(-0.65 * unit, held.y - body.y, 0.06 * unit);
}

TEST_F(LevelOneScene, TheArrowShowsOverTheTeammateWhoCanTakeAPassNotOverTheOneWithTheBall)
{
    EditSource("Prefabs/Ball.json", DrawTheBallAsAWhiteSquare);
    // A second footballer stands 3.5 units further on, where a pass could find him.
    constexpr float kSecondAhead = 3.5f;
    EditSource("Scenes/Chapter_1_Level_1.json", [&](Json& scene) {
        Json& objects = scene["objects"];
        for (const Json& object : objects)
            if (object.value("prefab", "") == "Footballer")
            {
                Json second = object;
                for (Json& component : second["components"])
                    if (component.value("class", "") == "Transform")
                        component["fields"]["m_LocalPosition"][0] =
                            component["fields"]["m_LocalPosition"][0].get<float>() + kSecondAhead;
                objects.push_back(second);
                break;
            }
    });
    BuildLevelWithout({"LevelUI", "LevelSky", "FootballerAimPad"});
    ScreenshotFile file;
    if (!Run(kFootballerSeen, file))
        return;
    const Blob arrow = Find(file, SpriteColor("PassArrow"));
    const Blob held = Find(file, SpriteColor("WhiteSquare"));
    const double unit = file.height / 10.0;
    // One arrow: the holder's own is hidden. It is drawn 0.3 across, its holder scaled by 1.3.
    const double side = 0.3 * 1.3 * unit;
    const double share = SpriteColorShare("PassArrow", 64);
    EXPECT_NEAR(share * side * side, arrow.count, 0.3 * share * side * side);
    if (arrow.count == 0 || held.count == 0)
        return;
    // Over the second footballer: the ball is held 0.6 ahead of the first.
    EXPECT_NEAR((kSecondAhead - 0.6) * unit, arrow.x - held.x, 0.1 * unit);
    // The arrow's holder stands above his feet; the held ball lies 0.65 below his shirt. It
    // bobs up to 0.16 higher.
    const double above = PlaceIn("Footballer", "Player/PassArrowHolder").y -
                         (PlaceIn("Footballer", "Player/Animation/Body").y - 0.65);
    EXPECT_NEAR((above + 0.08) * unit, arrow.y - held.y, 0.15 * unit);
}

TEST_F(LevelOneScene, AShotIntoTheGoalWinsTheLevelAndItsResultFollowsFourSecondsLater)
{
    // The tutorials' popups, which the chapter's play-through closes, are left out here.
    BuildLevelWithout({"Tutorial", "TutorialFinger", "TutorialFingerGamepad"});
    // Of the pictures only the finish panel's marker band is looked at: a small screen.
    SetViewSize(256, 192);
    ChooseTheBall(kChoice);
    // Up and right at 45 degrees, to the pad's full reach.
    Shoot(kAim, 1.0f);
    if (HasFatalFailure())
        return;

    ScreenshotFile file;
    float left = 0.0f;
    int cups = 0;
    bool next = false;
    // The finish panel's own start is the panel's tests' concern: only the early run below,
    // which ends before the result, must log no exception.
    ASSERT_TRUE(Run(kResultShown, file, false));
    Record(left, cups, next);
    ASSERT_GT(left, 0.0f) << "the level was not won";
    EXPECT_LT(left, 35.0f);
    // Level 1's cups: 30 s left or more three, 20 two, 10 one, on whole seconds.
    const int whole = int(std::lround(left));
    EXPECT_EQ(whole >= 30 ? 3 : whole >= 20 ? 2 : whole >= 10 ? 1 : 0, cups) << left << " s left";
    EXPECT_TRUE(next) << "level 2 is not unlocked";
    // The finish panel's marker along the top of the picture (12 rows down on a 768-row one).
    const uint8_t* band = file.Pixel(file.width / 2, file.height - file.height / 64);
    EXPECT_TRUE(Near(band, SpriteColor("PanelMarkerLevelFinish")))
        << int(band[0]) << "," << int(band[1]) << "," << int(band[2]);

    // The clock ran from the kick until the goal: the result comes 4 s after it, not before.
    const int goal = kShot + int(std::lround((35.0f - left) * kFramesPerSecond));
    // The goal's confetti, hidden until then, bursts out with it: pixels between its two colours.
    ScreenshotFile before, after;
    ASSERT_TRUE(PictureAfter(1, goal - 2 * 30, before));
    ASSERT_TRUE(PictureAfter(1, goal + 20, after));
    const int confettiBefore = CountBetween(before, kConfettiFrom, kConfettiTo);
    EXPECT_GT(CountBetween(after, kConfettiFrom, kConfettiTo), confettiBefore + ScaledCount(after, 400))
        << confettiBefore << " before the goal";

    const int early = goal + 4 * kFramesPerSecond - 8, late = goal + 4 * kFramesPerSecond + 8;
    // These two runs are read for their saves alone: a smaller screen still, where the level
    // plays as at the first's.
    SetViewSize(128, 96);
    ASSERT_TRUE(Run(early, file));
    Record(left, cups, next);
    EXPECT_LE(left, 0.0f) << "saved by frame " << early;
    ASSERT_TRUE(Run(late, file, false));
    Record(left, cups, next);
    EXPECT_GT(left, 0.0f) << "not saved by frame " << late;
}
} // namespace LevelOneSceneTestsFile
