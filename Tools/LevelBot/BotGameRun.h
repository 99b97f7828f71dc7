#pragma once
// The bot's own run of the game, in this process: the player's entry over the player data
// with the input file, the game's libraries and the bot's hooks (each frame step, each
// scene's load) that hand the frames to the level driver.
#include <string>
#include <vector>

// switches: the player's ("-input", file, "-size", "64x48", ...). Answers the player's exit
// status.
int RunGameWithBot(const std::string& dataFolder, const std::vector<std::string>& switches);
