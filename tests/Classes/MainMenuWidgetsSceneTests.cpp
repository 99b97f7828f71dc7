// The main menu's widgets in the shipped data, headless on llvmpipe at 256 x 192, frames
// counted from the main menu's load: the five footballer figures of the team screen and the
// team flags that choose their team. Expected places and colours follow from the sources: the
// figures' viewport fractions, scales and turns as the menu controller gives them, the parts of
// the figure prefab and the marker colours of their sprites.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>
#include "tests/Classes/ShippedDataRun.h"

namespace MainMenuWidgetsSceneTestsFile
{
namespace
{
using namespace shipped;

// The menu's camera: orthographic, 5 units either side of the middle, upright.
const float kMenuSize = kMainCameraSize;
// Frames from the main menu's load: its first screen has faded in by kMenuShown; a screen
// change fades out and in within kScreenChange frames.
const int kMenuShown = 60;
const int kScreenChange = 50;

// Where the menu controller puts each figure: viewport fractions, its turn about z in degrees
// and its scale (a negative x mirrors it).
struct FigurePlace
{
    float fx, fy, degrees, scale;
};
const FigurePlace kFigures[5] = {
    {0.18f, 0.25f, 6.0f, -2.4f}, {0.86f, 0.334f, -2.0f, -1.95f}, {0.34f, 0.37f, 7.0f, -1.85f},
    {0.5f, 0.22f, 0.0f, 2.75f},  {0.7f, 0.285f, -5.0f, 2.25f},
};

class MainMenuWidgetsScene : public ShippedDataRun
{
protected:
    void SetUp() override
    {
        ShippedDataRun::SetUp();
        SetViewSize(256, 192);
        SetSeed(1);
        // The widgets' runs, not the analytics question's.
        StartFromSave(WithAnalyticsAnswered());
    }

    void BuildMenu(const std::vector<std::string>& more = {})
    {
        std::vector<std::string> scenes = {"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"};
        scenes.insert(scenes.end(), more.begin(), more.end());
        Build(scenes);
        CountFramesFrom("MainMenu");
    }

    // The pixel at a world point of the menu's camera (picture rows count from the bottom).
    static const uint8_t* At(const ScreenshotFile& file, Point world)
    {
        const float perUnit = float(file.height) / (2.0f * kMenuSize);
        return file.Pixel(int(std::lround(float(file.width) / 2.0f + world.x * perUnit)),
                          int(std::lround(float(file.height) / 2.0f + world.y * perUnit)));
    }

    void ExpectColor(const ScreenshotFile& file, Point world, const Rgb& color, const std::string& what)
    {
        const uint8_t* pixel = At(file, world);
        EXPECT_TRUE(Near(pixel, color)) << what << ": " << color.r << "," << color.g << "," << color.b
                                        << " expected at " << world.x << "," << world.y << ", is " << int(pixel[0])
                                        << "," << int(pixel[1]) << "," << int(pixel[2]);
    }

    void ExpectColor(const ScreenshotFile& file, Point world, const char* asset, const std::string& what)
    {
        ExpectColor(file, world, SpriteColor(asset), what + " (" + asset + ")");
    }

    // One of the four skin tones of the footballers' page.
    void ExpectSkin(const ScreenshotFile& file, Point world, const std::string& what)
    {
        const uint8_t* pixel = At(file, world);
        bool skin = false;
        for (int tone = 1; tone <= 4; ++tone)
            skin = skin || Near(pixel, PageSpriteColor("player_test", "player_head_top_" + std::to_string(tone)));
        EXPECT_TRUE(skin) << what << ": a skin tone expected at " << world.x << "," << world.y << ", is "
                          << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
    }

    // A point of a figure's prefab (local to its root) in the world: the root at its viewport
    // fractions of the 4:3 view, turned and scaled as the controller places it.
    static Point OnFigure(const FigurePlace& figure, Point local)
    {
        const float halfWidth = kMenuSize * 4.0f / 3.0f;
        const Point root = {(figure.fx * 2.0f - 1.0f) * halfWidth, (figure.fy * 2.0f - 1.0f) * kMenuSize};
        const float x = local.x * figure.scale, y = local.y * std::fabs(figure.scale);
        const float turn = figure.degrees * 3.14159265f / 180.0f;
        return {root.x + x * std::cos(turn) - y * std::sin(turn), root.y + x * std::sin(turn) + y * std::cos(turn)};
    }

