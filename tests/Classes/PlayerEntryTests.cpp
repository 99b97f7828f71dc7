#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/Classes/PlayerTestScripts/PlayerTestScripts.h"
#include "tests/Classes/PlayerTestScripts/QuitSaverScript.h"
#include "tests/TestSupport/CommandRun.h"
#include "tests/TestSupport/TestTempFolder.h"
#include "tests/Classes/WindowClose.h"
#include "tests/TestSupport/XvfbServer.h"

namespace
{
typedef CommandRun PlayerRun;

std::string TempFolder(const std::string& name)
{
    const std::string folder = TestTempFolder("player_entry") + "/" + name;
    std::filesystem::remove_all(folder);
    return folder;
}

// Runs the test player (the player's entry with the scripts of the builder's scenes) with the
// arguments and collects what it prints; on a fresh home unless one is given.
PlayerRun RunPlayer(const std::string& arguments, std::string home = std::string())
{
    if (home.empty())
        home = TempFolder("home");
    const std::string command =
        "ORVEX_APP_ROOT='" + home + "' '" ORVEX_TEST_PLAYER_PATH "' " + arguments + " 2>&1";
    return RunCommand(command);
}

// The test player in a child process, its output in a file: for runs a test signals.
class PlayerProcess
{
public:
    ~PlayerProcess()
    {
        if (m_Pid > 0)
        {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
    }

    // Without a window the player runs headless whatever display the test has.
    void Start(const std::string& home, const std::vector<std::string>& arguments, const std::string& log,
               bool window)
    {
        m_Log = log;
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable)
        {
            const std::string entry = *variable;
            const bool display = entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0;
            if (entry.rfind("ORVEX_APP_ROOT=", 0) != 0 && (window || !display))
                environment.push_back(entry);
        }
        environment.push_back("ORVEX_APP_ROOT=" + home);
        std::vector<std::string> words = {ORVEX_TEST_PLAYER_PATH};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv, envp;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        m_Pid = fork();
        if (m_Pid == 0)
        {
            if (std::freopen(log.c_str(), "w", stdout) == nullptr || dup2(fileno(stdout), 2) < 0)
                _exit(126);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }

    std::string Output() const
    {
        std::ifstream file(m_Log);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // False when the player ended or the time passed first.
    bool WaitForOutput(const std::string& text, double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end && m_Pid > 0)
        {
            if (Output().find(text) != std::string::npos)
                return true;
            if (waitpid(m_Pid, &m_Status, WNOHANG) == m_Pid)
                m_Pid = -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void Signal(int signal) { kill(m_Pid, signal); }

    // The wait status once the player ended within the time; false when it still runs.
    bool WaitForExit(double seconds, int& status)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (m_Pid > 0)
        {
            if (waitpid(m_Pid, &m_Status, WNOHANG) == m_Pid)
                m_Pid = -1;
            else if (std::chrono::steady_clock::now() >= end)
                return false;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        status = m_Status;
        return true;
    }

private:
    pid_t m_Pid = -1;
    int m_Status = 0;
    std::string m_Log;
};

// Sends the signal; the player's exit code once it ended within 2 s, -1 when a signal ended
// it, -2 when it still runs.
int SignalAndWaitForExit(PlayerProcess& player, int signal)
{
    player.Signal(signal);
    int status = 0;
    if (!player.WaitForExit(2.0, status))
        return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The end of a long log, for failure messages.
std::string Tail(const std::string& text)
{
    return text.size() > 4000 ? "..." + text.substr(text.size() - 4000) : text;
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
         "Usage: OrvexPlayer [-batchmode] [-frames N] [-screenshot file] [-input file] [-record file] [-seed N]"
         " [-size WxH] [-pictures folder] [-audiowav file] [data folder]\n",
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
        // A switch nobody reads is a mistake, not left to anyone.
        {"unknown switch", "-batchmode -someEngineSwitch -frames 2 '" + folder + "'", 2,
         "OrvexPlayer: unknown switch -someEngineSwitch\nUsage: OrvexPlayer [-batchmode] [-frames N]", false},
        {"bogus", "-bogus", 2, "OrvexPlayer: unknown switch -bogus\nUsage: OrvexPlayer [", false},
        {"a lone dash", "-batchmode - '" + folder + "'", 2, "OrvexPlayer: unknown switch -\n", false},
        // The engine's switches, matched as the engine matches them; a value of one is no data
        // folder.
        {"engine switches", "-BatchMode -automated -fmoddebuglevel 3 -FMODprofiler --no-extensions -frames 2 '" +
             folder + "'", 0, "OrvexPlayer: 2 frames run\n", true},
        {"engine switch without its value", "-batchmode -fmoddebuglevel -frames 2 '" + folder + "'", 0,
         "OrvexPlayer: 2 frames run\n", true},
        {"help lists the engine's switches", "-help", 0, "\n  -fmoddebuglevel N ", false},
        {"bad seed", "-batchmode -seed 12x '" + folder + "'", 2,
         "OrvexPlayer: -seed needs a whole number from 0 to 4294967295\n", false},
        {"seed without a value", "-batchmode -seed", 2,
         "OrvexPlayer: -seed needs a whole number from 0 to 4294967295\n", false},
        {"seed is no data folder", "-batchmode -seed 17 -frames 1 '" + folder + "'", 0, "OrvexPlayer: random seed 17\n",
         true},
        {"bad size", "-size 320 -frames 1 '" + folder + "'", 2,
         "OrvexPlayer: -size needs <width>x<height>, each from 1 to 16384\n", false},
        {"zero size", "-size 0x240 -frames 1 '" + folder + "'", 2,
         "OrvexPlayer: -size needs <width>x<height>, each from 1 to 16384\n", false},
        {"pictures without graphics", "-batchmode -pictures '" + TempFolder("pictures") + "'", 2,
         "OrvexPlayer: -pictures needs graphics; -batchmode runs without\n", false},
        {"pictures without a folder", "-pictures", 2, "OrvexPlayer: -pictures needs the folder to write the pictures to\n",
         false},
        {"record without a window", "-batchmode -record '" + TempFolder("record.txt") + "' '" + folder + "'", 2,
         "OrvexPlayer: -record needs a window; the headless host has no touches to record\n", false},
        {"record without a file", "-record", 2, "OrvexPlayer: -record needs the file to record the input to\n", false},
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

TEST_F(PlayerEntryTest, RecordedInputFixesTheSeedCountsFromItsScenesLoadAndEndsTheRun)
{
    const std::string folder = BuildData("recorded_sections");
    const std::string input = TempFolder("sections.txt");
    {
        std::ofstream file(input);
        file << "seed 99\nscene Main\n0 down 0 10 10\n1 up 0 10 10\n3 end\n";
    }
    PlayerRun run = RunPlayer("-batchmode -frames 100 -input '" + input + "' '" + folder + "'");
    EXPECT_EQ(0, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("OrvexPlayer: random seed 99\n")) << run.output;
    // The first scene loads before frame 0, so the end at its frame 3 leaves three frames run.
    EXPECT_NE(std::string::npos, run.output.find("OrvexPlayer: the recorded input ends\n")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("OrvexPlayer: 3 frames run\n")) << run.output;

    // A section whose scene never loads waits: the frame limit ends the run.
    const std::string waiting = TempFolder("waiting.txt");
    {
        std::ofstream file(waiting);
        file << "scene Pitch\n0 end\n";
    }
    run = RunPlayer("-batchmode -frames 5 -input '" + waiting + "' '" + folder + "'");
    EXPECT_EQ(0, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("OrvexPlayer: 5 frames run\n")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("recorded input ends")) << run.output;

    // The switch and the file fixing two seeds: the file is refused.
    run = RunPlayer("-batchmode -seed 5 -frames 5 -input '" + input + "' '" + folder + "'");
    EXPECT_EQ(1, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Recorded input refused: the recorded input " + input +
                                                 " fixes the random seed 99, but -seed fixed it to 5"))
        << run.output;
}

TEST_F(PlayerEntryTest, PicturesAreEveryThirtiethFrameAndTheLast)
{
    const std::string folder = BuildData("pictures");
    const std::string pictures = TempFolder("frame_pictures") + "/made/by/the/player";
    const PlayerRun run = RunPlayer("-size 64x48 -frames 61 -pictures '" + pictures + "' '" + folder + "'");
    ASSERT_EQ(0, run.exitCode) << run.output;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pictures))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The splash screen before the first frame, then the frames.
    EXPECT_EQ((std::vector<std::string>{"frame-000000.png", "frame-000030.png", "frame-000060.png", "frame-000061.png"}),
              names);
    // A PNG of the screen's size: the header's width and height.
    std::ifstream file(pictures + "/frame-000061.png", std::ios::binary);
    std::string header(24, '\0');
    file.read(&header[0], 24);
    ASSERT_EQ("\x89PNG", header.substr(0, 4));
    auto word = [&](size_t at) {
        return (uint32_t(uint8_t(header[at])) << 24) | (uint32_t(uint8_t(header[at + 1])) << 16) |
               (uint32_t(uint8_t(header[at + 2])) << 8) | uint32_t(uint8_t(header[at + 3]));
    };
    EXPECT_EQ(64u, word(16));
    EXPECT_EQ(48u, word(20));
}

// A window's run records its seed, view, scenes and end; the recording plays back headless
// to the same end.
TEST_F(PlayerEntryTest, AWindowedRunIsRecordedAndPlaysBackHeadless)
{
    if (!IsOnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs xvfb)";
    const std::string folder = BuildData("recording");
    const std::string recording = TempFolder("recording.txt");
    {
        XvfbServer server;
        ASSERT_TRUE(server.Start()) << "Xvfb did not start";
        const PlayerRun run =
            RunPlayer("-size 320x240 -seed 31 -frames 20 -record '" + recording + "' '" + folder + "'");
        ASSERT_EQ(0, run.exitCode) << run.output;
        EXPECT_NE(std::string::npos, run.output.find("OrvexPlayer: SDL2 host\n")) << run.output;
        EXPECT_NE(std::string::npos, run.output.find("OrvexPlayer: recorded input written to " + recording))
            << run.output;
    }
    std::ifstream file(recording);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ("# recorded input: frame kind touch x y\nseed 31\nview 320 240\nscene Main\n20 end\n", text.str());

    const PlayerRun replay = RunPlayer("-batchmode -frames 100 -input '" + recording + "' '" + folder + "'");
    EXPECT_EQ(0, replay.exitCode) << replay.output;
    EXPECT_NE(std::string::npos, replay.output.find("OrvexPlayer: random seed 31\n")) << replay.output;
    EXPECT_NE(std::string::npos, replay.output.find("OrvexPlayer: 20 frames run\n")) << replay.output;
}

// SIGTERM, SIGINT and SIGHUP end a running player as the host's quit does, headless or in a
// window, and so does closing its window: within 2 seconds, exit code 0, the terminate path
// run, so that the game's script saved on quit; the next run reads the save.
TEST_F(PlayerEntryTest, QuitSignalsAndAClosedWindowEndTheRunThroughTheTerminatePathWithTheGameSaved)
{
    RegisterPlayerTestScripts();
    PlayerDataOptions options;
    options.scriptedObjects.resize(1);
    options.scriptedObjects[0].name = "Saver";
    options.scriptedObjects[0].scriptClass = kQuitSaverScriptClass;
    const std::string folder = BuildData("quit_signals", options);
    struct Case
    {
        int signal; // 0: the window is closed
        const char* label;
        std::vector<std::string> switches;
        bool window;
    };
    const std::vector<Case> cases = {
        {SIGTERM, "SIGTERM", {"-batchmode"}, false},
        {SIGINT, "SIGINT", {"-size", "64x48"}, false},
        {SIGHUP, "SIGHUP", {"-size", "64x48"}, true},
        {0, "window closed", {"-size", "64x48"}, true},
    };
    for (const Case& c : cases)
    {
        XvfbServer server;
        if (c.window && (!IsOnPath("Xvfb") || !server.Start()))
        {
            ADD_FAILURE() << c.label << ": no Xvfb for the window (scripts/install-deps.sh installs xvfb)";
            continue;
        }
        const std::string home = TempFolder(std::string("signal_home_") + c.label);
        std::vector<std::string> arguments = c.switches;
        arguments.push_back(folder);
        PlayerProcess player;
        player.Start(home, arguments, TempFolder(std::string("signal_") + c.label + ".log"), c.window);
        // In the frame loop, with frames behind it.
        ASSERT_TRUE(player.WaitForOutput("FirstUpdateLogger Update frame 3\n", 120)) << c.label << "\n"
                                                                                      << Tail(player.Output());
        if (c.signal != 0)
        {
            // -2: still running after 2 s; -1: killed.
            EXPECT_EQ(0, SignalAndWaitForExit(player, c.signal)) << c.label << "\n" << Tail(player.Output());
            EXPECT_NE(std::string::npos,
                      player.Output().find(std::string("[Host]") + c.label + ": the application terminates\n"))
                << c.label << "\n" << Tail(player.Output());
        }
        else
        {
            ASSERT_EQ(1, CloseTopLevelWindows()) << Tail(player.Output());
            int status = 0;
            ASSERT_TRUE(player.WaitForExit(2.0, status)) << c.label << "\n" << Tail(player.Output());
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << Tail(player.Output());
        }
        const std::string output = player.Output();
        EXPECT_NE(std::string::npos, output.find("-> applicationWillTerminate()\n")) << c.label << "\n" << Tail(output);
        EXPECT_NE(std::string::npos, output.find(" frames run\n")) << c.label << "\n" << Tail(output);
        EXPECT_NE(std::string::npos, output.find(c.window ? "OrvexPlayer: SDL2 host\n" : "OrvexPlayer: headless host"))
            << c.label << "\n" << Tail(output);

        const PlayerRun next = RunPlayer("-batchmode -frames 1 '" + folder + "'", home);
        EXPECT_EQ(0, next.exitCode) << Tail(next.output);
        EXPECT_NE(std::string::npos, next.output.find("QuitSaver: the last run saved ")) << c.label << "\n"
                                                                                        << Tail(next.output);
        EXPECT_EQ(std::string::npos, next.output.find("QuitSaver: the last run saved 0 frames")) << Tail(next.output);
    }
}

// A second signal while the first one's quit runs ends the player at once, by that signal.
TEST_F(PlayerEntryTest, ASecondQuitSignalEndsThePlayerAtOnce)
{
    const std::string folder = BuildData("second_signal");
    PlayerProcess player;
    player.Start(TempFolder("second_signal_home"), {"-batchmode", folder}, TempFolder("second_signal.log"), false);
    ASSERT_TRUE(player.WaitForOutput("FirstUpdateLogger Update frame 3\n", 120)) << Tail(player.Output());
    // Two kinds, so that the second is not merged into the first while that one is pending.
    player.Signal(SIGTERM);
    player.Signal(SIGINT);
    int status = 0;
    ASSERT_TRUE(player.WaitForExit(2.0, status)) << Tail(player.Output());
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << "\n"
                                     << Tail(player.Output());
    EXPECT_TRUE(WTERMSIG(status) == SIGTERM || WTERMSIG(status) == SIGINT) << WTERMSIG(status);
}

// An output the run was asked for that cannot be written ends it with exit code 1 and its
// path: before the start where its folder cannot take it, after the run where it was not
// written.
TEST_F(PlayerEntryTest, AnOutputThatCannotBeWrittenEndsTheRunWithItsPath)
{
    const std::string folder = BuildData("outputs");
    const std::string scratch = TempFolder("outputs_scratch");
    std::filesystem::create_directories(scratch + "/a folder");
    std::ofstream(scratch + "/a file") << "not a folder";
    struct Case
    {
        const char* label;
        std::string arguments;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"screenshot", "-screenshot /nonexistent/x.png -frames 1",
         "OrvexPlayer: cannot write the screenshot /nonexistent/x.png: the folder /nonexistent does not exist\n"},
        {"screenshot onto a folder", "-screenshot '" + scratch + "/a folder' -frames 1",
         "OrvexPlayer: cannot write the screenshot " + scratch + "/a folder: it is a folder\n"},
        {"sound", "-batchmode -frames 1 -audiowav /nonexistent/sound.wav",
         "OrvexPlayer: cannot write the sound /nonexistent/sound.wav: the folder /nonexistent does not exist\n"},
        {"recorded input", "-record '" + scratch + "/a file/input.txt'",
         "OrvexPlayer: cannot write the recorded input " + scratch + "/a file/input.txt: " + scratch +
             "/a file is not a folder\n"},
        {"pictures", "-frames 1 -pictures '" + scratch + "/a file/pictures'",
         "OrvexPlayer: cannot write the pictures into " + scratch + "/a file/pictures: the folder cannot be made ("},
    };
    for (const Case& c : cases)
    {
        const PlayerRun run = RunPlayer(c.arguments + " '" + folder + "'");
        EXPECT_EQ(1, run.exitCode) << c.label << "\n" << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.expected)) << c.label << "\n" << run.output;
        // Found before anything was played.
        EXPECT_EQ(std::string::npos, run.output.find("Initialize engine")) << c.label << "\n" << run.output;
    }
}

