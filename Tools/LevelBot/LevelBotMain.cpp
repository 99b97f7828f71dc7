// The level bot: plays levels of the shipped game headless and deterministic, finds winning
// shots by trying them in forked copies of the game, and writes what it did as recorded input
// that the player replays (see LevelBotOptions.h for the command line).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "Tools/LevelBot/BotGameRun.h"
#include "Tools/LevelBot/BotPrefix.h"
#include "Tools/LevelBot/BotHome.h"
#include "Tools/LevelBot/LevelBotOptions.h"
#include "Tools/LevelBot/LevelDriver.h"
#include "Tools/LevelBot/PlayScript.h"
#include "Tools/LevelBot/ReplayCheck.h"

namespace
{
constexpr uint32_t kDirectSeed = 20261219;

enum ExitStatus
{
    kAllWon = 0,
    kNotWon = 1,
    kBadCommandLine = 2,
    kReplayDiffers = 3,
};

int Refuse(const std::string& why)
{
    std::fprintf(stderr, "OrvexLevelBot: %s\n", why.c_str());
    return kBadCommandLine;
}

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return bool(in) || in.eof();
}

bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return bool(out);
}

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", seconds);
    return text;
}

void PrintSummary(const std::vector<LevelRecord>& levels)
{
    for (const LevelRecord& record : levels)
    {
        std::string line = "OrvexLevelBot: level " + record.name + ": ";
        if (record.won)
            line += "won, " + std::to_string(record.cups) + " cups, " + Seconds(record.timeLeft) + " s left, " +
                    std::to_string(record.shots.size()) + " shots";
        else
            line += "NOT WON (" + record.failure + ")";
        line += ", search " + Seconds(record.searchSeconds) + " s, " + std::to_string(record.trials) + " trials";
        std::fprintf(stdout, "%s\n", line.c_str());
    }
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    LevelBotOptions options;
    std::string error;
    if (!ParseLevelBotOptions(arguments, options, error))
    {
        std::fprintf(stderr, "OrvexLevelBot: %s\n%s", error.c_str(), kLevelBotUsage);
        return kBadCommandLine;
    }
    if (options.help)
    {
        std::fputs(kLevelBotUsage, stdout);
        return kAllWon;
    }
    if (options.dataFolder.empty())
        options.dataFolder = ORVEX_LEVELBOT_DATA;
    if (options.player.empty())
        options.player = ORVEX_LEVELBOT_PLAYER;

    DriverSettings driver;
    driver.search = options.search;
    driver.shots = options.shots;
    driver.log = !options.quiet;
    std::string prefix, header;
    if (options.chapter == 0)
    {
        if (!ReadFile(options.prefix, prefix))
            return Refuse("cannot read the prefix " + options.prefix);
        PrefixFacts facts;
        if (!ReadBotPrefix(prefix, options.hasSeed, options.seed, facts, error))
            return Refuse(options.prefix + ": " + error);
        driver.startScene = facts.startScene;
        driver.prefixLastFrame = facts.lastFrame;
        header = facts.header;
        driver.levels = options.play;
        driver.progressFile = options.out + ".partial";
    }
    else
    {
        driver.directChapter = options.chapter;
        driver.directLevel = options.level;
        driver.levels = 1;
        header = "# One level on a fresh save with every level unlocked, entered straight from the main menu:\n"
                 "# a record of the bot's play, not a file the player replays from its launch.\n"
                 "seed " + std::to_string(options.hasSeed ? options.seed : kDirectSeed) + "\nview 1024 768\n";
    }

    const std::string work = MakeWorkFolder(error);
    if (work.empty())
        return Refuse(error);
    const std::string home = work + "/home";
    if (!CopyHome(options.home, home, OwnExecutableName(), error))
    {
        RemoveFolder(work);
        return Refuse(error);
    }
    const std::string input = work + "/input.txt";
    if (!WriteFile(input, header + prefix))
    {
        RemoveFolder(work);
        return Refuse("cannot write " + input);
    }
    setenv("ORVEX_APP_ROOT", home.c_str(), 1);
    // llvmpipe draws on the calling thread, so a forked trial needs no thread of Mesa's.
    setenv("LP_NUM_THREADS", "0", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    std::vector<std::string> display = options.batchmode ? std::vector<std::string>{"-batchmode"}
                                                         : std::vector<std::string>{"-size", options.size};

    PlayScript script(header + prefix);
    LevelDriver& bot = LevelDriver::Get();
    bot.Start(driver, &script);
    std::vector<std::string> switches = {"-input", input};
    switches.insert(switches.end(), display.begin(), display.end());
    const int status = RunGameWithBot(options.dataFolder, switches);
    const std::vector<LevelRecord>& levels = bot.Levels();
    PrintSummary(levels);
    if (bot.Failed() || !bot.Finished() || status != 0)
    {
        std::fprintf(stderr, "OrvexLevelBot: %s\n",
                     bot.Failed() ? bot.Failure().c_str()
                                  : ("the game ended before the bot did (status " + std::to_string(status) + ")").c_str());
        RemoveFolder(work);
        return kNotWon;
    }
    if (!options.out.empty() && !WriteFile(options.out, script.Text()))
    {
        std::fprintf(stderr, "OrvexLevelBot: cannot write %s\n", options.out.c_str());
        RemoveFolder(work);
        return kNotWon;
    }
    if (!driver.progressFile.empty())
        std::remove(driver.progressFile.c_str());
    if (options.chapter != 0 || !options.verify)
    {
        RemoveFolder(work);
        return kAllWon;
    }

    ReplayRun replay;
    replay.player = options.player;
    replay.dataFolder = options.dataFolder;
    replay.input = options.out;
    replay.home = work + "/replay-home";
    replay.display = display;
    std::string log;
    if (!CopyHome(options.home, replay.home, std::string(), error) || !RunReplay(replay, log, error))
    {
        std::fprintf(stderr, "OrvexLevelBot: the replay of %s failed: %s\n", options.out.c_str(), error.c_str());
        RemoveFolder(work);
        return kReplayDiffers;
    }
    RemoveFolder(work);
    const std::vector<std::string> replayed = ResultLines(log);
    bool same = replayed.size() >= levels.size();
    for (size_t i = 0; same && i < levels.size(); ++i)
    {
        const std::string& expected = levels[i].resultLine;
        const std::string& got = replayed[replayed.size() - levels.size() + i];
        if (got != expected)
        {
            std::fprintf(stderr, "OrvexLevelBot: the replay gave \"%s\" where the bot's run gave \"%s\"\n", got.c_str(),
                         expected.c_str());
            same = false;
        }
    }
    if (!same)
    {
        std::fprintf(stderr, "OrvexLevelBot: the replay of %s does not give the bot's results\n", options.out.c_str());
        return kReplayDiffers;
    }
    std::fprintf(stdout, "OrvexLevelBot: the replay of %s gives the same %zu level results\n", options.out.c_str(),
                 levels.size());
    return kAllWon;
}
