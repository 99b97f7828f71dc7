// The first level of the shipped data, headless on llvmpipe at 256 x 192, from the boot
// scene: the versus popup with the ball choice, the HUD, the pause menu with a popup over it,
// the finished and lost panels and the ways on from them, driven by recorded taps and drags.
// Each panel and the HUD are seen by their marker colours; tap points follow from the places
// of the buttons in the level's UI prefabs under the GUI camera (orthographic size 1, at the
// origin).
#include <cmath>
#include <utility>
#include <vector>
#include "tests/Classes/ShippedDataRun.h"

namespace LevelSceneTestsFile
{
namespace
{
using namespace shipped;

// Frames from the level's load: its intro shows the versus popup by kLevelIntro; after the
// shot of kAim the goal comes within two seconds and the finish panel four seconds after it,
// open by kFinished. Level 1's clock runs 35 s from the kick, 30 frames after kAim; the
// extra-time offer then runs its five-second bar at 1.25 times real time before the level is
// lost. The runs' random numbers start from one seed.
const int kLevelIntro = 150;
const int kAim = kLevelIntro + 100;
const int kFinished = kAim + 600;
const int kFramesPerSecond = 30;
// The clock, the offer's four seconds and the lost panel's opening, with a margin: twice
// that, as the player's frames go from 30 to 60 a second during the level.
const int kLost = kAim + 30 + 2 * (35 + 4 + 3) * kFramesPerSecond;

// The markers, by their sprite assets; the versus popup is seen by its card.
const char* const kMarkers[] = {"VersusPanel", "PanelMarkerPause", "PanelMarkerExtraTime",
                                "PanelMarkerLevelFinish", "PanelMarkerLevelLost", "HudMarkerScore"};

class LevelScene : public ShippedDataRun
{
protected:
    void SetUp() override
    {
        ShippedDataRun::SetUp();
        SetViewSize(256, 192);
        SetSeed(1);
        // Runs that go back to the main menu find no analytics question there.
        StartFromSave(WithAnalyticsAnswered());
    }

    // The boot scene leads through the loading screen straight into the level, as the
    // main menu's first level tile does.
    void BuildBootToLevel(const std::vector<std::string>& more = {})
    {
        SendSplashTo("Chapter_1_Level_1");
        // The level's tutorials, whose popups pause it, are the level runs' concern.
        DropObjects("Chapter_1_Level_1",
                    [](const Json& object) { return object.value("prefab", "").rfind("Tutorial", 0) == 0; });
        std::vector<std::string> scenes = {"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"};
        scenes.insert(scenes.end(), more.begin(), more.end());
        Build(scenes);
    }

    Point InPanel(const char* prefab, const std::string& path) const { return PlaceIn(prefab, path); }

    // Where an element's slide brings it in; the pause button follows the HUD element.
    Point HudPlace(const std::string& path) const
    {
        const Json hud = Source("Prefabs/LevelUI.json")["prefab"];
        for (const Json& child : hud["children"])
            if (child.value("name", "") == "HudElements")
                for (const Json& element : child["children"])
                    if (element.value("name", "") == path)
                        for (const Json& component : element.value("components", Json::array()))
                            if (component.value("script", "") == "TweenPosition")
                                return {component["fields"]["to"][0].get<float>(), component["fields"]["to"][1].get<float>()};
        ADD_FAILURE() << "no HUD element " << path << " with a slide";
        return {0.0f, 0.0f};
    }

    // Points of the 1024 x 768 view in the picture.
    static int Points(const ScreenshotFile& file, int points) { return std::max(1, points * file.height / 768); }

    // The marker fills the band along the top of the picture, and no other marker shows.
    void ExpectMarker(const ScreenshotFile& file, const char* marker)
    {
        SCOPED_TRACE(marker);
        const Rgb color = SpriteColor(marker);
        const bool hud = std::string(marker) == "HudMarkerScore";
        std::vector<std::pair<int, int>> points;
        if (std::string(marker) == "VersusPanel")
        {
            // The versus card (1.5 units across, centred) shows its body in its margins beside
            // the ball's text and above the ball row.
            for (const float x : {-0.66f, 0.66f})
                for (const float y : {0.5f, 0.15f})
                    points.push_back({int(file.width / 2 + x * file.height / 2), int(file.height / 2 + y * file.height / 2)});
        }
        else
        {
            // The HUD's score panel sits at the top centre (0.44 units either side); a panel's
            // band spans the screen.
            const int left = hud ? file.width / 2 - Points(file, 170) : Points(file, 12);
            const int right = hud ? file.width / 2 + Points(file, 170) : file.width - Points(file, 12);
            points = {{left, file.height - Points(file, 12)}, {right, file.height - Points(file, 12)}};
        }
        for (const auto& [x, y] : points)
        {
            const uint8_t* pixel = file.Pixel(x, y);
            EXPECT_TRUE(Near(pixel, color)) << x << "," << y << " is " << int(pixel[0]) << "," << int(pixel[1]) << ","
                                            << int(pixel[2]);
        }
        for (const char* other : kMarkers)
            EXPECT_TRUE(std::string(other) == marker || Count(file, SpriteColor(other)) == 0) << other << " shows";
    }

