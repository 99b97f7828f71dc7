// The level bot over the shipped data, in processes of its own: from chapter 1's play-through
// cut at a level's scene line it wins that level, writes a file the shell's reader takes, and
// the player replaying the file from launch on a fresh folder logs the result the file says;
// a second run writes the same bytes; the folder it was given stays as it was. A level it
// cannot win in the shots it may take is named, and the bot ends with status 1.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "Platform/Host/ScriptedInput.h"

namespace LevelBotRunTestsFile
{
namespace
{
namespace fs = std::filesystem;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

struct Finished
{
    int status = -1;
    std::string output;
};

// Runs the program with ORVEX_APP_ROOT set (when given), its output and errors together;
// killed after the seconds.
Finished RunProgram(std::vector<std::string> arguments, const std::string& appRoot, int seconds)
{
    Finished finished;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0)
        return finished;
    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        if (!appRoot.empty())
            setenv("ORVEX_APP_ROOT", appRoot.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;)
    {
        pollfd wait{fds[0], POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
        {
            kill(pid, SIGKILL);
            break;
        }
        poll(&wait, 1, int(std::min<long long>(left.count(), 1000)));
        char buffer[8192];
        const ssize_t n = read(fds[0], buffer, sizeof(buffer));
        if (n > 0)
            finished.output.append(buffer, size_t(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN))
            break;
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return finished;
}

// Chapter 1's play-through up to and with the level's scene line.
std::string PrefixFor(int level)
{
    std::istringstream in(ReadText(std::string(ORVEX_CONTENT_FOLDER) + "/Playthroughs/chapter1.txt"));
    const std::string scene = "scene Chapter_1_Level_" + std::to_string(level);
    std::string prefix;
    for (std::string line; std::getline(in, line);)
    {
        prefix += line + "\n";
        if (line == scene)
            return prefix;
    }
    return std::string();
}

std::vector<std::string> ResultLines(const std::string& log)
{
    static const std::regex result("Level [0-9]+-[0-9]+: time [0-9.]+, [0-9]+ cups, [0-9]+ coins");
    std::vector<std::string> lines;
    for (std::sregex_iterator it(log.begin(), log.end(), result), end; it != end; ++it)
        lines.push_back(it->str());
    return lines;
}

class LevelBotRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* root = std::getenv("ORVEX_TEST_TMP");
        const fs::path base = root != nullptr ? fs::path(root) : fs::temp_directory_path();
        fs::create_directories(base);
        std::string pattern = (base / "levelbot-run-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        m_Folder = pattern;
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(m_Folder, error);
    }

    Finished Bot(const std::vector<std::string>& switches)
    {
        std::vector<std::string> arguments = {ORVEX_LEVELBOT_PATH};
        arguments.insert(arguments.end(), switches.begin(), switches.end());
        return RunProgram(arguments, std::string(), 900);
    }

    std::string m_Folder;
};

TEST_F(LevelBotRun, WinsALevelFromItsPrefixAndItsFileReplaysToTheSameResult)
{
    const std::string prefix = PrefixFor(1);
    ASSERT_FALSE(prefix.empty());
    WriteText(m_Folder + "/prefix.txt", prefix);
    const std::string home = m_Folder + "/home";
    fs::create_directories(home);
    const std::string first = m_Folder + "/first.txt", second = m_Folder + "/second.txt";

    const Finished run = Bot({"-prefix", m_Folder + "/prefix.txt", "-home", home, "-play", "1", "-out", first});
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("level 1-1: won")) << run.output;
    // Its trials and its run left the folder it was given as it was.
    EXPECT_TRUE(fs::is_empty(home));

    const std::string text = ReadText(first);
    ScriptedInput input;
    std::string error;
    ASSERT_TRUE(ParseScriptedInput(text, input, error)) << error;
    EXPECT_EQ(0u, text.find(prefix));
    EXPECT_EQ("Chapter_1_Level_2", input.sections.back());
    EXPECT_EQ(ScriptedInputEvent::kEnd, input.events.back().kind);
    std::smatch said;
    ASSERT_TRUE(std::regex_search(text, said, std::regex("# Its result: (Level 1-1: [^\n]*)"))) << text;
    EXPECT_NE(std::string::npos, said[1].str().find(" 3 cups")) << said[1];

