#pragma once
// What the application package holds beside the engine's data: the information dictionary
// the shell reads at launch (its keys from the build's player settings) and the launch
// images the splash screen shows until the first scene is drawn.
#include <string>
#include <vector>

class PlayerSettings;

struct LaunchImageSize
{
    const char* name;
    int width;
    int height;
};
// The phone launch images of this host's screens (scale 1), by the splash screen's names.
extern const LaunchImageSize kLaunchImageSizes[5];

// The information dictionary's lines (see Classes/UI/ApplicationInfoFile.h).
std::string ApplicationInfoText(const PlayerSettings& settings);
// The launch picture, RGBA32, rows from the bottom: a pitch seen from above.
std::vector<unsigned char> DrawLaunchPicture(int width, int height);

// Writes the dictionary and the launch images into the data folder.
bool WriteApplicationPackage(const std::string& folder, const PlayerSettings& settings, std::string& error);
