#pragma once
// The play-throughs of the sources ("Playthroughs/*.txt", recorded input) ship in the data
// folder's "Playthroughs/" as they are, each checked by the recorded-input reader first.
#include <string>

// Nothing to do without the folder. False with the file and line in error when one is
// refused or cannot be copied.
bool CopyShippedPlaythroughs(const std::string& contentFolder, const std::string& dataFolder, std::string& error);
