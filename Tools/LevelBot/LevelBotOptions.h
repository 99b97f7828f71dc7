#pragma once
// The level bot's command line:
//   OrvexLevelBot -prefix <input.txt> [-home <folder>] -play <N> -out <file.txt> [switches]
//   OrvexLevelBot -level <C-L> [-out <file.txt>] [switches]
// with the switches [-jobs J] [-seed S] [-shots N] [-angles A,B,...] [-arrows K,L,...]
// [-waits F,G,...] [-expand K] [-trial-seconds S] [-data <folder>] [-player <file>]
// [-batchmode | -size WxH] [-no-verify] [-quiet].
#include <cstdint>
#include <string>
#include <vector>
#include "Tools/LevelBot/ShotSearch.h"

struct LevelBotOptions
{
    std::string prefix;
    // The folder the runs before left (ORVEX_APP_ROOT); empty: a fresh one.
    std::string home;
    int play = 0;
    std::string out;
    // -level C-L: chapter 0 for the chain.
    int chapter = 0;
    int level = 0;
    bool hasSeed = false;
    uint32_t seed = 0;
    int shots = 4;
    SearchSettings search = DefaultSearchSettings();
    std::string dataFolder;
    std::string player;
    bool batchmode = false;
    std::string size = "64x48";
    bool verify = true;
    bool quiet = false;
    bool help = false;
};

extern const char kLevelBotUsage[];

// False with the reason for a command line it cannot take.
bool ParseLevelBotOptions(const std::vector<std::string>& arguments, LevelBotOptions& options, std::string& error);