    Point FigurePart(const FigurePlace& figure, const char* part) const
    {
        return OnFigure(figure, PlaceIn("MainMenuFigure", part));
    }

    // The saved team of the last run's save; -1 without one.
    int SavedTeam() const
    {
        const std::string text = SavedData();
        const size_t at = text.find(" team=\"");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 7);
    }
};
} // namespace

// The team screen shows the five figures where the controller's table puts them: each one's
// shirt, head and ball at its viewport fractions, turned and scaled, the first three mirrored
// so that their balls lie on the left of them. The main menu before it shows none.
TEST_F(MainMenuWidgetsScene, TheFiveFiguresStandWhereTheMenuPlacesThem)
{
    BuildMenu();
    Tap(kMenuShown, PlaceIn("MainMenuMainPanel", "ButtonPlay"), kMenuSize);
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kMenuShown + kScreenChange, file));
    for (int i = 0; i < 5; ++i)
    {
        const std::string figure = "figure " + std::to_string(i);
        // The first team's home shirt; a head in one of the four skin tones.
        ExpectColor(file, FigurePart(kFigures[i], "Body"), PageSpriteColor("player_test", "player_shirt_1"), figure);
        ExpectSkin(file, FigurePart(kFigures[i], "Head"), figure);
        ExpectColor(file, FigurePart(kFigures[i], "Ball"), "MainMenuFigureBall", figure);
        // Mirrored or not, the ball's far side is the team screen's own background.
        const Point ball = PlaceIn("MainMenuFigure", "Ball");
        ExpectColor(file, OnFigure(kFigures[i], {ball.x + 0.3f, ball.y}), "MainMenuMarkerTeam", figure);
        ExpectColor(file, OnFigure(kFigures[i], {-ball.x, ball.y}), "MainMenuMarkerTeam", figure);
    }
}

// A swipe to the left over the team flags moves the carousel on by one flag: the flag after
// the first team's is chosen, and the team screen's back button saves it.
TEST_F(MainMenuWidgetsScene, ASwipeOverTheFlagsChoosesTheNextTeam)
{
    BuildMenu();
    Tap(kMenuShown, PlaceIn("MainMenuMainPanel", "ButtonPlay"), kMenuSize);
    const Point flags = PlaceIn("MainMenuTeamPanel", "TeamFlags");
    const int swipe = kMenuShown + kScreenChange;
    Drag(swipe, {flags.x + 1.3f, flags.y}, {flags.x - 1.3f, flags.y}, 6, kMenuSize);
    Tap(swipe + 60, PlaceIn("MainMenuTeamPanel", "ButtonBack"), kMenuSize);
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(swipe + 60 + kScreenChange, file));
    EXPECT_GT(Count(file, SpriteColor("MainMenuMarkerMain")), 1000) << "the back button leads to the main menu";
    EXPECT_EQ(2, SavedTeam());
}