    // The player alone, from launch on a fresh folder.
    const Finished replay = RunProgram({ORVEX_PLAYER_PATH, ORVEX_PLAYER_DATA, "-input", first, "-size", "64x48"},
                                m_Folder + "/replay-home", 600);
    ASSERT_EQ(0, replay.status) << replay.output.substr(replay.output.size() > 3000 ? replay.output.size() - 3000 : 0);
    EXPECT_EQ(std::vector<std::string>{said[1].str()}, ResultLines(replay.output));

    const Finished again =
        Bot({"-prefix", m_Folder + "/prefix.txt", "-play", "1", "-out", second, "-no-verify", "-jobs", "3"});
    ASSERT_EQ(0, again.status) << again.output;
    EXPECT_EQ(text, ReadText(second));
}

TEST_F(LevelBotRun, ALevelItCannotWinIsNamedAndTheRunFails)
{
    // Level 10 needs a field player and a heavy out before its goal: never in one shot. Two
    // aims keep the search small; with no win it goes over every strength and the waits.
    const std::string out = m_Folder + "/out.txt";
    const Finished run = Bot({"-level", "1-10", "-shots", "1", "-angles", "30,60", "-arrows", "9", "-out", out});
    EXPECT_EQ(1, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("no win; again with 9 strengths and 3 waits")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("level 1-10: NOT WON")) << run.output;
    // Both passes' trials: 2 aims at 1 strength, then at 9 strengths and 3 waits.
    EXPECT_NE(std::string::npos, run.output.find("no plan of up to 1 shots found in 56 trials")) << run.output;
    // A play that does not win is not written.
    EXPECT_FALSE(fs::exists(out));
}

// A chain run that loses its second level leaves the first one's play beside its file, up to
// the lost level's scene line; a run from that prefix plays on from there, and its whole file
// begins with it.
TEST_F(LevelBotRun, AFailedRunLeavesWhatItPlayedAsAPrefixToGoOnFrom)
{
    const std::string prefix = PrefixFor(1);
    ASSERT_FALSE(prefix.empty());
    WriteText(m_Folder + "/prefix.txt", prefix);
    const std::string out = m_Folder + "/out.txt", partial = out + ".partial";
    // One shot wins level 1; level 2 wants an opponent out before its goal.
    const Finished lost =
        Bot({"-prefix", m_Folder + "/prefix.txt", "-play", "2", "-out", out, "-shots", "1", "-batchmode"});
    EXPECT_EQ(1, lost.status) << lost.output;
    EXPECT_NE(std::string::npos, lost.output.find("level 1-1: won")) << lost.output;
    EXPECT_NE(std::string::npos, lost.output.find("level 1-2: NOT WON")) << lost.output;
    EXPECT_FALSE(fs::exists(out));
    ASSERT_TRUE(fs::exists(partial)) << lost.output;
    const std::string played = ReadText(partial);
    EXPECT_EQ(0u, played.find(prefix));
    ScriptedInput input;
    std::string error;
    ASSERT_TRUE(ParseScriptedInput(played, input, error)) << error;
    EXPECT_EQ("Chapter_1_Level_2", input.sections.back());
    EXPECT_EQ(played.size() - std::string("scene Chapter_1_Level_2\n").size(), played.rfind("scene Chapter_1_Level_2\n"));

    const std::string whole = m_Folder + "/whole.txt";
    const Finished onward = Bot({"-prefix", partial, "-play", "1", "-out", whole, "-batchmode"});
    ASSERT_EQ(0, onward.status) << onward.output;
    EXPECT_NE(std::string::npos, onward.output.find("level 1-2: won")) << onward.output;
    EXPECT_EQ(0u, ReadText(whole).find(played));
    EXPECT_FALSE(fs::exists(whole + ".partial")) << "a finished run leaves no partial file";
}
} // namespace
} // namespace LevelBotRunTestsFile
