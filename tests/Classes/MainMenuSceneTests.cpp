// The main menu of the shipped data, headless on llvmpipe: from the boot scene to the main
// menu, then through its screens by recorded taps on its buttons, each screen seen by the
// marker colour of its panel's background. Expected pixels and tap points follow from the
// sources: the marker sprites' colours and the buttons' places in the panels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>
#include "tests/Classes/ShippedDataRun.h"

namespace MainMenuSceneTestsFile
{
namespace
{
using namespace shipped;

const char* const kScreens[] = {"Main", "Team", "Chapter", "Level"};
// The picture that shows the level in place of the level page, in frames from the level's
// load (a hundred frames after the tile's tap on an idle machine).
constexpr int kAfterTheLevelsLoad = 90;
// Frames from level 1's load: the versus popup is in by kLevelIntro; the shot of kAim reaches
// the goal within two seconds and the finish panel is open four seconds after it, by kFinished.
constexpr int kLevelIntro = 150;
constexpr int kAim = kLevelIntro + 100;
constexpr int kFinished = kAim + 600;

// The log line of a level scene's load the run's scenes do not hold: the taps reached the
// level tile that loads it.
std::string NoSuchLevel(int chapter, int level)
{
    return "Level 'Chapter_" + std::to_string(chapter) + "_Level_" + std::to_string(level) + "' (-1) couldn't be loaded";
}

// Where the log names the first level scene the run could not load; npos for none.
size_t FirstMissingLevel(const std::string& output)
{
    const size_t at = output.find("' (-1) couldn't be loaded");
    return at == std::string::npos ? at : output.rfind("Level '", at);
}

// The save a new start finds once chapters 1 to chapter - 1 were played, each level won with
// three cups: the analytics question answered, chapter's level 1 unlocked, as many starts
// counted as chapters played.
std::string SaveAfterTheChaptersBefore(int chapter)
{
    std::string levels;
    for (int played = 1; played < chapter; ++played)
        for (int level = 1; level <= 10; ++level)
            levels += "    <levelSaveData chapter=\"" + std::to_string(played) + "\" id=\"" + std::to_string(level) +
                      "\" cups=\"3\" time=\"20\" />\n";
    levels += "    <levelSaveData chapter=\"" + std::to_string(chapter) + "\" id=\"1\" cups=\"0\" time=\"0\" />\n";
    std::string save = WithAnalyticsAnswered("<SaveDataCollection>\n  <playerSaveData coins=\"0\" team=\"1\" usedGamepad=\"false\" />\n"
                                             "  <completeSaveData>\n" + levels + "  </completeSaveData>\n</SaveDataCollection>\n");
    const std::string starts = "aSC=\"0\"";
    const size_t at = save.find(starts);
    EXPECT_NE(std::string::npos, at) << save;
    if (at != std::string::npos)
        save.replace(at, starts.size(), "aSC=\"" + std::to_string(chapter - 1) + "\"");
    return save;
}

class MainMenuScene : public ShippedDataRun
{
protected:
    // The screens' runs, not the analytics question's.
    void SetUp() override
    {
        ShippedDataRun::SetUp();
        SetViewSize(256, 192);
        StartFromSave(WithAnalyticsAnswered());
    }

    Rgb Marker(const char* screen) const { return SpriteColor(std::string("MainMenuMarker") + screen); }