// The team's name above the flags is drawn in its label's font: ink on the team screen's
// background where the label stands, "Brazil" for the first team and, after a swipe has chosen
// the next, the wider "Germany".
TEST_F(MainMenuWidgetsScene, TheTeamsNameShowsAboveTheFlagsAndFollowsTheChosenTeam)
{
    BuildMenu();
    Tap(kMenuShown, PlaceIn("MainMenuMainPanel", "ButtonPlay"), kMenuSize);
    const int shown = kMenuShown + kScreenChange;
    const Point flags = PlaceIn("MainMenuTeamPanel", "TeamFlags");
    const int swipe = shown + 30;
    Drag(swipe, {flags.x + 1.3f, flags.y}, {flags.x - 1.3f, flags.y}, 6, kMenuSize);
    ScreenshotFile before, after;
    ASSERT_TRUE(TakePicture(swipe + 60, after));
    ASSERT_TRUE(PictureAfter(1, shown, before));
    const Point label = PlaceIn("MainMenuTeamPanel", "TeamName");
    const Rgb ground = SpriteColor("MainMenuMarkerTeam");
    // The columns between the first and the last with ink in the label's band, clear of the
    // screen's corner buttons.
    const auto inkWidth = [&](const ScreenshotFile& file) {
        const float perUnit = float(file.height) / (2.0f * kMenuSize);
        const int y0 = int(std::lround(float(file.height) / 2.0f + (label.y - 0.35f) * perUnit));
        const int y1 = int(std::lround(float(file.height) / 2.0f + (label.y + 0.35f) * perUnit));
        const int x0 = int(std::lround(float(file.width) / 2.0f + (label.x - 3.0f) * perUnit));
        const int x1 = int(std::lround(float(file.width) / 2.0f + (label.x + 3.0f) * perUnit));
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y <= y1; ++y)
            {
                const uint8_t* p = file.Pixel(x, y);
                if (std::abs(p[0] - ground.r) + std::abs(p[1] - ground.g) + std::abs(p[2] - ground.b) > 90)
                {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
        return first < 0 ? 0 : last - first + 1;
    };
    const int brazil = inkWidth(before), germany = inkWidth(after);
    EXPECT_GT(brazil, 12) << "the first team's name";
    EXPECT_GT(germany, brazil + 6) << "the next team's name";
}

// The same swipe re-dresses the five figures in the chosen team's home shirt while the team
// screen still shows: the first team's shirt before, the second's after.
TEST_F(MainMenuWidgetsScene, ASwipeOverTheFlagsDressesTheFiguresInTheNextTeamsShirt)
{
    BuildMenu();
    Tap(kMenuShown, PlaceIn("MainMenuMainPanel", "ButtonPlay"), kMenuSize);
    const Point flags = PlaceIn("MainMenuTeamPanel", "TeamFlags");
    const int swipe = kMenuShown + kScreenChange;
    ScreenshotFile before;
    ASSERT_TRUE(TakePicture(swipe, before));
    Drag(swipe, {flags.x + 1.3f, flags.y}, {flags.x - 1.3f, flags.y}, 6, kMenuSize);
    ScreenshotFile after;
    ASSERT_TRUE(TakePicture(swipe + 60, after));
    const Rgb first = PageSpriteColor("player_test", "player_shirt_1");
    const Rgb second = PageSpriteColor("player_test", "player_shirt_2");
    ASSERT_FALSE(first.r == second.r && first.g == second.g && first.b == second.b);
    for (int i = 0; i < 5; ++i)
    {
        const std::string figure = "figure " + std::to_string(i);
        ExpectColor(before, FigurePart(kFigures[i], "Body"), first, figure + " before the swipe");
        ExpectColor(after, FigurePart(kFigures[i], "Body"), second, figure + " after the swipe");
        ExpectSkin(after, FigurePart(kFigures[i], "Head"), figure + " after the swipe");
    }
}

namespace
{
// The links of the menu scene in their stored order, by id and icon asset.
struct Link
{
    const char* id;
    const char* icon;
};
const Link kLinks[] = {{"community", "MainMenuSocialCommunity"}, {"videos", "MainMenuSocialVideos"},
                       {"news", "MainMenuSocialNews"}};

class SocialCubeScene : public MainMenuWidgetsScene
{
protected:
    Point CubeOnScreen() const { return PlaceIn("MainMenuMainPanel", "ButtonHolder_SocialCube/SocialCube/RenderTarget"); }
    // The cube's picture on the menu: its camera's backdrop around the faces.
    Rgb Backdrop() const
    {
        const Json camera = FindCamera(Source("Prefabs/MainMenuMainPanel.json")["prefab"]);
        const Json& color = camera["fields"]["m_BackGroundColor"];
        return {int(std::lround(color[0].get<float>() * 255.0f)), int(std::lround(color[1].get<float>() * 255.0f)),
                int(std::lround(color[2].get<float>() * 255.0f))};
    }

private:
    static Json FindCamera(const Json& object)
    {
        for (const Json& component : object.value("components", Json::array()))
            if (component.value("class", "") == "Camera" && object.value("name", "") == "CameraRT")
                return component;
        for (const Json& child : object.value("children", Json::array()))
            if (Json found = FindCamera(child); !found.is_null())
                return found;
        return Json();
    }
};
} // namespace

// The cube is drawn by its own camera into a render texture that a quad on the main menu
// shows: the face towards that camera fills the middle, the backdrop the corners. With three
// links the faces start with links 1, 2, 0 and 1; after the first degree face 0 takes link 2,
// at a quarter turn face 1 (then in front) link 0, at a half turn face 2 link 1. The frames
// allow for 60 or 30 frames a second (a degree or 1.2 degrees a frame).
TEST_F(SocialCubeScene, TheCubeTurnsInItsRenderTextureAndItsFacesTakeTheLinksInTurn)
{
    BuildMenu();
    const Point cube = CubeOnScreen();
    const struct
    {
        int frame;
        int link;
    } kTurns[] = {{30, 2}, {95, 0}, {180, 1}};
    for (const auto& turn : kTurns)
    {
        SCOPED_TRACE("frame " + std::to_string(turn.frame));
        ScreenshotFile file;
        ASSERT_TRUE(TakePicture(turn.frame, file));
        // The faces' drawings keep their colour in a band along the top, above the picture:
        // 0.8-unit faces seen through a 1.5-unit view on a 1.2-unit quad.
        ExpectColor(file, {cube.x, cube.y + 0.24f}, kLinks[turn.link].icon, "the cube's front face");
        const uint8_t* corner = At(file, {cube.x - 0.5f, cube.y + 0.5f});
        EXPECT_TRUE(Near(corner, Backdrop())) << int(corner[0]) << "," << int(corner[1]) << "," << int(corner[2]);
        // The cube itself stands far below the menu's view: only its picture shows.
        for (const Link& link : kLinks)
            EXPECT_LT(Count(file, SpriteColor(link.icon)), 20 * 20) << link.id;
    }
}

// A tap on the cube opens the social popup with a button per link, each showing its own
// link's icon, laid out a unit apart to the left of the popup's middle; a tap on the first
// opens its address, which comes from the settings by the link's id. This host opens no
// browser: the player names the page it was asked to open.
TEST_F(SocialCubeScene, TheCubesPopupShowsEachLinkAndItsButtonOpensTheLinksAddress)
{
    BuildMenu();
    Tap(kMenuShown, PlaceIn("MainMenuMainPanel", "ButtonHolder_SocialCube/SocialCube"), kMenuSize);
    const int opened = kMenuShown + 40;
    Tap(opened, {-1.5f, 0.0f}, kMenuSize);
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(opened + 20, file));
    const std::string& output = m_Output;
    EXPECT_GT(Count(file, SpriteColor("PopupMarkerSocial")), 5000);
    // Each icon's top band: of the three icons' colours, its own is the nearest (a drawn icon
    // shown smaller than its picture blends a little with what lies beside the band).
    const auto distance = [](const uint8_t* pixel, const Rgb& color) {
        return std::abs(pixel[0] - color.r) + std::abs(pixel[1] - color.g) + std::abs(pixel[2] - color.b);
    };
    for (int i = 0; i < 3; ++i)
    {
        const uint8_t* pixel = At(file, {float(i) - 1.5f, 0.2f});
        const int own = distance(pixel, SpriteColor(kLinks[i].icon));
        EXPECT_LT(own, 40) << kLinks[i].id;
        for (int other = 0; other < 3; ++other)
        {
            if (other != i)
            {
                EXPECT_LT(own, distance(pixel, SpriteColor(kLinks[other].icon))) << kLinks[i].id;
            }
        }
    }
    EXPECT_NE(std::string::npos, output.find("OrvexPlayer: OpenURL https://community.orvex-games.example/soccer"))
        << output;
    EXPECT_EQ(std::string::npos, output.find("OpenURL https://videos")) << output;
}

