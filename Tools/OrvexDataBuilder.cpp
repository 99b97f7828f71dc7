// Writes the player data folder the player ships with (see DataBuilderEntry.h).
#include "Game/GameLibraries/GameLibrariesRegistration.h"
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Tools/PlayerDataBuilder/DataBuilderEntry.h"

namespace
{
// The player's classes and the game's script classes, as the player registers them.
void RegisterPlayerClasses()
{
    RegisterShellLibrary();
    RegisterGameLibraries();
}
} // namespace

int main(int argc, char** argv)
{
    return RunDataBuilder(argc, argv, &RegisterPlayerClasses);
}
