#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
struct PlayerRun
{
    int exitCode = -1;
    std::string output;
};

std::string TempFolder(const std::string& name)
{
    const std::string folder = TestTempFolder("player_entry") + "/" + name;
    std::filesystem::remove_all(folder);
    return folder;
}

// Runs the player binary with the arguments and collects what it prints.
PlayerRun RunPlayer(const std::string& arguments)
{
    const std::string home = TempFolder("home");
    const std::string command =
        "ORVEX_APP_ROOT='" + home + "' '" ORVEX_PLAYER_PATH "' " + arguments + " 2>&1";
    PlayerRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.output.append(buffer, count);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class PlayerEntryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Object::InitializeAllClasses(); }

    std::string BuildData(const std::string& name, const PlayerDataOptions& options = PlayerDataOptions())
    {
        const std::string folder = TempFolder(name);
        std::string error;
        EXPECT_TRUE(BuildPlayerData(folder, options, error)) << error;
        return folder;
    }
};
} // namespace

TEST_F(PlayerEntryTest, RunsTheFirstLevelForTheGivenFramesAndExitsCleanly)
{
    const std::string folder = BuildData("complete");
    const PlayerRun run = RunPlayer("-batchmode -frames 30 '" + folder + "'");
    EXPECT_EQ(0, run.exitCode) << run.output;
    EXPECT_EQ(1u, CountOf(run.output, "Initialize engine version: 5.1.0p1 (")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("OrvexPlayer: level 0 (Main) loaded, 2 game objects\n"))
        << run.output;
    EXPECT_NE(std::string::npos, run.output.find("OrvexPlayer: 30 frames run\n")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("rror")) << run.output;
}

// Game objects written by an older build (a field more, two fields in another order) are
// read by field name: the levels load whole and nothing is dropped.
TEST_F(PlayerEntryTest, ObjectsStoredInAnOlderLayoutAreReadByFieldName)
{
    PlayerDataOptions options;
    options.olderGameObjectLayout = true;
    const std::string folder = BuildData("older_layout", options);
    const PlayerRun run = RunPlayer("-batchmode -frames 3 '" + folder + "'");
    EXPECT_EQ(0, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("OrvexPlayer: level 0 (Main) loaded, 2 game objects\n"))
        << run.output;
    EXPECT_NE(std::string::npos, run.output.find("OrvexPlayer: 3 frames run\n")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("no layout-tolerant reader")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("rror")) << run.output;
}

TEST_F(PlayerEntryTest, UnusableDataFoldersEndTheRunWithTheirReason)
{
    struct Case
    {
        const char* label;
        PlayerDataOptions options;
        int exitCode;
        std::vector<std::string> expected;
    };
    PlayerDataOptions noMainData;
    noMainData.writeMainData = false;
    PlayerDataOptions noInput;
    noInput.omittedManagers = {"InputManager"};
    PlayerDataOptions noBuildSettings;
    noBuildSettings.omittedManagers = {"BuildSettings"};
    PlayerDataOptions noTagsOrTime;
    noTagsOrTime.omittedManagers = {"TagManager", "TimeManager"};
    const std::vector<Case> cases = {
        {"no mainData", noMainData, 1,
         {"No mainData file was found, quitting player!\n", "   engine intialization failed\n"}},
        {"no input manager", noInput, 1,
         {"PlayerInitEngineNoGraphics settings: Could..... not preload global game manager #1   i=1\n",
          "   engine intialization failed\n"}},
        {"no build settings", noBuildSettings, 1,
         {"PlayerInitEngineNoGraphics settings: Could..... not preload global game manager #10   i=2\n"}},
        // Managers that start-up does not need first are made from code.
        {"no tags or time", noTagsOrTime, 0,
         {"Loading manager failed, creating from code 78\n", "Loading manager failed, creating from code 5\n",
          "OrvexPlayer: 3 frames run\n"}},
    };
    for (const Case& c : cases)
    {
        const std::string folder = BuildData(std::string("case-") + c.label, c.options);
        const PlayerRun run = RunPlayer("-batchmode -frames 3 '" + folder + "'");
        EXPECT_EQ(c.exitCode, run.exitCode) << c.label << "\n" << run.output;
        for (const std::string& line : c.expected)
            EXPECT_NE(std::string::npos, run.output.find(line)) << c.label << ": " << line << "\n" << run.output;
    }
}

TEST_F(PlayerEntryTest, BadArgumentsAreRefusedBeforeStarting)
{
    for (const char* arguments : {"-batchmode -frames", "-batchmode -frames -4", "-batchmode -frames 3x", "a b"})
    {
        const PlayerRun run = RunPlayer(arguments);
        EXPECT_EQ(2, run.exitCode) << arguments << "\n" << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("Initialize engine")) << arguments;
    }
    const PlayerRun missing = RunPlayer("-batchmode -frames 1 '" + TempFolder("does-not-exist") + "'");
    EXPECT_EQ(1, missing.exitCode) << missing.output;
    EXPECT_NE(std::string::npos, missing.output.find("No mainData file was found, quitting player!")) << missing.output;
}
