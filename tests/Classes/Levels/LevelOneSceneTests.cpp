// Chapter 1 level 1 of the shipped sources, headless on llvmpipe, entered straight from the
// boot scene (its splash sent on to the level instead of the main menu): the footballer
// stands on the ground, takes the ball that lies beside him and holds it at his foot; the
// free ball chosen and one aim on the pad, his shot goes into the goal and wins the level,
// its result saved and its finish panel shown four seconds after the goal. Expected pixels
// and tap points follow from the sources: colours, the held ball's offset, the cameras'
// orthographic sizes, the ball button's and the pad's places.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <nlohmann/json.hpp>
#include "tests/Runtime/Player/ScreenshotFile.h"
#include "tests/TestSupport/CommandRun.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
using Json = nlohmann::json;

Json ReadJson(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

struct Blob
{
    int count = 0;
    double x = 0.0, y = 0.0;
};

class LevelOneScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Root = TestTempFolder("level_one_scene");
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        const std::string sources = m_Root + "/Shipped";
        std::filesystem::copy(ORVEX_CONTENT_FOLDER, sources, std::filesystem::copy_options::recursive);
        // The boot scene's splash goes on to the level.
        Json boot = ReadJson(sources + "/Scenes/Boot.json");
        bool sent = false;
        for (Json& object : boot["objects"])
            for (Json& component : object.value("components", Json::array()))
                if (component.value("script", "") == "Splashscreen")
                {
                    object["components"] = Json::array();
                    component["fields"]["nextLevel"] = "Chapter_1_Level_1";
                    object["components"].push_back(component);
                    sent = true;
                }
        ASSERT_TRUE(sent) << "the boot scene has no splash";
        std::ofstream(sources + "/Scenes/Boot.json", std::ios::binary) << boot.dump();
        m_Sources = sources;
        m_Data = m_Root + "/Data";
        Build();
    }

    void Build()
    {
        const CommandRun made = RunCommand("'" ORVEX_DATA_BUILDER_PATH "' --content '" + m_Sources + "' '" + m_Data + "' 2>&1");
        ASSERT_EQ(0, made.exitCode) << made.output;
    }

    // The level without the objects of the prefabs named: the footballer's end seen alone.
    void BuildLevelWithout(std::initializer_list<const char*> prefabs)
    {
        const std::string file = m_Sources + "/Scenes/Chapter_1_Level_1.json";
        Json level = ReadJson(file);
        Json kept = Json::array();
        for (const Json& object : level["objects"])
        {
            bool dropped = false;
            for (const char* prefab : prefabs)
                dropped = dropped || object.value("prefab", "") == prefab;
            if (!dropped)
                kept.push_back(object);
        }
        level["objects"] = kept;
        std::ofstream(file, std::ios::binary) << level.dump();
        Build();
    }

    void TearDown() override { std::filesystem::remove_all(m_Root); }

    // The colour of a one-colour sprite asset.
    void Color(const char* asset, int rgb[3]) const
    {
        const Json color = ReadJson(m_Sources + "/Assets/" + asset + ".json")["sprite"]["color"];
        for (int i = 0; i < 3; ++i)
            rgb[i] = color[i].get<int>();
    }

    // The pixels of the colour (within 1) and their centre.
    static Blob Find(const ScreenshotFile& file, const int rgb[3])
    {
        Blob blob;
        for (int y = 0; y < file.height; ++y)
            for (int x = 0; x < file.width; ++x)
            {
                const uint8_t* p = file.Pixel(x, y);
                if (std::abs(p[0] - rgb[0]) <= 1 && std::abs(p[1] - rgb[1]) <= 1 && std::abs(p[2] - rgb[2]) <= 1)
                {
                    ++blob.count;
                    blob.x += x;
                    blob.y += y;
                }
            }
        if (blob.count > 0)
        {
            blob.x /= blob.count;
            blob.y /= blob.count;
        }
        return blob;
    }

    // Runs the player for the frames; with checkLog, nothing it logs may be an exception.
    bool Run(int frames, ScreenshotFile& file, const std::string& input = std::string(), bool checkLog = true)
    {
        std::filesystem::remove_all(m_Root + "/home");
        std::filesystem::remove(m_Root + "/out.png");
        std::string taps;
        if (!input.empty())
        {
            std::ofstream(m_Root + "/taps.txt", std::ios::binary) << input;
            taps = " -input '" + m_Root + "/taps.txt'";
        }
        const CommandRun run = RunCommand("cd '" + m_Root + "' && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" +
                                          m_Root + "/home' timeout 300 '" ORVEX_PLAYER_PATH "' -frames " +
                                          std::to_string(frames) + taps + " -screenshot out.png '" + m_Data + "' 2>&1");
        EXPECT_EQ(0, run.exitCode) << run.output;
        if (checkLog)
        {
            EXPECT_EQ(std::string::npos, run.output.find("xception")) << run.output;
        }
        const bool read = run.exitCode == 0 && ReadScreenshotFile(m_Root + "/out.png", file);
        EXPECT_TRUE(read) << run.output;
        return read;
    }

    // The sum of the local positions along a path of names in a prefab, from its root.
    Json Place(const char* prefab, const std::string& path, double& x, double& y) const
    {
        Json object = ReadJson(m_Sources + "/Prefabs/" + prefab + ".json")["prefab"];
        x = y = 0.0;
        const auto add = [&](const Json& o) {
            for (const Json& component : o.value("components", Json::array()))
                if (component.value("class", "") == "Transform" && component["fields"].contains("m_LocalPosition"))
                {
                    x += component["fields"]["m_LocalPosition"][0].get<double>();
                    y += component["fields"]["m_LocalPosition"][1].get<double>();
                }
        };
        add(object);
        std::stringstream names(path);
        std::string name;
        while (std::getline(names, name, '/'))
        {
            Json next;
            for (const Json& child : object.value("children", Json::array()))
                if (child.value("name", "") == name)
                    next = child;
            EXPECT_FALSE(next.is_null()) << prefab << " has no " << path;
            if (next.is_null())
                break;
            object = next;
            add(object);
        }
        return object;
    }

    // A GUI-camera point (orthographic size 1) as a point of the 1024 x 768 view.
    static std::string ViewPoint(double x, double y)
    {
        return std::to_string(int(512.0 + x * 384.0)) + " " + std::to_string(int(384.0 - y * 384.0));
    }

    // The saved record of chapter 1 level 1: its time and cups (time -1 without one), and
    // whether level 2 has one.
    void Record(float& time, int& cups, bool& next) const
    {
        time = -1.0f;
        cups = -1;
        next = false;
        std::string text;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Root + "/home"))
            if (entry.path().filename() == "saveData.xml")
            {
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream read;
                read << in.rdbuf();
                text = read.str();
            }
        const std::string key = "<levelSaveData chapter=\"1\" id=\"1\" cups=\"";
        const size_t at = text.find(key);
        if (at != std::string::npos)
        {
            cups = std::atoi(text.c_str() + at + key.size());
            const size_t timeAt = text.find("time=\"", at);
            if (timeAt != std::string::npos)
                time = std::strtof(text.c_str() + timeAt + 6, nullptr);
        }
        next = text.find("<levelSaveData chapter=\"1\" id=\"2\"") != std::string::npos;
    }

    std::string m_Root;
    std::string m_Sources;
    std::string m_Data;
};