    // The level built and played from its load: the ball chosen, then the HUD's pause button.
    void PauseAfterTheBallChoice()
    {
        BuildBootToLevel();
        CountFramesFrom("Chapter_1_Level_1");
        ChooseTheBall(kLevelIntro);
        Tap(kLevelIntro + 60, HudPlace("HUD"), kGuiCameraSize);
    }

    // The level's clock starts with the kick.
    void ShootIntoTheGoal(int frame) { Shoot(frame, 1.0f); }

    // The saved record of chapter 1 level 1 after the last run: its cups, -1 without one.
    int SavedCups() const
    {
        int cups = -1;
        float time = 0.0f;
        return LevelRecord(SavedData(), 1, cups, time) ? cups : -1;
    }

    // The main menu's level page, no panel of the level left over it.
    void ExpectLevelPage(const ScreenshotFile& file)
    {
        const Rgb levelPage = SpriteColor("MainMenuMarkerLevel");
        const uint8_t* pixel = file.Pixel(Points(file, 12), file.height - Points(file, 12));
        EXPECT_TRUE(Near(pixel, levelPage)) << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
        for (const char* marker : kMarkers)
            EXPECT_EQ(0, Count(file, SpriteColor(marker))) << marker;
    }

    // The x scale of an object of the finish panel, 1 without one.
    float ScaleInPanel(const std::string& path) const
    {
        const Json panel = Source("Prefabs/IngameLevelFinishPanel.json")["prefab"];
        const Json* object = FindPath(panel, path);
        EXPECT_NE(nullptr, object) << path;
        if (object != nullptr)
            for (const Json& component : object->value("components", Json::array()))
                if (component.value("class", "") == "Transform" && component["fields"].contains("m_LocalScale"))
                    return component["fields"]["m_LocalScale"][0].get<float>();
        return 1.0f;
    }

    // The finish panel with as many full cups as the saved record holds, each earned one with
    // its bling and stars, the others empty. Sides: 0.2 GUI units a cup, its spark and stars
    // their scales of it; of each square, the share its drawing's main colour covers.
    void ExpectFinishPanel(const ScreenshotFile& file)
    {
        ExpectMarker(file, "PanelMarkerLevelFinish");
        const int cups = SavedCups();
        ASSERT_GE(cups, 1) << "the level was not won with a cup";
        const float cupScale = ScaleInPanel("Cups/Cup_1");
        const double perUnit = file.height / 2.0, cupSide = cupScale * perUnit;
        const double sparkSide = ScaleInPanel("Cups/Cup_1/BlingBling") * cupSide;
        const double starsSide = ScaleInPanel("Cups/Cup_1/Cup1_Stars") * cupSide;
        const auto shown = [&](const char* asset, double side) {
            return side * side * SpriteColorShare(asset, int(std::lround(side)));
        };
        const double full = shown("LevelCupFull", cupSide), empty = shown("LevelCupEmpty", cupSide);
        const double bling = shown("LevelCupBling", sparkSide), stars = shown("LevelCupStars", starsSide);
        // Drawn cups and sparks shown far smaller than their pictures come from the pictures'
        // mip levels and blend at their edges, so fewer of their pixels keep the main colour
        // than a picture drawn at the shown size holds; one cup or spark fewer than earned falls
        // below the band all the same.
        const auto expectShown = [&](const char* asset, double each, int count) {
            const int shown = Count(file, SpriteColor(asset));
            EXPECT_GE(shown, 0.5 * count * each) << asset << ", " << cups << " cups";
            EXPECT_LE(shown, 1.25 * count * each) << asset << ", " << cups << " cups";
        };
        expectShown("LevelCupFull", full, cups);
        EXPECT_NEAR((3 - cups) * empty, Count(file, SpriteColor("LevelCupEmpty")), 0.15 * empty) << cups << " cups";
        expectShown("LevelCupBling", bling, cups);
        expectShown("LevelCupStars", stars, cups);
        // The first cup's stars show up and left of it, at their place in the cup (in the cup's
        // scale).
        const Json panel = Source("Prefabs/IngameLevelFinishPanel.json")["prefab"];
        const Json* starsOfCup = FindPath(panel, "Cups/Cup_1/Cup1_Stars");
        ASSERT_NE(nullptr, starsOfCup);
        const Point cupAt = InPanel("IngameLevelFinishPanel", "Cups/Cup_1"), inCup = LocalPosition(*starsOfCup);
        const Point at = {cupAt.x + cupScale * inCup.x, cupAt.y + cupScale * inCup.y};
        const int x = int(std::lround(file.width / 2.0 + at.x * perUnit));
        const int y = int(std::lround(file.height / 2.0 + at.y * perUnit));
        const int half = int(std::lround(starsSide / 2.0)) + 1;
        int placed = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx)
                placed += x + dx >= 0 && x + dx < file.width && y + dy >= 0 && y + dy < file.height &&
                                  Near(file.Pixel(x + dx, y + dy), SpriteColor("LevelCupStars"))
                              ? 1
                              : 0;
        EXPECT_GE(placed, 0.5 * stars) << "the first cup's stars at " << x << "," << y;
    }
};
} // namespace