// After the run: a picture the run asked for that is not on disk (its folder went away)
// ends it with 1 and names it, and so does a screenshot of a run that ended before its last
// frame, even where an earlier run left a file of that name.
TEST_F(PlayerEntryTest, AnOutputTheRunDidNotWriteEndsItWithItsPath)
{
    const std::string folder = BuildData("unwritten");
    const std::string pictures = TempFolder("unwritten_pictures");
    {
        PlayerProcess player;
        player.Start(TempFolder("unwritten_home"), {"-size", "64x48", "-pictures", pictures, folder},
                     TempFolder("unwritten_pictures.log"), false);
        ASSERT_TRUE(player.WaitForOutput("FirstUpdateLogger Update frame 3\n", 120)) << Tail(player.Output());
        // The player writes its next picture into the folder meanwhile: remove until it is gone.
        std::error_code removal;
        for (int attempt = 0; attempt < 100 && std::filesystem::exists(pictures); ++attempt)
            std::filesystem::remove_all(pictures, removal);
        ASSERT_FALSE(std::filesystem::exists(pictures)) << removal.message();
        ASSERT_TRUE(player.WaitForOutput("FirstUpdateLogger Update frame 100\n", 120)) << Tail(player.Output());
        EXPECT_EQ(1, SignalAndWaitForExit(player, SIGTERM)) << Tail(player.Output());
        const std::string output = player.Output();
        EXPECT_NE(std::string::npos, output.find("OrvexPlayer: the picture " + pictures + "/frame-")) << Tail(output);
        EXPECT_NE(std::string::npos, output.find(".png was not written\n")) << Tail(output);
        EXPECT_EQ(std::string::npos, output.find(" frames run\n")) << Tail(output);
    }
    const std::string screenshot = TempFolder("unwritten_screenshot") + "/last.png";
    std::filesystem::create_directories(std::filesystem::path(screenshot).parent_path());
    std::ofstream(screenshot) << "left by an earlier run";
    PlayerProcess player;
    player.Start(TempFolder("unwritten_home"),
                 {"-size", "64x48", "-frames", "100000", "-screenshot", screenshot, folder},
                 TempFolder("unwritten_screenshot.log"), false);
    ASSERT_TRUE(player.WaitForOutput("FirstUpdateLogger Update frame 3\n", 120)) << Tail(player.Output());
    EXPECT_EQ(1, SignalAndWaitForExit(player, SIGTERM)) << Tail(player.Output());
    const std::string output = player.Output();
    EXPECT_NE(std::string::npos, output.find("OrvexPlayer: the screenshot " + screenshot + " was not written\n"))
        << Tail(output);
}