// Behind a popup its overlay darkens all that the menu draws, the top buttons, the online mark
// and the cube's picture included: each pixel is its colour before the popup times what the
// overlay's alpha leaves of it.
TEST_F(SocialCubeScene, APopupsOverlayDarkensTheTopButtonsAndTheCubesPicture)
{
    BuildMenu();
    const int tap = kMenuShown + 30;
    Tap(tap, PlaceIn("MainMenuMainPanel", "ButtonLocalHighscore/ButtonLocalHighscore"), kMenuSize);
    ScreenshotFile before, after;
    ASSERT_TRUE(TakePicture(tap + 40, after));
    ASSERT_TRUE(PictureAfter(1, kMenuShown, before));
    const float kept = 1.0f - Source("Assets/OverlaySquare.json")["sprite"]["color"][3].get<float>() / 255.0f;
    const Point cube = CubeOnScreen();
    const struct
    {
        const char* what;
        Point at;
    } kPlaces[] = {{"the social page's button", PlaceIn("MainMenuMainPanel", "ButtonFacebook")},
                   {"the options button", PlaceIn("MainMenuMainPanel", "ButtonOptions")},
                   {"the sign-in button", PlaceIn("MainMenuMainPanel", "ButtonGPGSLogin")},
                   {"the online mark", PlaceIn("MainMenuMainPanel", "OnlineIndicator/iOSIndicator")},
                   {"the cube's picture", {cube.x - 0.5f, cube.y + 0.5f}},
                   {"the panel's background", {0.0f, -3.0f}}};
    for (const auto& place : kPlaces)
    {
        const uint8_t* was = At(before, place.at);
        const uint8_t* is = At(after, place.at);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(float(is[c]), float(was[c]) * kept, 2.0f)
                << place.what << ", channel " << c << ": " << int(was[c]) << " before the popup";
    }
}