    // The screen shown at the frame: its marker fills the free places of the band along the
    // top of the picture and no other screen's marker is anywhere.
    void ExpectScreen(int frames, const char* screen, bool figures)
    {
        SCOPED_TRACE(std::string(screen) + " at frame " + std::to_string(frames));
        ScreenshotFile file;
        if (TakePicture(frames, file))
            ExpectScreenIn(file, screen, figures);
    }
    void ExpectScreenIn(const ScreenshotFile& file, const char* screen, bool figures)
    {
        const Rgb marker = Marker(screen);
        // Rows count from the bottom; the top buttons sit between these points.
        const float edge = ScaledLength(file, 12), below = ScaledLength(file, 60);
        for (const Point at : {Point{edge, float(file.height) - edge}, Point{float(file.width / 2), float(file.height) - edge},
                               Point{float(file.width / 2), float(file.height) - below},
                               Point{float(file.width) - edge, float(file.height) - edge}})
        {
            const uint8_t* pixel = file.Pixel(int(at.x), int(at.y));
            EXPECT_TRUE(Near(pixel, marker)) << at.x << "," << at.y << " is " << int(pixel[0]) << ","
                                             << int(pixel[1]) << "," << int(pixel[2]);
        }
        for (const char* other : kScreens)
            EXPECT_TRUE(std::string(other) == screen || Count(file, Marker(other)) == 0) << other << "'s marker shows";
        // The main panel's sign-in button (its right part, beside the icon) shows on the main
        // screen alone: another screen's panel may cover the main panel's marker, not its
        // buttons, and none has a button there.
        const Point signIn = PlaceIn("MainMenuMainPanel", "ButtonGPGSLogin");
        const uint8_t* button = At(file, {signIn.x + 0.5f, signIn.y - 0.1f});
        EXPECT_EQ(std::string(screen) == "Main", Near(button, SpriteColor("MainMenuButtonSmall")))
            << "the main panel's sign-in button, " << int(button[0]) << "," << int(button[1]) << "," << int(button[2]);
        // The team screens show the five figures, the others none.
        const int shirts = Count(file, PageSpriteColor("player_test", "player_shirt_1"));
        if (figures)
        {
            EXPECT_GT(shirts, ScaledCount(file, 5 * 1000));
        }
        else
        {
            EXPECT_EQ(0, shirts);
        }
    }

