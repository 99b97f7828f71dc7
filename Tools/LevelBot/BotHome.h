#pragma once
// The bot's folders: a private work folder, and in it copies of the persistent folder the
// runs before left (an ORVEX_APP_ROOT), one for the bot's own run and fresh ones for the
// replays. The player keeps its data under its executable's name, so a copy for the bot's
// run also holds the player's folders under the bot's name.
#include <string>

// A new folder under the temporary folder; "" with the reason when it cannot be made.
std::string MakeWorkFolder(std::string& error);
// Copies home (nothing for "") to target, which must not exist; with appName, the player's
// application folders are copied to appName's too. False with the reason.
bool CopyHome(const std::string& home, const std::string& target, const std::string& appName, std::string& error);
void RemoveFolder(const std::string& folder);
// The file name of this executable.
std::string OwnExecutableName();
