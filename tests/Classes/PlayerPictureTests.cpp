// The test player (the builder's scenes run its scripts) headless on llvmpipe: the last frame
// of a run written with -screenshot, its pixels following from the scene the data builder wrote.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/Runtime/Player/ScreenshotFile.h"
#include "tests/TestSupport/CommandRun.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
// The headless host's screen.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

void ExpectPixel(const ScreenshotFile& file, int x, int y, int r, int g, int b)
{
    const uint8_t* pixel = file.Pixel(x, y);
    EXPECT_LE(std::abs(pixel[0] - r), 1) << x << "," << y << " red " << int(pixel[0]);
    EXPECT_LE(std::abs(pixel[1] - g), 1) << x << "," << y << " green " << int(pixel[1]);
    EXPECT_LE(std::abs(pixel[2] - b), 1) << x << "," << y << " blue " << int(pixel[2]);
}

class PlayerPictureTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Object::InitializeAllClasses(); }

    void SetUp() override
    {
        m_Folder = TestTempFolder("player_pictures");
        std::filesystem::remove_all(m_Folder + "/Data");
        std::filesystem::remove(Picture());
    }

    std::string Picture() const { return m_Folder + "/out.png"; }

    bool BuildData(const PlayerDataOptions& options = PlayerDataOptions())
    {
        std::string error;
        // Named as in a bundle: the built-in resources are found beside it by that name.
        const bool built = BuildPlayerData(m_Folder + "/Data", options, error);
        EXPECT_TRUE(built) << error;
        return built;
    }

    // Without a display the player runs headless on an EGL pbuffer; a run that hangs is ended
    // and fails rather than holding up the suite.
    CommandRun RunPlayer(const std::string& arguments) const
    {
        const std::string command = "cd '" + m_Folder +
                                    "' && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" + m_Folder +
                                    "/home' timeout 60 '" ORVEX_TEST_PLAYER_PATH "' " + arguments + " 2>&1";
        return RunCommand(command);
    }

    // Runs two frames into out.png and reads it back.
    bool TakePicture(const std::string& switches, ScreenshotFile& file) const
    {
        const CommandRun run = RunPlayer(switches + " -frames 2 -screenshot out.png Data");
        EXPECT_EQ(0, run.exitCode) << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("Failed to")) << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("Unsupported")) << run.output;
        if (!ReadScreenshotFile(Picture(), file))
        {
            ADD_FAILURE() << "no picture\n" << run.output;
            return false;
        }
        EXPECT_EQ(kScreenWidth, file.width);
        EXPECT_EQ(kScreenHeight, file.height);
        EXPECT_EQ(2, file.colorType) << "a PNG without alpha";
        return file.width == kScreenWidth && file.height == kScreenHeight;
    }

private:
    std::string m_Folder;
};
} // namespace

// The camera clears to (0.25, 0.5, 0.75, 1); the 4 x 4 red sprite, one unit wide, is at the
// centre: orthographic size 5 on 768 rows gives 76.8 pixels a unit.
namespace
{
void ExpectSpriteOnBackground(const ScreenshotFile& file)
{
    const int cx = kScreenWidth / 2, cy = kScreenHeight / 2;
    ExpectPixel(file, cx, cy, 255, 0, 0);
    ExpectPixel(file, cx - 30, cy + 30, 255, 0, 0);
    ExpectPixel(file, 0, 0, 64, 128, 191);
    ExpectPixel(file, kScreenWidth - 1, kScreenHeight - 1, 64, 128, 191);
    ExpectPixel(file, cx + 50, cy, 64, 128, 191);
    ExpectPixel(file, cx, cy - 50, 64, 128, 191);
}
} // namespace

TEST_F(PlayerPictureTest, TheLastFrameShowsTheSpriteOnTheCameraBackground)
{
    ASSERT_TRUE(BuildData());
    ScreenshotFile file;
    if (TakePicture("", file))
        ExpectSpriteOnBackground(file);
}

TEST_F(PlayerPictureTest, TheThreadedDeviceGivesTheSamePicture)
{
    ASSERT_TRUE(BuildData());
    ScreenshotFile file;
    if (TakePicture("-threaded-graphics", file))
        ExpectSpriteOnBackground(file);
}

TEST_F(PlayerPictureTest, TwoCamerasOnTheHalvesOfTheScreenShowTheirOwnBackgrounds)
{
    PlayerDataOptions options;
    SceneCameraSettings left, right;
    left.viewport = Rectf(0, 0, 0.5f, 1);
    left.background = ColorRGBAf(1, 0.5f, 0, 1);
    right.viewport = Rectf(0.5f, 0, 0.5f, 1);
    right.background = ColorRGBAf(0, 0.25f, 0.5f, 1);
    options.sceneCameras = {left, right};
    ASSERT_TRUE(BuildData(options));
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture("", file));
    // Above the sprite, on both sides of the split.
    const int top = kScreenHeight - 8;
    for (const int x : {0, kScreenWidth / 4, kScreenWidth / 2 - 1})
        ExpectPixel(file, x, top, 255, 128, 0);
    for (const int x : {kScreenWidth / 2, 3 * kScreenWidth / 4, kScreenWidth - 1})
        ExpectPixel(file, x, top, 0, 64, 128);
    // Each camera shows the sprite at the centre of its own half.
    ExpectPixel(file, kScreenWidth / 4, kScreenHeight / 2, 255, 0, 0);
    ExpectPixel(file, 3 * kScreenWidth / 4, kScreenHeight / 2, 255, 0, 0);
}