    // The pixel at a world point of the picture (rows from the bottom, 10 world units high).
    static const uint8_t* At(const ScreenshotFile& file, Point world)
    {
        const float perUnit = float(file.height) / 10.0f;
        return file.Pixel(int(float(file.width) / 2.0f + world.x * perUnit), int(float(file.height) / 2.0f + world.y * perUnit));
    }
    void ExpectColor(const ScreenshotFile& file, Point world, const char* asset)
    {
        const uint8_t* pixel = At(file, world);
        EXPECT_TRUE(Near(pixel, SpriteColor(asset))) << asset << " expected at " << world.x << "," << world.y << ", is "
                                                     << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
    }
    // A chapter tile centred on the carousel at x: drawn at the carousel's full scale of 1.35
    // (its background 1.8 x 2.2 units), the next place along empty or a tile at rest scale.
    void ExpectCentredTile(const ScreenshotFile& file, float x, bool locked)
    {
        const Point row = PlaceIn("MainMenuChapterPanel", "ChapterSelection");
        ExpectColor(file, {x + 1.1f, row.y + 1.3f}, "MainMenuChapterTile");
        ExpectColor(file, {x - 1.1f, row.y - 1.3f}, "MainMenuChapterTile");
        ExpectColor(file, {x + 1.3f, row.y}, "MainMenuMarkerChapter");
        // The lock or the cups, 0.3 units above the tile's middle at rest scale.
        ExpectColor(file, {x, row.y + 0.3f * 1.35f}, locked ? "MainMenuChapterLock" : "LevelCupFull");
    }
    // Pixels of the colour, each channel within the tolerance, in the world box from its
    // lower left to its upper right corner.
    static int CountIn(const ScreenshotFile& file, Point from, Point to, const Rgb& color, float perUnit,
                       int tolerance = 1)
    {
        int found = 0;
        const int x0 = int(std::lround(float(file.width) / 2.0f + from.x * perUnit));
        const int y0 = int(std::lround(float(file.height) / 2.0f + from.y * perUnit));
        const int x1 = int(std::lround(float(file.width) / 2.0f + to.x * perUnit));
        const int y1 = int(std::lround(float(file.height) / 2.0f + to.y * perUnit));
        for (int y = std::max(0, y0); y < std::min(file.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(file.width, x1); ++x)
            {
                const uint8_t* p = file.Pixel(x, y);
                found += std::abs(p[0] - color.r) <= tolerance && std::abs(p[1] - color.g) <= tolerance &&
                                 std::abs(p[2] - color.b) <= tolerance
                             ? 1
                             : 0;
            }
        return found;
    }
    // The same in the square of the side around a world point.
    static int CountAround(const ScreenshotFile& file, Point world, float side, const Rgb& color, float perUnit,
                           int tolerance = 1)
    {
        return CountIn(file, {world.x - side / 2.0f, world.y - side / 2.0f}, {world.x + side / 2.0f, world.y + side / 2.0f},
                       color, perUnit, tolerance);
    }
    // The boot scene straight into chapter 1's first level, as level 1's tile leads there, without
    // the level's tutorials (their popups pause it); the main menu after it.
    void BuildBootToLevelOne()
    {
        SendSplashTo("Chapter_1_Level_1");
        DropObjects("Chapter_1_Level_1",
                    [](const Json& object) { return object.value("prefab", "").rfind("Tutorial", 0) == 0; });
        Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    }
    // Level 1 won by one shot into the goal; at the finish panel its menu button. The frames
    // count from the main menu's load after it.
    void WinLevelOneAndTapTheMenuButton()
    {
        SetSeed(1);
        BuildBootToLevelOne();
        CountFramesFrom("Chapter_1_Level_1");
        ChooseTheBall(kLevelIntro);
        Shoot(kAim, 1.0f);
        Tap(kFinished, PlaceIn("IngameLevelFinishPanel", "ButtonMainMenu"), kGuiCameraSize);
        CountFramesFrom("MainMenu");
    }
    // From the boot scene to the chapter page: play, the team's play button, the free jersey.
    void TapToTheChapterPage()
    {
        Tap(100, PlaceIn("MainMenuMainPanel", "ButtonPlay"));
        Tap(150, PlaceIn("MainMenuTeamPanel", "ButtonPlay"));
        Tap(160, PlaceIn("MainMenuTeamPanel", "ScrollJerseys/Jersey_DEFAULT"));
    }
};
} // namespace

// On a fresh save the chapter page opens on chapter 1, centred and unlocked, with nothing
// before it. A tap on the locked chapter 2 beside it glides the row one place: chapter 2 is
// centred, chapter 1 at rest one place left, nothing beyond it and chapter 3 locked at rest
// on the right; the page's play button then keeps the page, since chapter 2 is locked.
TEST_F(MainMenuScene, TheChapterPageOpensOnChapterOneAndATapScrollsToTheNext)
{
    Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    const Point row = PlaceIn("MainMenuChapterPanel", "ChapterSelection");
    TapToTheChapterPage();
    Tap(210, {2.6f, row.y});
    Tap(320, PlaceIn("MainMenuChapterPanel", "ButtonPlay"));
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(380, file));
    ExpectCentredTile(file, 0.0f, true);
    ExpectColor(file, {-2.6f, row.y + 0.3f}, "LevelCupFull");
    ExpectColor(file, {-2.6f + 0.8f, row.y + 1.0f}, "MainMenuChapterTile");
    ExpectColor(file, {-2.6f + 0.8f, row.y + 1.2f}, "MainMenuMarkerChapter");
    ExpectColor(file, {-5.2f, row.y}, "MainMenuMarkerChapter");
    ExpectColor(file, {2.6f, row.y + 0.3f}, "MainMenuChapterLock");
    EXPECT_EQ(0, Count(file, Marker("Level"))) << "a locked chapter has no level page";
}

// The chapter page's dots, one a chapter, show the points of the shipped sprite pages: on a
// fresh save chapter 1's the selected point and the locked chapters' the locked one; once a tap
// has glided the row to chapter 2, chapter 1's shows the plain point and chapter 2's the
// selected lock.
TEST_F(MainMenuScene, TheChapterDotsShowThePointsOfTheShippedSpritePages)
{
    Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    const auto expectDot = [&](const ScreenshotFile& file, int chapter, const Rgb& color, const char* what) {
        const Point dot = PlaceIn("MainMenuChapterPanel", "ChapterPoints/Point" + std::to_string(chapter));
        const uint8_t* pixel = At(file, dot);
        EXPECT_TRUE(Near(pixel, color)) << "chapter " << chapter << "'s dot should show " << what << ", is "
                                        << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
    };
    const Point row = PlaceIn("MainMenuChapterPanel", "ChapterSelection");
    // Counted from the menu's load, which a loaded machine may delay.
    CountFramesFrom("MainMenu");
    TapToTheChapterPage();
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(210, file));
    expectDot(file, 1, PageSpriteColor("screens_general", "levelpack_point_sel"), "the selected point");
    for (int chapter = 2; chapter <= 10; ++chapter)
        expectDot(file, chapter, PageSpriteColor("screens_general_2", "levelpack_point_locked_unsel"), "the lock");