// The level opens on the versus popup over its ball row; choosing the normal ball (the middle
// button) and tapping it again confirms it: the popup goes and the HUD slides in.
TEST_F(LevelScene, TheBallChoiceEndsTheIntroAndShowsTheHud)
{
    BuildBootToLevel();
    CountFramesFrom("Chapter_1_Level_1");
    ChooseTheBall(kLevelIntro);
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kLevelIntro + 60, file));
    ExpectMarker(file, "HudMarkerScore");
    EXPECT_EQ(0, Count(file, SpriteColor("VersusBallRow")));
    // The clock's digits are drawn in the built-in font, white over the score panel's centre
    // (0.19 units either side; the flags sit farther out).
    int lit = 0;
    for (int y = file.height - Points(file, 90); y < file.height - Points(file, 10); ++y)
        for (int x = file.width / 2 - Points(file, 95); x < file.width / 2 + Points(file, 95); ++x)
            lit += file.Pixel(x, y)[0] > 200 && file.Pixel(x, y)[2] > 200 ? 1 : 0;
    EXPECT_GT(lit, 500 * file.height / 768 * file.height / 768);
    // Before the choice, the popup over its ball row.
    ScreenshotFile intro;
    if (PictureAfter(1, kLevelIntro - 29, intro))
    {
        ExpectMarker(intro, "VersusPanel");
        EXPECT_GT(Count(intro, SpriteColor("VersusBallRow")), 10000 * intro.height / 768 * intro.height / 768);
    }
}

