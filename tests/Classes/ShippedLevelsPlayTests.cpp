// Shipped levels played headless on llvmpipe, each on its own: the level's sources with the
// ball or a stone dropped from above a few of its actors, built by the data builder and run by the
// player; the last frame shows what the actors did (colours of the sources' sprites).
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

void WriteJson(const std::string& path, const Json& json) { std::ofstream(path, std::ios::binary) << json.dump(1); }

Json At(const char* prefab, float x, float y)
{
    return {{"prefab", prefab},
            {"components", Json::array({{{"class", "Transform"}, {"fields", {{"m_LocalPosition", {x, y, 0}}}}}})}};
}

// Pixels of the picture whose colour passes the test.
int CountPixels(const ScreenshotFile& file, const std::function<bool(const uint8_t*)>& matches)
{
    int count = 0;
    for (int y = 0; y < file.height; ++y)
        for (int x = 0; x < file.width; ++x)
            count += matches(file.Pixel(x, y)) ? 1 : 0;
    return count;
}

bool Near(const uint8_t* pixel, int r, int g, int b) { return std::abs(pixel[0] - r) <= 2 && std::abs(pixel[1] - g) <= 2 && std::abs(pixel[2] - b) <= 2; }

// The coin's gold (255, 200, 0) and the sand slab's (220, 190, 120), drawn opaque.
bool Gold(const uint8_t* pixel) { return Near(pixel, 255, 200, 0); }
bool Sand(const uint8_t* pixel) { return Near(pixel, 220, 190, 120); }
// The time popup's clock (0, 220, 255) as it fades over the sky (49, 78, 121): green and
// blue well above red, further than the sky's own.
bool PopupClock(const uint8_t* pixel)
{
    return pixel[2] - pixel[0] > 90 && pixel[1] - pixel[0] > 45;
}

class ShippedLevelPlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Root = TestTempFolder("shipped_level_play");
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        std::filesystem::copy(ORVEX_CONTENT_FOLDER, m_Root + "/Content", std::filesystem::copy_options::recursive);
    }
    void TearDown() override { std::filesystem::remove_all(m_Root); }

    // The level alone in the build, changed by `edit`, run for that many frames.
    bool Play(const std::string& scene, const std::function<void(Json&)>& edit, int frames, ScreenshotFile& file)
    {
        Json build = ReadJson(m_Root + "/Content/Build.json");
        build["scenes"] = Json::array({scene});
        WriteJson(m_Root + "/Content/Build.json", build);
        const std::string scenePath = m_Root + "/Content/Scenes/" + scene + ".json";
        Json level = ReadJson(std::string(ORVEX_CONTENT_FOLDER) + "/Scenes/" + scene + ".json");
        edit(level);
        WriteJson(scenePath, level);
        const CommandRun made = RunCommand("'" ORVEX_DATA_BUILDER_PATH "' --content '" + m_Root + "/Content' '" + m_Root +
                                           "/Data' 2>&1");
        EXPECT_EQ(0, made.exitCode) << made.output;
        std::filesystem::remove(m_Root + "/out.png");
        const CommandRun run = RunCommand("cd '" + m_Root + "' && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" +
                                          m_Root + "/home' timeout 120 '" ORVEX_PLAYER_PATH "' -frames " +
                                          std::to_string(frames) + " -screenshot out.png '" + m_Root + "/Data' 2>&1");
        EXPECT_EQ(0, run.exitCode) << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("Please fix")) << run.output;
        return made.exitCode == 0 && run.exitCode == 0 && ReadScreenshotFile(m_Root + "/out.png", file);
    }

    // The level's ball starts at (x, y).
    static std::function<void(Json&)> BallAt(float x, float y, const std::function<void(Json&)>& more = {})
    {
        return [=](Json& level) {
            for (Json& object : level["objects"])
                if (object.value("prefab", std::string()) == "Ball")
                    object["components"][0]["fields"]["m_LocalPosition"] = {x, y, 0};
            if (more)
                more(level);
        };
    }

    std::string m_Root;
};
} // namespace

// Level 4's mascot stands at x 6. A coin in the air above him is picked up by the falling
// ball (it goes), and the ball landing on the mascot knocks him out: his time popup shows.
// Left where the level puts it, the ball touches neither: the coin stays, no popup.
TEST_F(ShippedLevelPlay, AFallingBallPicksUpACoinAndKnocksOutTheMascotUnderIt)
{
    const auto coin = [](Json& level) { level["objects"].push_back(At("Coin", 6, 3)); };
    ScreenshotFile dropped;
    ASSERT_TRUE(Play("Chapter_1_Level_4", BallAt(6, 4.5f, coin), 60, dropped));
    EXPECT_EQ(0, CountPixels(dropped, Gold)) << "the coin was not picked up";
    EXPECT_GT(CountPixels(dropped, PopupClock), 50) << "no time popup over the mascot";

    ScreenshotFile left;
    ASSERT_TRUE(Play("Chapter_1_Level_4", coin, 60, left));
    EXPECT_GT(CountPixels(left, Gold), 200) << "the coin is not shown";
    EXPECT_EQ(0, CountPixels(left, PopupClock));
}

// Level 7's sand slab hangs over a field player at x 12, its coin above it. A stone dropped
// on it from above breaks it at once and falls on through onto the player, who is knocked
// out; the coin is left (only the ball picks coins up).
TEST_F(ShippedLevelPlay, AFallingStoneBreaksTheSandSlabAndKnocksOutThePlayerUnderIt)
{
    ScreenshotFile untouched;
    ASSERT_TRUE(Play("Chapter_1_Level_7", [](Json&) {}, 90, untouched));
    EXPECT_GT(CountPixels(untouched, Sand), 500) << "the slab is not shown";
    EXPECT_EQ(0, CountPixels(untouched, PopupClock));

    ScreenshotFile dropped;
    const auto stone = [](Json& level) { level["objects"].push_back(At("Stone", 12, 8.5f)); };
    ASSERT_TRUE(Play("Chapter_1_Level_7", stone, 90, dropped));
    EXPECT_EQ(0, CountPixels(dropped, Sand)) << "the slab still stands";
    EXPECT_GT(CountPixels(dropped, Gold), 200) << "the stone took the coin";
    EXPECT_GT(CountPixels(dropped, PopupClock), 50) << "no time popup over the player";
}