    Tap(210, {2.6f, row.y});
    ASSERT_TRUE(TakePicture(320, file));
    expectDot(file, 1, PageSpriteColor("screens_general", "levelpack_point_unsel"), "the plain point");
    expectDot(file, 2, PageSpriteColor("screens_general_2", "levelpack_point_locked_sel"), "the selected lock");
    expectDot(file, 3, PageSpriteColor("screens_general_2", "levelpack_point_locked_unsel"), "the lock");
}

// On a fresh save the chapter page's play button opens chapter 1's level page, whose level 1
// tile starts the level through the loading screen.
TEST_F(MainMenuScene, OnAFreshSaveLevelOnesTileLoadsTheLevel)
{
    Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    TapToTheChapterPage();
    Tap(210, PlaceIn("MainMenuChapterPanel", "ButtonPlay"));
    Tap(260, PlaceIn("MainMenuLevelPanel", "LevelButtons/ButtonLevel_1"));
    CountFramesFrom("Chapter_1_Level_1");
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kAfterTheLevelsLoad, file));
    EXPECT_NE(std::string::npos, m_Output.find("recorded input of scene Chapter_1_Level_1 from frame")) << m_Output;
    EXPECT_EQ(0, Count(file, Marker("Level")));
}

// On a fresh save level 2 is locked: a tap on its tile keeps the level page and sounds the
// tile's locked sound (longer than a button's click) rather than the click.
TEST_F(MainMenuScene, ALockedLevelTileSoundsItsLockAndKeepsThePage)
{
    // The menu's music would run under the tile's sound: this run is about the tile alone.
    EditSource("Scenes/MainMenu.json", [](Json& scene) {
        for (Json& object : scene["objects"])
            if (object.value("name", "") == "MenuController")
                for (Json& component : object["components"])
                    if (component.value("script", "") == "MenuController")
                        component["fields"].erase("backgroundMusic");
    });
    Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    TapToTheChapterPage();
    Tap(210, PlaceIn("MainMenuChapterPanel", "ButtonPlay"));
    constexpr int kTap = 260;
    Tap(kTap, PlaceIn("MainMenuLevelPanel", "LevelButtons/ButtonLevel_2"));
    ScreenshotFile file;
    const std::string wav = m_Root + "/sound.wav";
    ASSERT_TRUE(TakePicture(kTap + 50, file, wav));
    EXPECT_GT(Count(file, Marker("Level")), ScaledCount(file, 10000)) << "the level page stays";

    std::vector<float> samples;
    int channels = 0, rate = 0;
    ASSERT_TRUE(ReadWavPcm16(wav, samples, channels, rate));
    ASSERT_EQ(2, channels);
    const size_t frames = samples.size() / 2;
    const size_t perFrame = size_t(rate / 60);
    auto heard = [&](size_t i) { return samples[i * 2] != 0.0f || samples[i * 2 + 1] != 0.0f; };
    // The last sound: from its last sample back to the first silence of a frame's length.
    size_t last = frames;
    while (last > 0 && !heard(last - 1))
        --last;
    ASSERT_GT(last, 0u) << "no sound";
    size_t first = last - 1, quiet = 0;
    for (size_t i = last - 1; i > 0 && quiet < perFrame; --i)
    {
        if (heard(i - 1))
        {
            first = i - 1;
            quiet = 0;
        }
        else
        {
            ++quiet;
        }
    }
    // It starts with the tap, within the next few frames' blocks.
    EXPECT_GE(first + 54 * perFrame, frames);
    EXPECT_LE(first + 44 * perFrame, frames);
    EXPECT_GT(double(last - first) / rate, 0.12) << "a click, not the locked sound";
}