// The player's team's flag, from a save that chose Japan (team 12): the versus popup shows it
// left of the chapter title, a red disc on white, and once the ball is chosen the HUD's
// score panel shows its pennant beside the team's short name. Seen at the full headless
// view, where the HUD's pennant is some 30 points wide.
TEST_F(LevelScene, TheVersusPopupAndTheHudShowThePlayersTeamsFlag)
{
    SetViewSize(1024, 768);
    StartFromSave(WithAnalyticsAnswered(
        "<SaveDataCollection>\n  <playerSaveData coins=\"0\" team=\"12\" usedGamepad=\"false\" />\n</SaveDataCollection>\n"));
    BuildBootToLevel();
    CountFramesFrom("Chapter_1_Level_1");
    ScreenshotFile popup, hud;
    ASSERT_TRUE(TakePicture(kLevelIntro, popup));
    ChooseTheBall(kLevelIntro);
    ASSERT_TRUE(TakePicture(kLevelIntro + 60, hud));
    // A point of a flag's square sprite, as a share of its side from its centre, under the GUI camera.
    const auto pixel = [](const ScreenshotFile& file, Point centre, float side, Point at) {
        const float perUnit = float(file.height) / 2.0f;
        return file.Pixel(int(std::lround(float(file.width) / 2.0f + (centre.x + at.x * side) * perUnit)),
                          int(std::lround(float(file.height) / 2.0f + (centre.y + at.y * side) * perUnit)));
    };
    const auto red = [](const uint8_t* p) { return p[0] > 150 && p[1] < 90 && p[2] < 100; };
    const auto white = [](const uint8_t* p) { return p[0] > 175 && p[1] > 175 && p[2] > 175; };
    const auto scaleOf = [](const Json& object) {
        for (const Json& component : object.value("components", Json::array()))
            if (component.value("class", "") == "Transform")
                return component["fields"]["m_LocalScale"][0].get<float>();
        return 1.0f;
    };
    const Json ui = Source("Prefabs/LevelUI.json")["prefab"];

    const std::string flag = "VSPopup/Panel/BasePanel/FlagPlayer";
    const Point atFlag = PlaceIn("LevelUI", flag);
    ASSERT_NE(nullptr, FindPath(ui, flag));
    const float flagSide = scaleOf(*FindPath(ui, flag));
    // White above the disc and beside it, where flags of a red middle band are not.
    const auto expect = [&](const ScreenshotFile& file, Point centre, float side, Point at, bool isRed) {
        const uint8_t* p = pixel(file, centre, side, at);
        EXPECT_TRUE(isRed ? red(p) : white(p)) << at.x << ", " << at.y << ": " << int(p[0]) << "," << int(p[1]) << ","
                                                << int(p[2]);
    };
    expect(popup, atFlag, flagSide, {0.0f, 0.02f}, true);
    expect(popup, atFlag, flagSide, {0.0f, 0.3f}, false);
    expect(popup, atFlag, flagSide, {-0.38f, 0.2f}, false);
    expect(popup, atFlag, flagSide, {0.38f, -0.25f}, false);

    // The score panel's slide ends at its tween's end; the flag sits at its place in the panel.
    const std::string pennant = "HudElements/PanelHUDScore/HUDTeam1Flag";
    ASSERT_NE(nullptr, FindPath(ui, pennant));
    const Point panel = HudPlace("PanelHUDScore"), from = PlaceIn("LevelUI", "HudElements/PanelHUDScore");
    const Point inPanel = PlaceIn("LevelUI", pennant);
    const Point atPennant = {panel.x + inPanel.x - from.x, panel.y + inPanel.y - from.y};
    const float pennantSide = scaleOf(*FindPath(ui, pennant));
    expect(hud, atPennant, pennantSide, {0.05f, 0.166f}, true);
    expect(hud, atPennant, pennantSide, {0.05f, 0.35f}, false);
    expect(hud, atPennant, pennantSide, {-0.25f, 0.35f}, false);
}

// The HUD's pause button opens the pause menu; its play button resumes and the HUD comes back.
TEST_F(LevelScene, PauseAndResume)
{
    PauseAfterTheBallChoice();
    Tap(kLevelIntro + 120, InPanel("IngamePauseMenuPanel", "ButtonPlay"), kGuiCameraSize);
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kLevelIntro + 180, file));
    ExpectMarker(file, "HudMarkerScore");
    // Open (its opening takes a quarter second) and not yet closed: a picture of 80 to 109.
    ScreenshotFile paused;
    if (PictureAfter(1, kLevelIntro + 80, paused))
        ExpectMarker(paused, "PanelMarkerPause");
}

// The pause menu's main-menu button leads back to the main menu's level page.
TEST_F(LevelScene, ThePauseMenuLeadsBackToTheLevelPage)
{
    PauseAfterTheBallChoice();
    Tap(kLevelIntro + 100, InPanel("IngamePauseMenuPanel", "ButtonMainMenu"), kGuiCameraSize);
    CountFramesFrom("MainMenu");
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(120, file));
    ExpectLevelPage(file);
}

// A won level shows its finish panel with its cups; its play button leads on to level 2,
// which must load (the run waits for it).
TEST_F(LevelScene, AWonLevelShowsItsCupsAndPlaysOnToTheNextLevel)
{
    BuildBootToLevel({"Chapter_1_Level_2"});
    CountFramesFrom("Chapter_1_Level_1");
    ChooseTheBall(kLevelIntro);
    ShootIntoTheGoal(kAim);
    Tap(kFinished, InPanel("IngameLevelFinishPanel", "ButtonPlay"), kGuiCameraSize);
    CountFramesFrom("Chapter_1_Level_2");
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kLevelIntro, file));
    ExpectMarker(file, "VersusPanel");
    ScreenshotFile finished;
    if (PictureAfter(1, kFinished - 30, finished))
        ExpectFinishPanel(finished);
}

