// The test player headless over data the builder wrote: the launch image is on the screen
// before the first scene is drawn, and a run that writes pictures keeps it.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/Runtime/Player/ScreenshotFile.h"
#include "tests/TestSupport/CommandRun.h"
#include "tests/TestSupport/TestTempFolder.h"

TEST(SplashScreenRunTest, TheLaunchImageIsShownBeforeTheFirstScene)
{
    Object::InitializeAllClasses();
    const std::string folder = TestTempFolder("splash_run");
    std::filesystem::remove_all(folder + "/Data");
    std::filesystem::remove_all(folder + "/pictures");
    std::string error;
    ASSERT_TRUE(BuildPlayerData(folder + "/Data", PlayerDataOptions(), error)) << error;
    const std::string command = "cd '" + folder + "' && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" + folder +
                                "/home' timeout 60 '" ORVEX_TEST_PLAYER_PATH "' -frames 2 -pictures pictures Data 2>&1";
    const CommandRun run = RunCommand(command);
    ASSERT_EQ(0, run.exitCode) << run.output;

    ScreenshotFile splash;
    ASSERT_TRUE(ReadScreenshotFile(folder + "/pictures/frame-000000.png", splash)) << run.output;
    // The phone image of the headless screen, stretched over it: the ball at the centre on
    // the grass of the pitch.
    const uint8_t* centre = splash.Pixel(splash.width / 2, splash.height / 2);
    EXPECT_GT(centre[0], 200);
    EXPECT_GT(centre[2], 200);
    const uint8_t* grass = splash.Pixel(splash.width / 4, splash.height / 4);
    EXPECT_LT(std::abs(grass[0] - 30), 4);
    EXPECT_GT(grass[1], 110);
    EXPECT_LT(std::abs(grass[2] - 44), 4);

    // The scene's own picture follows, its camera's blue background where the grass was.
    ScreenshotFile last;
    ASSERT_TRUE(ReadScreenshotFile(folder + "/pictures/frame-000002.png", last)) << run.output;
    EXPECT_GT(last.Pixel(last.width / 4, last.height / 4)[2], 150);
}