TEST_F(PlayerPictureTest, TheScreenshotSwitchNeedsFramesAndGraphics)
{
    ASSERT_TRUE(BuildData());
    const struct
    {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"-screenshot out.png Data", "OrvexPlayer: -screenshot needs -frames N with N of 1 or more\n"},
        {"-frames 0 -screenshot out.png Data", "OrvexPlayer: -screenshot needs -frames N with N of 1 or more\n"},
        {"-batchmode -frames 2 -screenshot out.png Data",
         "OrvexPlayer: -screenshot needs graphics; -batchmode runs without\n"},
        {"-frames 2 Data -screenshot", "OrvexPlayer: -screenshot needs the file to write\n"},
    };
    for (const auto& c : cases)
    {
        const CommandRun run = RunPlayer(c.arguments);
        EXPECT_EQ(2, run.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.message)) << c.arguments << "\n" << run.output;
        EXPECT_FALSE(std::filesystem::exists(Picture())) << c.arguments;
    }
}

// A script sets its sprite renderer's material colour to green in frame 1; in frame 2 that
// sprite (left, 2 units from the centre) shows green while the sprite sharing the original
// red material (right) keeps it; the scene's own red sprite stays at the centre.
TEST_F(PlayerPictureTest, AScriptsMaterialColourShowsOnItsSpriteOnly)
{
    PlayerDataOptions options;
    options.materialColorSprites = true;
    ASSERT_TRUE(BuildData(options));
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture("", file));
    // 76.8 pixels a unit: the sprites' centres are 153.6 pixels either side of the screen's.
    const int cy = kScreenHeight / 2;
    const int left = kScreenWidth / 2 - 154, right = kScreenWidth / 2 + 154;
    ExpectPixel(file, left, cy, 0, 255, 0);
    ExpectPixel(file, left + 30, cy - 30, 0, 255, 0);
    ExpectPixel(file, right, cy, 255, 0, 0);
    ExpectPixel(file, right - 30, cy + 30, 255, 0, 0);
    ExpectPixel(file, kScreenWidth / 2, cy, 255, 0, 0);
    ExpectPixel(file, kScreenWidth / 2 + 80, cy, 64, 128, 191);
    ExpectPixel(file, kScreenWidth / 2 - 80, cy, 64, 128, 191);
    ExpectPixel(file, 0, 0, 64, 128, 191);
}

// A camera drawing after the main one runs a script whose OnPostRender draws through the
// rendering API over the main camera's (0.25, 0.5, 0.75); the quad's script switches the
// centre sprite off.
TEST_F(PlayerPictureTest, AnImmediateQuadFromOnPostRenderCoversTheLowerLeftQuarter)
{
    PlayerDataOptions options;
    options.postRenderScript = "PostRenderQuad";
    ASSERT_TRUE(BuildData(options));
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture("", file));
    // The material's colour (1, 0.5, 0) inside the quarter, up to its edges.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{255, 191}, std::pair{511, 383}, std::pair{0, 383}})
        ExpectPixel(file, x, y, 255, 128, 0);
    // The background everywhere else.
    for (const auto& [x, y] : {std::pair{512, 0}, std::pair{0, 384}, std::pair{768, 576}, std::pair{1023, 767},
                               std::pair{512, 384}})
        ExpectPixel(file, x, y, 64, 128, 191);
}

TEST_F(PlayerPictureTest, ABlitOfATwoByTwoTextureFillsTheQuadrantsWithItsTexels)
{
    PlayerDataOptions options;
    options.postRenderScript = "PostRenderBlit";
    ASSERT_TRUE(BuildData(options));
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture("", file));
    // Point filtering: each texel fills its quadrant, bottom row red and green, top blue and white.
    const struct
    {
        int x, y, r, g, b;
    } quadrants[] = {{0, 0, 255, 0, 0},       {511, 383, 255, 0, 0},     {512, 0, 0, 255, 0},
                     {1023, 383, 0, 255, 0},  {0, 384, 0, 0, 255},       {511, 767, 0, 0, 255},
                     {512, 384, 255, 255, 255}, {1023, 767, 255, 255, 255}, {256, 192, 255, 0, 0},
                     {768, 576, 255, 255, 255}};
    for (const auto& quadrant : quadrants)
        ExpectPixel(file, quadrant.x, quadrant.y, quadrant.r, quadrant.g, quadrant.b);
}
