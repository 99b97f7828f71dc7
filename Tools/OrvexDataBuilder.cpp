// Writes the player data folder the player ships with:
// OrvexDataBuilder [--content <sources folder>] <data folder>.
// The folder is built beside its place and swapped in only when whole, so a source error
// leaves the previous data as it was.
#include <cstdio>
#include <cstring>
#include <string>
#include "Game/GameLibraries/GameLibrariesRegistration.h"
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "Tools/PlayerDataScripts/PlayerDataScripts.h"

int main(int argc, char** argv)
{
    PlayerDataOptions options;
    int next = 1;
    if (argc == 4 && std::strcmp(argv[1], "--content") == 0)
    {
        options.contentFolder = argv[2];
        next = 3;
    }
    if (argc - next != 1)
    {
        std::fprintf(stderr, "usage: %s [--content <sources folder>] <data folder>\n", argv[0]);
        return 2;
    }
    StartEngineRuntime();
    // The player's classes and the game's script classes, as the player registers them.
    RegisterShellLibrary();
    RegisterGameLibraries();
    RegisterPlayerDataScripts();
    Object::InitializeAllClasses();
    std::string error;
    const bool built = BuildPlayerDataFolder(argv[next], options, error);
    if (!built)
        std::fprintf(stderr, "OrvexDataBuilder: %s\n", error.c_str());
    StopEngineRuntime();
    return built ? 0 : 1;
}