// The local game service signs its player in at start, so the main menu's online mark is on.
TEST_F(MainMenuWidgetsScene, TheOnlineMarkShowsOnceTheLocalPlayerIsSignedIn)
{
    BuildMenu();
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kMenuShown, file));
    ExpectColor(file, PlaceIn("MainMenuMainPanel", "OnlineIndicator/iOSIndicator"), "MainMenuOnlineMark", "online mark");
}

namespace
{
const char* const kDevelopmentScene = "MainMenuDevelopment";

class DebugWidgetsScene : public MainMenuWidgetsScene
{
protected:
    // The development scene is no part of the shipped build order: the boot scene is led to it.
    void BuildDevelopmentScene()
    {
        SendSplashTo(kDevelopmentScene);
        Build({"Boot", "LoadingScreen", kDevelopmentScene});
        CountFramesFrom(kDevelopmentScene);
    }

    Point Widget(const char* name) const { return PlaceIn("MainMenuDebugWidgets", name); }

    // The saved level records of the last run, as "chapter-level" keys.
    std::vector<std::string> SavedLevels() const
    {
        std::vector<std::string> levels;
        const std::string text = SavedData();
        for (size_t at = text.find(" chapter=\""); at != std::string::npos; at = text.find(" chapter=\"", at + 1))
        {
            const size_t id = text.find(" id=\"", at);
            levels.push_back(std::to_string(std::atoi(text.c_str() + at + 10)) + "-" +
                             std::to_string(std::atoi(text.c_str() + id + 5)));
        }
        return levels;
    }
};
} // namespace

// The shipped build order holds no development scene, and the shipped menu no debug widget.
TEST_F(DebugWidgetsScene, OnlyTheDevelopmentSceneHoldsTheDebugWidgets)
{
    const Json build = Source("Build.json");
    for (const Json& scene : build["scenes"])
        EXPECT_NE(kDevelopmentScene, scene.get<std::string>());
    const std::string menu = ReadText(m_Sources + "/Scenes/MainMenu.json") +
                             ReadText(m_Sources + "/Prefabs/MainMenuMainPanel.json");
    EXPECT_EQ(std::string::npos, menu.find("Debug")) << "the shipped main menu holds a debug widget";
    EXPECT_NE(std::string::npos, ReadText(m_Sources + "/Scenes/" + kDevelopmentScene + ".json").find("MainMenuDebugWidgets"));
}

// On a fresh save only level 1 of chapter 1 is open; the unlock button opens levels 0 to 10 of
// every chapter, each once. The language button switches to the next language by loading the
// scene again.
TEST_F(DebugWidgetsScene, TheUnlockButtonOpensEveryLevelAndTheLanguageButtonReloadsTheScene)
{
    BuildDevelopmentScene();
    Tap(40, Widget("ButtonUnlockAllLevels"), kMenuSize);
    Tap(80, Widget("ButtonLanguage"), kMenuSize);
    CountFramesFrom(kDevelopmentScene);
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(30, file));
    const std::string& output = m_Output;
    EXPECT_GT(Count(file, SpriteColor("MainMenuMarkerDevelopment")), 10000);
    std::vector<std::string> levels = SavedLevels();
    std::sort(levels.begin(), levels.end());
    std::vector<std::string> expected;
    for (int chapter = 1; chapter <= 10; ++chapter)
        for (int level = 0; level <= 10; ++level)
            expected.push_back(std::to_string(chapter) + "-" + std::to_string(level));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, levels);
    // The language's reload is the scene's second load.
    const std::string load = std::string("recorded input of scene ") + kDevelopmentScene + " from frame";
    const size_t first = output.find(load);
    ASSERT_NE(std::string::npos, first) << output;
    EXPECT_NE(std::string::npos, output.find(load, first + 1)) << output;
}
} // namespace MainMenuWidgetsSceneTestsFile
