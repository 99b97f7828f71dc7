// The main menu of the shipped data, headless on llvmpipe: from the boot scene to the main
// menu, then through its screens by recorded taps on its buttons, each screen seen by the
// marker colour of its panel's background. Expected pixels and tap points follow from the
// sources: the marker sprites' colours and the buttons' places in the panels.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "tests/Runtime/Player/ScreenshotFile.h"
#include "tests/TestSupport/CommandRun.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
using Json = nlohmann::json;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json ReadJson(const std::string& path)
{
    return Json::parse(ReadText(path));
}

struct Rgb
{
    int r, g, b;
};

struct Point
{
    float x, y;
};

const char* const kScreens[] = {"Main", "Team", "Chapter", "Level"};

// The local position an object's Transform sets in a source object, (0, 0) without one.
Point LocalPosition(const Json& object)
{
    for (const Json& component : object.value("components", Json::array()))
        if (component.value("class", "") == "Transform")
        {
            const Json& fields = component.value("fields", Json::object());
            if (fields.contains("m_LocalPosition"))
                return {fields["m_LocalPosition"][0].get<float>(), fields["m_LocalPosition"][1].get<float>()};
        }
    return {0.0f, 0.0f};
}

class MainMenuScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Root = TestTempFolder("main_menu_scene");
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        m_Sources = m_Root + "/Shipped";
        m_Data = m_Root + "/Data";
        std::filesystem::copy(ORVEX_CONTENT_FOLDER, m_Sources, std::filesystem::copy_options::recursive);
    }

    void TearDown() override { std::filesystem::remove_all(m_Root); }

    // The shipped sources with the scene list cut to the given scenes.
    void Build(const std::vector<std::string>& scenes)
    {
        Json build = ReadJson(m_Sources + "/Build.json");
        build["scenes"] = scenes;
        std::ofstream(m_Sources + "/Build.json", std::ios::binary) << build.dump();
        const CommandRun made =
            RunCommand("'" ORVEX_DATA_BUILDER_PATH "' --content '" + m_Sources + "' '" + m_Data + "' 2>&1");
        ASSERT_EQ(0, made.exitCode) << made.output;
    }

    Rgb Marker(const char* screen) const
    {
        const Json color = ReadJson(m_Sources + "/Assets/MainMenuMarker" + screen + ".json")["sprite"]["color"];
        return {color[0].get<int>(), color[1].get<int>(), color[2].get<int>()};
    }

    Rgb SpriteColor(const char* asset) const
    {
        const Json color = ReadJson(m_Sources + "/Assets/" + std::string(asset) + ".json")["sprite"]["color"];
        return {color[0].get<int>(), color[1].get<int>(), color[2].get<int>()};
    }

    // World position of an object of a panel prefab by its path of names; the panels sit at
    // the controller's origin, which sits at the world's.
    Point PlaceIn(const char* panel, const std::string& path) const
    {
        Json object = ReadJson(m_Sources + "/Prefabs/" + panel + ".json")["prefab"];
        Point at = LocalPosition(object);
        std::stringstream names(path);
        std::string name;
        while (std::getline(names, name, '/'))
        {
            bool found = false;
            for (const Json& child : object.value("children", Json::array()))
                if (child.value("name", "") == name)
                {
                    object = child;
                    found = true;
                    break;
                }
            EXPECT_TRUE(found) << panel << " has no " << path;
            if (!found)
                return at;
            const Point local = LocalPosition(object);
            at = {at.x + local.x, at.y + local.y};
        }
        return at;
    }

    // A tap of two frames on a world point, in view points (origin top left) of the
    // headless 1024 x 768 view under the main camera's orthographic size of 5. Frames count
    // from the main menu's load, however long the loads before it take.
    void Tap(int frame, Point world)
    {
        const float perUnit = 768.0f / 10.0f;
        const int x = int(512.0f + world.x * perUnit), y = int(384.0f - world.y * perUnit);
        m_Taps.push_back({frame, x, y});
    }

    // The last of the frames from the main menu's load, with the taps recorded so far: the
    // input ends there, and the last of the run's pictures shows it.
    bool TakePicture(int frames, ScreenshotFile& file)
    {
        std::ostringstream text;
        text << "scene MainMenu\n";
        for (const TapAt& tap : m_Taps)
        {
            if (tap.frame < frames)
                text << tap.frame << " down 1 " << tap.x << " " << tap.y << "\n";
            if (tap.frame + 2 < frames)
                text << tap.frame + 2 << " up 1 " << tap.x << " " << tap.y << "\n";
        }
        text << frames << " end\n";
        const std::string input = m_Root + "/taps.txt";
        std::ofstream(input, std::ios::binary) << text.str();
        std::filesystem::remove_all(m_Root + "/home");
        std::filesystem::remove_all(m_Root + "/pictures");
        const CommandRun run = RunCommand("cd '" + m_Root + "' && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" +
                                          m_Root + "/home' timeout 120 '" ORVEX_PLAYER_PATH "' -frames 3000 -input '" +
                                          input + "' -pictures pictures '" + m_Data + "' 2>&1");
        EXPECT_EQ(0, run.exitCode) << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;
        EXPECT_NE(std::string::npos, run.output.find("the recorded input ends")) << run.output;
        std::string last;
        if (std::filesystem::is_directory(m_Root + "/pictures"))
            for (const auto& entry : std::filesystem::directory_iterator(m_Root + "/pictures"))
                last = std::max(last, entry.path().string());
        const bool read = run.exitCode == 0 && !last.empty() && ReadScreenshotFile(last, file);
        EXPECT_TRUE(read) << run.output;
        return read;
    }

    static bool Near(const uint8_t* pixel, const Rgb& color)
    {
        return std::abs(pixel[0] - color.r) <= 1 && std::abs(pixel[1] - color.g) <= 1 && std::abs(pixel[2] - color.b) <= 1;
    }

    // Pixels of the colour in the picture.
    static int Count(const ScreenshotFile& file, const Rgb& color)
    {
        int count = 0;
        for (int y = 0; y < file.height; ++y)
            for (int x = 0; x < file.width; ++x)
                count += Near(file.Pixel(x, y), color) ? 1 : 0;
        return count;
    }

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

    std::string m_Root;
    std::string m_Sources;
    std::string m_Data;
    struct TapAt
    {
        int frame, x, y;
    };
    std::vector<TapAt> m_Taps;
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
