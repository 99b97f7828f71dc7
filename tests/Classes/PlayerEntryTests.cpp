#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/TestSupport/CommandRun.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
typedef CommandRun PlayerRun;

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
    return RunCommand(command);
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
    EXPECT_NE(std::string::npos, run.output.find("OrvexPlayer: level 0 (Main) loaded, 6 game objects\n"))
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
    EXPECT_NE(std::string::npos, run.output.find("OrvexPlayer: level 0 (Main) loaded, 6 game objects\n"))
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

TEST_F(PlayerEntryTest, TheCommandLineIsReadBeforeStarting)
{
    const std::string folder = BuildData("arguments");
    struct Case
    {
        const char* label;
        std::string arguments;
        int exitCode;
        std::string expected;
        bool starts;
    };
    const std::vector<Case> cases = {
        {"help", "-help", 0,
         "Usage: OrvexPlayer [-batchmode] [-frames N] [-screenshot file] [-input file] [-audiowav file] [data folder]\n",
         false},
        {"help among others", "-batchmode --help -frames 3 '" + folder + "'", 0, "  -frames N ", false},
        {"huge count", "-batchmode -frames 99999999999999999999 '" + folder + "'", 2,
         "OrvexPlayer: the frame count 99999999999999999999 does not fit; the largest is 9223372036854775807\n", false},
        {"empty count", "-batchmode -frames '' '" + folder + "'", 2,
         "OrvexPlayer: -frames needs a frame count of 0 or more\n", false},
        {"missing value", "-batchmode -frames", 2, "OrvexPlayer: -frames needs a frame count of 0 or more\n", false},
        {"negative count", "-batchmode -frames -4", 2, "OrvexPlayer: -frames needs a frame count of 0 or more\n",
         false},
        {"count with letters", "-batchmode -frames 3x", 2, "OrvexPlayer: -frames needs a frame count of 0 or more\n",
         false},
        {"two data folders", "a b", 2, "OrvexPlayer: more than one data folder given (", false},
        {"sound file missing", "-batchmode -audiowav", 2, "OrvexPlayer: -audiowav needs the file to write\n", false},
        {"sound file empty", "-batchmode -audiowav '' '" + folder + "'", 2,
         "OrvexPlayer: -audiowav needs the file to write\n", false},
        {"unknown switch", "-batchmode -someEngineSwitch -frames 2 '" + folder + "'", 0, "OrvexPlayer: 2 frames run\n",
         true},
        {"missing data folder", "-batchmode -frames 1 '" + TempFolder("does-not-exist") + "'", 1,
         "No mainData file was found, quitting player!\n", true},
    };
    for (const Case& c : cases)
    {
        const PlayerRun run = RunPlayer(c.arguments);
        EXPECT_EQ(c.exitCode, run.exitCode) << c.label << "\n" << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.expected)) << c.label << "\n" << run.output;
        EXPECT_EQ(c.starts, run.output.find("Initialize engine") != std::string::npos ||
                                run.output.find("No mainData") != std::string::npos)
            << c.label << "\n" << run.output;
    }
}

TEST_F(PlayerEntryTest, ABrokenMainDataNamesTheFileAndWhyItCouldNotBeRead)
{
    struct Case
    {
        const char* label;
        std::function<void(const std::string& path)> breakFile;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"cut short",
         [](const std::string& path) {
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         },
         "it is cut short ("},
        {"shorter than a header", [](const std::string& path) { std::filesystem::resize_file(path, 10); },
         "it is cut short (10 bytes, less than the 20 bytes of a serialized file's header)"},
        {"not a serialized file",
         [](const std::string& path) { std::ofstream(path, std::ios::trunc) << "{\"these are\": \"settings in text\"}"; },
         "it is not a serialized file ("},
        {"unreadable",
         [](const std::string& path) {
             // A socket is there, but nothing can open it for reading, not even as root. A
             // child binds it by its short relative name (socket paths are limited).
             std::filesystem::remove(path);
             const pid_t child = fork();
             if (child == 0)
             {
                 const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
                 sockaddr_un address = {};
                 address.sun_family = AF_UNIX;
                 std::strcpy(address.sun_path, "mainData");
                 const std::string folder = std::filesystem::path(path).parent_path().string();
                 const bool bound = chdir(folder.c_str()) == 0 &&
                                    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
                 _exit(bound ? 0 : 1);
             }
             int status = -1;
             waitpid(child, &status, 0);
             ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << path;
         },
         "it is unreadable ("},
    };
    for (const Case& c : cases)
    {
        const std::string folder = BuildData(std::string("broken-") + std::to_string(&c - cases.data()));
        const std::string path = folder + "/mainData";
        c.breakFile(path);
        const PlayerRun run = RunPlayer("-batchmode -frames 3 '" + folder + "'");
        EXPECT_EQ(1, run.exitCode) << c.label << "\n" << run.output;
        EXPECT_NE(std::string::npos,
                  run.output.find("PlayerInitEngineNoGraphics settings: Could..... not preload global game manager #"))
            << c.label << "\n" << run.output;
        EXPECT_NE(std::string::npos,
                  run.output.find("\nThe player data file '" + path + "' could not be read: " + c.reason))
            << c.label << "\n" << run.output;
        EXPECT_NE(std::string::npos, run.output.find("   engine intialization failed\n")) << c.label;
    }
    // A sound file whose content lacks a manager is not blamed on the file.
    PlayerDataOptions noInput;
    noInput.omittedManagers = {"InputManager"};
    const PlayerRun run = RunPlayer("-batchmode -frames 3 '" + BuildData("sound-file", noInput) + "'");
    EXPECT_EQ(1, run.exitCode) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("could not be read")) << run.output;
}

TEST_F(PlayerEntryTest, RecordedInputIsPlayedAndABadFileIsRefusedWithItsLine)
{
    const std::string folder = BuildData("recorded_input");
    const std::string good = TempFolder("good_input.txt");
    {
        std::ofstream file(good);
        file << "# a tap\n2 down 0 100 100\n3 up 0 100 100\n";
    }
    PlayerRun run = RunPlayer("-batchmode -frames 5 -input '" + good + "' '" + folder + "'");
    EXPECT_EQ(0, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("5 frames run")) << run.output;

    const std::string bad = TempFolder("bad_input.txt");
    {
        std::ofstream file(bad);
        file << "2 down 0 100 100\n3 lift 0 100 100\n";
    }
    run = RunPlayer("-batchmode -frames 5 -input '" + bad + "' '" + folder + "'");
    EXPECT_EQ(1, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Recorded input refused: " + bad + ": line 2: unknown kind \"lift\""))
        << run.output;
    EXPECT_NE(std::string::npos, run.output.find("   recorded input refused")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("frames run")) << run.output;

    run = RunPlayer("-batchmode -input");
    EXPECT_EQ(2, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("-input needs the file of recorded input")) << run.output;
}