// Frames of the play: the versus popup shows by kChoice; the free ball's button is tapped
// twice (chosen, then confirmed); the thumb goes down on the aiming pad at kAim, drags up and
// right to the pad's edge, and lifts at kRelease. The kick follows two frames later. The
// player's frames run at the game's 60 a second.
constexpr int kChoice = 400;
constexpr int kAim = 450;
constexpr int kRelease = 480;
constexpr int kShot = kRelease + 2;
constexpr int kFramesPerSecond = 60;
} // namespace

TEST_F(LevelOneScene, TheFootballerHoldsTheBallAtHisFoot)
{
    // The level's UI (its versus popup and the aiming pad lie over him) is not looked at here.
    BuildLevelWithout({"LevelUI", "LevelSky", "FootballerAimPad"});
    ScreenshotFile file;
    // The level has loaded and the intro camera still shows the footballer's end.
    if (!Run(200, file))
        return;
    int shirt[3], ball[3];
    Color("FootballerShirt", shirt);
    Color("WhiteSquare", ball);
    const Blob body = Find(file, shirt);
    const Blob held = Find(file, ball);
    // 76.8 points a world unit (a 768-point-high view, orthographic size 5): the shirt is
    // 0.45 x 0.6 units, the ball 0.5 x 0.5.
    const double unit = file.height / 10.0;
    EXPECT_NEAR(0.45 * 0.6 * unit * unit, body.count, 0.2 * 0.45 * 0.6 * unit * unit);
    EXPECT_NEAR(0.25 * unit * unit, held.count, 0.2 * 0.25 * unit * unit);
    if (body.count == 0 || held.count == 0)
        return;
    // Facing right, he holds it 0.6 ahead of him, its centre 0.65 below his shirt's (rows
    // count from the bottom). The ball was placed 0.15 further out: he has taken it.
    EXPECT_NEAR(0.6 * unit, held.x - body.x, 0.05 * unit);
    EXPECT_NEAR(-0.65 * unit, held.y - body.y, 0.06 * unit);
}