// The boot scene's splash leaves through the loading screen to the main menu, which opens on
// the main panel. Then: play, the team screen with its figures, its play button to the jersey
// choice (same panel), the free jersey to the chapters, the chapter's play button to the
// levels, then back three times: chapters, teams, main menu.
TEST_F(MainMenuScene, TapsWalkThroughTheScreensAndBack)
{
    Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    ExpectScreen(100, "Main", false);
    // Each screen change may fade out and in over 0.7 s: 50 frames from a tap to its picture.
    Tap(100, PlaceIn("MainMenuMainPanel", "ButtonPlay"));
    ExpectScreen(150, "Team", true);
    Tap(150, PlaceIn("MainMenuTeamPanel", "ButtonPlay"));
    Tap(160, PlaceIn("MainMenuTeamPanel", "ScrollJerseys/Jersey_DEFAULT"));
    ExpectScreen(210, "Chapter", false);
    Tap(210, PlaceIn("MainMenuChapterPanel", "ButtonPlay"));
    ExpectScreen(260, "Level", false);
    // Each back goes one screen back, so the main menu at the end was reached through the
    // chapters and the teams (pictures of those two cost a run each: they are seen above).
    Tap(260, PlaceIn("MainMenuLevelPanel", "ButtonBack/ButtonBack"));
    Tap(310, PlaceIn("MainMenuChapterPanel", "ButtonBack/ButtonBack"));
    Tap(360, PlaceIn("MainMenuTeamPanel", "ButtonBack"));
    ExpectScreen(410, "Main", false);
}

// The options button opens the options popup of the popup stack over the main panel: its
// marker shows (of the touch kind, with or without the vibration switch) and the button's
// click is heard over the menu's music; the popup's close button closes it, leaving the main
// panel.
TEST_F(MainMenuScene, TheOptionsPopupOpensAndClosesOnTapsAndTheButtonsClick)
{
    Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    constexpr int kTap = 100;
    ScreenshotFile file;
    // The same run without the tap: the menu's music alone.
    const std::string musicWav = m_Root + "/music.wav";
    ASSERT_TRUE(TakePicture(kTap + 50, file, musicWav));
    Tap(kTap, PlaceIn("MainMenuMainPanel", "ButtonOptions"));
    const std::string wav = m_Root + "/sound.wav";
    ASSERT_TRUE(TakePicture(kTap + 50, file, wav));
    const int options = Count(file, SpriteColor("PopupMarkerOptionsTouch")) +
                        Count(file, SpriteColor("PopupMarkerOptionsTouchNoVib"));
    EXPECT_GT(options, ScaledCount(file, 100000));
    EXPECT_EQ(0, Count(file, Marker("Main"))) << "the overlay darkens the panel";

    std::vector<float> music, samples;
    int channels = 0, rate = 0;
    ASSERT_TRUE(ReadWavPcm16(musicWav, music, channels, rate));
    ASSERT_EQ(2, channels);
    ASSERT_EQ(48000, rate);
    ASSERT_TRUE(ReadWavPcm16(wav, samples, channels, rate));
    ASSERT_EQ(2, channels);
    ASSERT_EQ(48000, rate);
    const size_t perFrame = size_t(rate / 60);
    const auto firstHeard = [](const std::vector<float>& pcm) {
        size_t i = 0;
        while (i < pcm.size() / 2 && pcm[i * 2] == 0.0f && pcm[i * 2 + 1] == 0.0f)
            ++i;
        return i;
    };
    // The music starts with the menu, before the tap, and still plays at the run's end.
    const size_t musicFrames = music.size() / 2;
    const size_t musicStart = firstHeard(music);
    ASSERT_LT(musicStart, musicFrames) << "no music in " << musicFrames << " frames";
    EXPECT_LT(musicStart + 54 * perFrame, musicFrames) << "the music comes after the tap";
    size_t musicLast = musicStart;
    for (size_t i = musicStart; i < musicFrames; ++i)
        if (music[i * 2] != 0.0f || music[i * 2 + 1] != 0.0f)
            musicLast = i;
    EXPECT_GE(musicLast + 10 * perFrame, musicFrames) << "the music stops before the run's end";

    // The click is what the tapped run holds beyond the music, both taken from the music's
    // start (the menu may load a frame earlier or later in one run): nothing before the tap;
    // then the tone of "Audio/ButtonTap" (peak at most its amplitude, 0.6) for about its
    // 0.06 s; then nothing again.
    const size_t frames = samples.size() / 2;
    const size_t start = firstHeard(samples);
    ASSERT_LT(start, frames) << "no sound in " << frames << " frames";
    const size_t common = std::min(frames - start, musicFrames - musicStart);
    size_t first = frames, last = 0;
    float peak = 0.0f;
    for (size_t i = 0; i < common; ++i)
    {
        const float left = samples[(start + i) * 2] - music[(musicStart + i) * 2];
        const float right = samples[(start + i) * 2 + 1] - music[(musicStart + i) * 2 + 1];
        if (left != 0.0f || right != 0.0f)
        {
            first = std::min(first, start + i);
            last = start + i;
            peak = std::max(peak, std::fabs(left));
        }
    }
    ASSERT_LT(first, frames) << "no click over the music in " << frames << " frames";
    // The file ends with frame kTap + 50 (and the frames of the shutdown); the press came at
    // frame kTap, heard within the next few frames' blocks.
    EXPECT_GE(first + 54 * perFrame, frames);
    EXPECT_LE(first + 44 * perFrame, frames);
    // The source goes after the clip's length of game time, by which the frames have mixed it
    // whole: all of its 0.06 s is heard (its last faded samples may round to nothing).
    EXPECT_GE(double(last - first) / rate, 0.059);
    EXPECT_LE(double(last - first) / rate, 0.061);
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 0.6f + 1e-3f);

    Tap(kTap + 50, PlaceIn("PopupOptionsTouch", "ButtonClose"));
    ASSERT_TRUE(TakePicture(kTap + 100, file));
    EXPECT_EQ(0, Count(file, SpriteColor("PopupMarkerOptionsTouch")) +
                     Count(file, SpriteColor("PopupMarkerOptionsTouchNoVib")));
    EXPECT_GT(Count(file, Marker("Main")), ScaledCount(file, 10000));
}