// A goal brings the letter box's bars in from the bottom and top edges over the level, drawn by
// the level camera under the HUD's camera: no bars at the shot; by the time the goal (within
// two seconds) and the bars' half second are over, black bars a ninth of the picture's height,
// the row after them already the level's.
TEST_F(LevelScene, AGoalBringsTheLetterBoxBarsInToANinthOfTheHeight)
{
    BuildBootToLevel();
    CountFramesFrom("Chapter_1_Level_1");
    ChooseTheBall(kLevelIntro);
    ShootIntoTheGoal(kAim);
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kAim + 200, file));
    // Rows from an edge mostly black: the HUD's camera draws its aiming pad over the bottom bar.
    const auto bar = [](const ScreenshotFile& picture, bool top) {
        int rows = 0;
        for (; rows < picture.height; ++rows)
        {
            const int y = top ? picture.height - 1 - rows : rows;
            int black = 0;
            for (int x = 0; x < picture.width; ++x)
                black += Near(picture.Pixel(x, y), {0, 0, 0}) ? 1 : 0;
            if (black < picture.width * 3 / 4)
                return rows;
        }
        return rows;
    };
    const int ninth = file.height / 9;
    EXPECT_EQ(ninth, bar(file, false)) << "the bottom bar";
    EXPECT_EQ(ninth, bar(file, true)) << "the top bar";
    ScreenshotFile atTheShot;
    if (PictureAfter(1, kAim, atTheShot))
    {
        EXPECT_EQ(0, bar(atTheShot, false));
        EXPECT_EQ(0, bar(atTheShot, true));
    }
}

// The finish panel's other buttons: the same level again, or the main menu's level page.
TEST_F(LevelScene, TheFinishPanelRestartsTheLevelOrLeadsToTheLevelPage)
{
    BuildBootToLevel();
    for (const char* button : {"ButtonRestart", "ButtonMainMenu"})
    {
        SCOPED_TRACE(button);
        const bool restart = std::string(button) == "ButtonRestart";
        ResetInput();
        CountFramesFrom("Chapter_1_Level_1");
        ChooseTheBall(kLevelIntro);
        ShootIntoTheGoal(kAim);
        Tap(kFinished, InPanel("IngameLevelFinishPanel", button), kGuiCameraSize);
        CountFramesFrom(restart ? "Chapter_1_Level_1" : "MainMenu");
        ScreenshotFile file;
        if (!TakePicture(restart ? kLevelIntro : 120, file))
            continue;
        if (restart)
            ExpectMarker(file, "VersusPanel");
        else
            ExpectLevelPage(file);
    }
}

// A shot away from the goal starts the clock, and it runs out: the extra-time offer comes;
// left alone, its bar runs out and the level is lost: the lost panel, no cup recorded.
TEST_F(LevelScene, AClockRunOutWithExtraTimeRefusedShowsTheLostPanel)
{
    BuildBootToLevel();
    CountFramesFrom("Chapter_1_Level_1");
    ChooseTheBall(kLevelIntro);
    Shoot(kAim, -1.0f);
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kLost, file));
    ExpectMarker(file, "PanelMarkerLevelLost");
    EXPECT_LE(SavedCups(), 0);
    // Before it, among the run's pictures, the offer with its own marker alone.
    const Rgb offer = SpriteColor("PanelMarkerExtraTime");
    int offered = 0;
    for (const std::string& path : Pictures())
    {
        ScreenshotFile picture;
        if (!ReadScreenshotFile(path, picture) ||
            !Near(picture.Pixel(Points(picture, 12), picture.height - Points(picture, 12)), offer))
            continue;
        if (offered++ == 0)
            ExpectMarker(picture, "PanelMarkerExtraTime");
    }
    // The bar runs five seconds at 1.25 times: four seconds, at least 120 frames, every 30th
    // a picture.
    EXPECT_GE(offered, 3);
}

// The pause panel's options button opens the options popup over the pause menu; closing it
// leaves the level paused under the pause menu, the HUD still hidden.
TEST_F(LevelScene, AnOptionsPopupOverThePauseMenuLeavesTheLevelPaused)
{
    PauseAfterTheBallChoice();
    Tap(kLevelIntro + 100, InPanel("IngamePauseMenuPanel", "ButtonOptions"), kGuiCameraSize);
    Tap(kLevelIntro + 170, PlaceIn("IngamePopupOptionsTouch", "ButtonClose"), kGuiCameraSize);
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kLevelIntro + 230, file));
    ExpectMarker(file, "PanelMarkerPause");
    EXPECT_EQ(0, Count(file, SpriteColor("PopupMarkerOptionsTouch")));
    // Open (its opening takes 0.3 s) and not yet closed: a picture of 125 to 154. The popup's
    // background: 8 x 5 of the main menu's units, a fifth of that here.
    ScreenshotFile open;
    if (PictureAfter(1, kLevelIntro + 125, open))
    {
        ExpectMarker(open, "PanelMarkerPause");
        const double perUnit = open.height / 2.0, area = 1.6 * perUnit * 1.0 * perUnit;
        EXPECT_NEAR(area, Count(open, SpriteColor("PopupMarkerOptionsTouch")), 0.25 * area);
    }
}
} // namespace LevelSceneTestsFile
