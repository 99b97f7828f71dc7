// The first level of the shipped data, headless on llvmpipe, from the boot scene: the
// versus popup with the ball choice, the HUD, the pause menu and the way back to the main
// menu, driven by recorded taps. Each panel and the HUD are seen by their marker colours;
// tap points follow from the places of the buttons in the level's UI prefabs under the GUI
// camera (orthographic size 1, at the origin).
#include "tests/Classes/ShippedDataRun.h"

namespace
{
const float kGuiSize = 1.0f;

// The markers, by their sprite assets.
const char* const kMarkers[] = {"PanelMarkerVSPopup", "PanelMarkerPause", "PanelMarkerExtraTime",
                                "PanelMarkerLevelFinish", "PanelMarkerLevelLost", "HudMarkerScore"};

class LevelScene : public ShippedDataRun
{
protected:
    void SetUp() override { SetUpRun("level_scene"); }

    // The boot scene leads through the loading screen straight into the level, as the
    // main menu's first level tile does.
    void BuildBootToLevel()
    {
        Json boot = Source("Scenes/Boot.json");
        for (Json& object : boot["objects"])
            if (object.value("name", "") == "BootSplash")
                for (Json& component : object["components"])
                    if (component.value("script", "") == "Splashscreen")
                        component["fields"]["nextLevel"] = "Chapter_1_Level_1";
        WriteSource("Scenes/Boot.json", boot);
        // The level's tutorials, whose popups pause it, are the level runs' concern.
        Json level = Source("Scenes/Chapter_1_Level_1.json");
        Json kept = Json::array();
        for (const Json& object : level["objects"])
            if (object.value("prefab", "").rfind("Tutorial", 0) != 0)
                kept.push_back(object);
        level["objects"] = kept;
        WriteSource("Scenes/Chapter_1_Level_1.json", level);
        Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    }

    Point InLevelUI(const std::string& path) const { return PlaceIn("LevelUI", path); }

    Point InPanel(const char* prefab, const std::string& path) const { return PlaceIn(prefab, path); }

    // Where an element's slide brings it in; the pause button follows the HUD element.
    Point HudPlace(const std::string& path) const
    {
        const Json hud = ReadJson(m_Sources + "/Prefabs/LevelUI.json")["prefab"];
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

    // The marker fills the band along the top of the picture, and no other marker shows.
    void ExpectMarker(const ScreenshotFile& file, const char* marker)
    {
        SCOPED_TRACE(marker);
        const Rgb color = SpriteColor(marker);
        const bool hud = std::string(marker) == "HudMarkerScore";
        // The HUD's score panel sits at the top centre; a panel's band spans the screen.
        const int left = hud ? file.width / 2 - 170 : 12, right = hud ? file.width / 2 + 170 : file.width - 12;
        for (const int x : {left, right})
        {
            const uint8_t* pixel = file.Pixel(x, file.height - 12);
            EXPECT_TRUE(Near(pixel, color)) << x << " is " << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
        }
        for (const char* other : kMarkers)
            EXPECT_TRUE(std::string(other) == marker || Count(file, SpriteColor(other)) == 0) << other << " shows";
    }

    void ExpectScreen(int frames, const char* marker)
    {
        SCOPED_TRACE(std::string(marker) + " at frame " + std::to_string(frames));
        ScreenshotFile file;
        if (TakePicture(frames, file))
            ExpectMarker(file, marker);
    }
};

// Frames: the boot splash and the loading screen take the level to its intro by kIntro.
const int kIntro = 240;
} // namespace

// The level opens on the versus popup over its ball row; choosing the normal ball (the middle
// button) and tapping it again confirms it: the popup goes and the HUD slides in.
TEST_F(LevelScene, TheBallChoiceEndsTheIntroAndShowsTheHud)
{
    BuildBootToLevel();
    ExpectScreen(kIntro, "PanelMarkerVSPopup");
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kIntro, file));
    EXPECT_GT(Count(file, SpriteColor("PanelMarkerBallSelection")), 10000);
    Tap(kIntro, InLevelUI("VSPopup/BallSelection/BallShopButton1"), kGuiSize);
    Tap(kIntro + 10, InLevelUI("VSPopup/BallSelection/BallShopButton1"), kGuiSize);
    ASSERT_TRUE(TakePicture(kIntro + 60, file));
    ExpectMarker(file, "HudMarkerScore");
    EXPECT_EQ(0, Count(file, SpriteColor("PanelMarkerBallSelection")));
    // The clock's digits are drawn in the built-in font, white over the score panel's centre
    // (0.19 units either side; the flags sit farther out).
    int lit = 0;
    for (int y = file.height - 90; y < file.height - 10; ++y)
        for (int x = file.width / 2 - 95; x < file.width / 2 + 95; ++x)
            lit += file.Pixel(x, y)[0] > 200 && file.Pixel(x, y)[2] > 200 ? 1 : 0;
    EXPECT_GT(lit, 500);
}

// The HUD's pause button opens the pause menu; its play button resumes and the HUD comes back.
TEST_F(LevelScene, PauseAndResume)
{
    BuildBootToLevel();
    Tap(kIntro, InLevelUI("VSPopup/BallSelection/BallShopButton1"), kGuiSize);
    Tap(kIntro + 10, InLevelUI("VSPopup/BallSelection/BallShopButton1"), kGuiSize);
    Tap(kIntro + 60, HudPlace("HUD"), kGuiSize);
    ExpectScreen(kIntro + 100, "PanelMarkerPause");
    Tap(kIntro + 100, InPanel("IngamePauseMenuPanel", "ButtonPlay"), kGuiSize);
    ExpectScreen(kIntro + 160, "HudMarkerScore");
}

// The pause menu's main-menu button leads back to the main menu's level page.
TEST_F(LevelScene, ThePauseMenuLeadsBackToTheLevelPage)
{
    BuildBootToLevel();
    Tap(kIntro, InLevelUI("VSPopup/BallSelection/BallShopButton1"), kGuiSize);
    Tap(kIntro + 10, InLevelUI("VSPopup/BallSelection/BallShopButton1"), kGuiSize);
    Tap(kIntro + 60, HudPlace("HUD"), kGuiSize);
    Tap(kIntro + 100, InPanel("IngamePauseMenuPanel", "ButtonMainMenu"), kGuiSize);
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kIntro + 260, file));
    const Rgb levelPage = SpriteColor("MainMenuMarkerLevel");
    const uint8_t* pixel = file.Pixel(12, file.height - 12);
    EXPECT_TRUE(Near(pixel, levelPage)) << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
    for (const char* marker : kMarkers)
        EXPECT_EQ(0, Count(file, SpriteColor(marker))) << marker;
}