// The local highscore button opens the highscore popup (scaled in to 0.85) on its scores
// tab, whose background shows around its rows; a tap on the achievements tab's switch shows
// that tab instead.
TEST_F(MainMenuScene, TheHighscorePopupOpensOnItsScoresTabAndItsSwitchShowsTheAchievements)
{
    Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    constexpr int kTap = 100;
    Tap(kTap, PlaceIn("MainMenuMainPanel", "ButtonLocalHighscore/ButtonLocalHighscore"));
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kTap + 50, file));
    EXPECT_GT(Count(file, SpriteColor("PopupMarkerHighscore")), ScaledCount(file, 20000));
    const int scores = Count(file, SpriteColor("PopupHighscoreTabScores"));
    EXPECT_GT(scores, ScaledCount(file, 20000));
    EXPECT_EQ(0, Count(file, SpriteColor("PopupHighscoreTabAchievements")));

    const Point tab = PlaceIn("PopupHighscore", "ButtonTabAchievements");
    Tap(kTap + 50, {tab.x * 0.85f, tab.y * 0.85f});
    ASSERT_TRUE(TakePicture(kTap + 80, file));
    EXPECT_EQ(0, Count(file, SpriteColor("PopupHighscoreTabScores")));
    EXPECT_NEAR(scores, Count(file, SpriteColor("PopupHighscoreTabAchievements")), scores / 50);
}
// A won level's finish panel shows a face on each of its four buttons: the menu and play-on
// labels, the restart arrow on the middle button and the high-score cup on the small one at
// the right. Its menu button leads to the main menu's level page, shown alone: the main panel
// the menu scene starts with is not left under it.
TEST_F(MainMenuScene, AWonLevelsFinishPanelShowsEachButtonsFaceAndItsMenuButtonTheLevelPageAlone)
{
    WinLevelOneAndTapTheMenuButton();
    ExpectScreen(120, "Level", false);

    ScreenshotFile finished;
    ASSERT_TRUE(PictureAfter(1, kFinished - 30, finished));
    const float perUnit = float(finished.height) / (2.0f * kGuiCameraSize);
    const struct
    {
        const char* button;
        const char* icon;
        // The icon's side in GUI units: half of the wide button, drawn square, or three
        // quarters of the small one.
        float side;
    } kFaces[] = {
        {"ButtonRestart", "MenuIconRestart", 0.34f * 0.5f},
        {"ButtonLocalHighscore", "MenuIconScores", 0.2f * 0.75f},
    };
    for (const auto& face : kFaces)
    {
        SCOPED_TRACE(face.button);
        // The icons are drawn some 16 pixels across, their edges blended with the button's
        // light grey, which is far from either icon's colour: a tenth of the square near it.
        const int shown = CountAround(finished, PlaceIn("IngameLevelFinishPanel", face.button), face.side,
                                      SpriteColor(face.icon), perUnit, 48);
        const float pixels = face.side * perUnit;
        EXPECT_GT(shown, pixels * pixels / 10.0f) << "of " << pixels << " x " << pixels;
    }
}

