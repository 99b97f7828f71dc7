#pragma once
// The proof of a written file: the player replays it from launch on a fresh copy of the
// home folder, and the level result lines it logs ("Level C-L: time T, N cups, K coins")
// must be those the bot's run gave.
#include <string>
#include <vector>

struct ReplayRun
{
    std::string player;
    std::string dataFolder;
    std::string input;
    // The ORVEX_APP_ROOT the replay runs on (made by the caller).
    std::string home;
    // Switches of the drawing: "-batchmode" or "-size", "WxH".
    std::vector<std::string> display;
    int timeoutSeconds = 900;
};

// The result lines of a run's log, in order.
std::vector<std::string> ResultLines(const std::string& log);
// Runs the player; false with the reason when it cannot run, fails or takes too long. log
// gets what it printed.
bool RunReplay(const ReplayRun& run, std::string& log, std::string& error);
