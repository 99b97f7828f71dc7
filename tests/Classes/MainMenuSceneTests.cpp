// The main menu of the shipped data, headless on llvmpipe: from the boot scene to the main
// menu, then through its screens by recorded taps on its buttons, each screen seen by the
// marker colour of its panel's background. Expected pixels and tap points follow from the
// sources: the marker sprites' colours and the buttons' places in the panels.
#include "tests/Classes/ShippedDataRun.h"

namespace
{
const char* const kScreens[] = {"Main", "Team", "Chapter", "Level"};

// The main camera's orthographic size.
const float kMenuSize = 5.0f;

class MainMenuScene : public ShippedDataRun
{
protected:
    void SetUp() override { SetUpRun("main_menu_scene"); }

    Rgb Marker(const char* screen) const { return SpriteColor(std::string("MainMenuMarker") + screen); }

    void Tap(int frame, Point world) { ShippedDataRun::Tap(frame, world, kMenuSize); }

    // The screen shown at the frame: its marker fills the free places of the band along the
    // top of the picture and no other screen's marker is anywhere.
    void ExpectScreen(int frames, const char* screen, bool figures)
    {
        SCOPED_TRACE(std::string(screen) + " at frame " + std::to_string(frames));
        ScreenshotFile file;
        if (!TakePicture(frames, file))
            return;
        const Rgb marker = Marker(screen);
        // Rows count from the bottom; the top buttons sit between these points.
        for (const Point at : {Point{12, float(file.height - 12)}, Point{float(file.width / 2), float(file.height - 12)},
                               Point{float(file.width / 2), float(file.height - 60)},
                               Point{float(file.width - 12), float(file.height - 12)}})
        {
            const uint8_t* pixel = file.Pixel(int(at.x), int(at.y));
            EXPECT_TRUE(Near(pixel, marker)) << at.x << "," << at.y << " is " << int(pixel[0]) << ","
                                             << int(pixel[1]) << "," << int(pixel[2]);
        }
        for (const char* other : kScreens)
            EXPECT_TRUE(std::string(other) == screen || Count(file, Marker(other)) == 0) << other << "'s marker shows";
        // The team screens show the five figures, the others none.
        const int shirts = Count(file, SpriteColor("MainMenuFigureShirt"));
        if (figures)
        {
            EXPECT_GT(shirts, 5 * 1000);
        }
        else
        {
            EXPECT_EQ(0, shirts);
        }
    }
};
} // namespace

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