// A won level that brings the cups to the 20 chapter 2 needs unlocks it: the finish panel's
// menu button opens the chapter page alone, on chapter 2, whose tile plays its unlock and then
// shows its cups where it showed its lock. The unlock's end gives the row back: a tap on
// chapter 1 beside it glides the row there, chapter 2 at rest on the right with its cups.
TEST_F(MainMenuScene, AWonLevelThatUnlocksChapterTwoOpensTheChapterPageOnItsUnlockedTile)
{
    // Levels 2 to 8 hold 19 cups: level 1's win brings the 20.
    std::string levels;
    for (int level = 2; level <= 8; ++level)
        levels += "    <levelSaveData chapter=\"1\" id=\"" + std::to_string(level) + "\" cups=\"" +
                  (level == 8 ? "1" : "3") + "\" time=\"20\" />\n";
    StartFromSave(WithAnalyticsAnswered("<SaveDataCollection>\n  <completeSaveData>\n" + levels +
                                        "  </completeSaveData>\n</SaveDataCollection>\n"));
    WinLevelOneAndTapTheMenuButton();
    const Point row = PlaceIn("MainMenuChapterPanel", "ChapterSelection");
    Tap(150, {-2.6f, row.y});
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(260, file));
    ExpectCentredTile(file, 0.0f, false);
    ExpectColor(file, {2.6f, row.y + 0.3f}, "LevelCupFull");
    ExpectColor(file, {5.2f, row.y + 0.3f}, "MainMenuChapterLock");

    // Before the tap, the unlock over.
    ScreenshotFile unlocked;
    ASSERT_TRUE(PictureAfter(2, 110, unlocked));
    ExpectScreenIn(unlocked, "Chapter", false);
    ExpectCentredTile(unlocked, 0.0f, false);
    const float perUnit = float(unlocked.height) / (2.0f * kMainCameraSize);
    EXPECT_EQ(0, CountAround(unlocked, {0.0f, row.y}, 2.4f, SpriteColor("MainMenuChapterLock"), perUnit))
        << "chapter 2's lock still shows";
}
// Each later chapter's menu play-through, replayed from a new start on the save the chapters
// before it left, goes through the main menu's screens (the second start's not-enough-money
// popup included) to that chapter's page and its level 1's tile: the level it loads is that
// chapter's first, which this build lacks, and no other.
TEST_F(MainMenuScene, EachChaptersMenuPlaythroughReachesItsFirstLevelFromTheSaveOfTheChaptersBefore)
{
    Build({"Boot", "LoadingScreen", "MainMenu"});
    for (int chapter = 2; chapter <= 10; ++chapter)
    {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        StartFromSave(SaveAfterTheChaptersBefore(chapter));
        const std::string input =
            ReadText(ContentFolder() + "/Playthroughs/chapter" + std::to_string(chapter) + "-menus.txt");
        if (!RunPlayer(input, "-size 128x96 -frames 1100"))
            continue;
        EXPECT_NE(std::string::npos, m_Output.find("recorded input of scene MainMenu from frame")) << m_Output;
        const size_t reached = m_Output.find(NoSuchLevel(chapter, 1));
        EXPECT_NE(std::string::npos, reached) << m_Output;
        if (reached == std::string::npos)
            continue;
        EXPECT_EQ(reached, FirstMissingLevel(m_Output)) << m_Output;
        EXPECT_EQ(std::string::npos, m_Output.find("couldn't be loaded", reached + NoSuchLevel(chapter, 1).size()))
            << m_Output;
    }
}

