// Chapter 1 level 1 of the shipped sources, headless on llvmpipe, entered straight from the
// boot scene (its splash sent on to the level instead of the main menu): the footballer
// stands on the ground, takes the ball that lies beside him and holds it at his foot.
// Expected pixels follow from the sources: the shirt's and the ball's colours, the held
// ball's offset and the level camera's orthographic size.
#include <gtest/gtest.h>
#include <cmath>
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
        m_Data = m_Root + "/Data";
        const CommandRun made = RunCommand("'" ORVEX_DATA_BUILDER_PATH "' --content '" + sources + "' '" + m_Data + "' 2>&1");
        ASSERT_EQ(0, made.exitCode) << made.output;
        m_Sources = sources;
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

    bool Run(int frames, ScreenshotFile& file)
    {
        std::filesystem::remove_all(m_Root + "/home");
        std::filesystem::remove(m_Root + "/out.png");
        const CommandRun run = RunCommand("cd '" + m_Root + "' && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" +
                                          m_Root + "/home' timeout 120 '" ORVEX_PLAYER_PATH "' -frames " +
                                          std::to_string(frames) + " -screenshot out.png '" + m_Data + "' 2>&1");
        EXPECT_EQ(0, run.exitCode) << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("xception")) << run.output;
        const bool read = run.exitCode == 0 && ReadScreenshotFile(m_Root + "/out.png", file);
        EXPECT_TRUE(read) << run.output;
        return read;
    }

    std::string m_Root;
    std::string m_Sources;
    std::string m_Data;
};
} // namespace

TEST_F(LevelOneScene, TheFootballerHoldsTheBallAtHisFoot)
{
    ScreenshotFile file;
    // The level has loaded and the intro camera still shows the footballer's end.
    if (!Run(150, file))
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