TEST_F(LevelOneScene, AShotIntoTheGoalWinsTheLevelAndItsResultFollowsFourSecondsLater)
{
    // The tutorials' popups, which the chapter's play-through closes, are left out here.
    BuildLevelWithout({"Tutorial", "TutorialFinger", "TutorialFingerGamepad"});
    double ballX = 0.0, ballY = 0.0, padX = 0.0, padY = 0.0;
    Place("LevelUI", "VSPopup/BallSelection/BallShopButton1", ballX, ballY);
    const Json pad = Place("FootballerAimPad", "AimPad", padX, padY);
    double reach = 0.0;
    for (const Json& component : pad["components"])
        if (component.value("script", "") == "HudAnalogPadRelative")
            reach = component["fields"]["maxDistance"].get<double>();
    ASSERT_GT(reach, 0.0);
    std::ostringstream input;
    const std::string choice = ViewPoint(ballX, ballY);
    input << kChoice << " down 1 " << choice << "\n" << kChoice + 2 << " up 1 " << choice << "\n"
          << kChoice + 10 << " down 1 " << choice << "\n" << kChoice + 12 << " up 1 " << choice << "\n";
    // Up and right at 45 degrees, to the pad's full reach.
    const double step = reach * 0.7071 / 10.0;
    input << kAim << " down 0 " << ViewPoint(padX, padY) << "\n";
    for (int i = 1; i <= 10; ++i)
        input << kAim + 2 * i << " move 0 " << ViewPoint(padX + step * i, padY + step * i) << "\n";
    input << kRelease << " up 0 " << ViewPoint(padX + step * 10, padY + step * 10) << "\n";

    ScreenshotFile file;
    float left = 0.0f;
    int cups = 0;
    bool next = false;
    // The finish panel's own start is the panel's tests' concern: only the early run below,
    // which ends before the result, must log no exception.
    ASSERT_TRUE(Run(1000, file, input.str(), false));
    Record(left, cups, next);
    ASSERT_GT(left, 0.0f) << "the level was not won";
    EXPECT_LT(left, 35.0f);
    // Level 1's cups: 30 s left or more three, 20 two, 10 one, on whole seconds.
    const int whole = int(std::lround(left));
    EXPECT_EQ(whole >= 30 ? 3 : whole >= 20 ? 2 : whole >= 10 ? 1 : 0, cups) << left << " s left";
    EXPECT_TRUE(next) << "level 2 is not unlocked";
    // The finish panel's marker along the top of the picture.
    int finish[3];
    Color("PanelMarkerLevelFinish", finish);
    const uint8_t* band = file.Pixel(file.width / 2, file.height - 12);
    EXPECT_TRUE(std::abs(band[0] - finish[0]) <= 1 && std::abs(band[1] - finish[1]) <= 1 &&
                std::abs(band[2] - finish[2]) <= 1)
        << int(band[0]) << "," << int(band[1]) << "," << int(band[2]);

    // The clock ran from the kick until the goal: the result comes 4 s after it, not before.
    const int goal = kShot + int(std::lround((35.0f - left) * kFramesPerSecond));
    const int early = goal + 4 * kFramesPerSecond - 8, late = goal + 4 * kFramesPerSecond + 8;
    ASSERT_TRUE(Run(early, file, input.str()));
    Record(left, cups, next);
    EXPECT_LE(left, 0.0f) << "saved by frame " << early;
    ASSERT_TRUE(Run(late, file, input.str(), false));
    Record(left, cups, next);
    EXPECT_GT(left, 0.0f) << "not saved by frame " << late;
}