// The chapter's play-through goes on from level 10's finish panel through the shop teaser and
// the main menu, which opens on the chapter page on chapter 2, to chapter 2's level 1, which
// this build lacks.
TEST_F(MainMenuScene, TheChaptersPlaythroughGoesOnFromItsLastLevelToChapterTwosFirst)
{
    std::vector<std::string> scenes = {"Boot", "LoadingScreen", "MainMenu", "ShopPopupScreen"};
    for (int level = 1; level <= 10; ++level)
        scenes.push_back("Chapter_1_Level_" + std::to_string(level));
    Build(scenes);
    // The play-through starts from a fresh save.
    StartFromSave("");
    ASSERT_TRUE(RunPlayer(ReadText(ContentFolder() + "/Playthroughs/chapter1.txt"), "-size 128x96 -frames 16500", 600));
    const size_t finished = m_Output.find("Level 1-10: FINISH");
    ASSERT_NE(std::string::npos, finished) << m_Output;
    const size_t teaser = m_Output.find("recorded input of scene ShopPopupScreen from frame", finished);
    const size_t menu = m_Output.find("recorded input of scene MainMenu from frame", teaser);
    const size_t reached = m_Output.find(NoSuchLevel(2, 1), menu);
    EXPECT_NE(std::string::npos, teaser) << m_Output;
    EXPECT_NE(std::string::npos, menu) << m_Output;
    EXPECT_NE(std::string::npos, reached) << m_Output;
    EXPECT_EQ(reached, FirstMissingLevel(m_Output)) << m_Output;
}
// On the game's second start the team screen opens with the not-enough-money popup over it,
// drawn over the screen's five figures too, and the screen under it dimmed, the figures with
// it: no shirt shows at its own colour anywhere. The card (8 x 5 units at the middle) shows
// as much of its body as its drawing holds, around the title, the coins and the footing, and
// each button its own face at its place. Its close button closes it, leaving the team screen
// and its figures.
TEST_F(MainMenuScene, OnTheSecondStartTheNotEnoughMoneyPopupShowsOverTheTeamScreensFigures)
{
    StartFromSave(SaveAfterTheChaptersBefore(2));
    Build({"Boot", "LoadingScreen", "MainMenu"});
    CountFramesFrom("MainMenu");
    Tap(60, PlaceIn("MainMenuMainPanel", "ButtonPlay"));
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(150, file));
    const float perUnit = float(file.height) / (2.0f * kMainCameraSize);
    const Rgb shirt = PageSpriteColor("player_test", "player_shirt_1");
    EXPECT_EQ(0, Count(file, shirt)) << "a figure shows undimmed or over the popup";
    const Rgb card = SpriteColor("PopupNotEnoughMoneyCard");
    const int body = CountIn(file, {-4.0f, -2.5f}, {4.0f, 2.5f}, card, perUnit);
    // Drawn at an eighth of its picture's size, the card's shapes blend at their edges, where
    // its body colour gives way.
    const double shown = SpriteColorShare("PopupNotEnoughMoneyCard", 768) * 8.0 * 5.0 * perUnit * perUnit;
    EXPECT_GT(body, 0.75 * shown);
    EXPECT_LT(body, 1.05 * shown);
    EXPECT_EQ(body, Count(file, card)) << "the card's body shows outside the card";
    // The buttons, 1.6 x 1 units each, show their faces' colours between their icons.
    const struct
    {
        const char* button;
        const char* face;
    } kButtons[] = {{"ButtonLeft", "PopupButtonLike"}, {"ButtonShop", "PopupButtonShop"}, {"ButtonClose", "PopupButtonClose"}};
    for (const auto& entry : kButtons)
    {
        SCOPED_TRACE(entry.button);
        const Point at = PlaceIn("PopupNotEnoughMoney", std::string("ButtonHolder/") + entry.button);
        const int face = CountIn(file, {at.x - 0.8f, at.y - 0.5f}, {at.x + 0.8f, at.y + 0.5f}, SpriteColor(entry.face), perUnit);
        const double drawn = SpriteColorShare(entry.face, 128) * 1.6 * 1.0 * perUnit * perUnit;
        EXPECT_GT(face, 0.4 * drawn);
        EXPECT_LT(face, 1.05 * drawn);
    }

    Tap(150, PlaceIn("PopupNotEnoughMoney", "ButtonHolder/ButtonClose"));
    ASSERT_TRUE(TakePicture(200, file));
    EXPECT_EQ(0, Count(file, card));
    ExpectScreenIn(file, "Team", true);
}
} // namespace MainMenuSceneTestsFile
