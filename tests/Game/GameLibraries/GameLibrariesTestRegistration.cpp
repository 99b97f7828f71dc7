// The game libraries suite's registration: the engine and the game as the player registers
// them, with a scratch persistent folder of the suite's own.
#include "Game/GameLibraries/GameLibrariesRegistration.h"
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "tests/TestSupport/ScratchAppRoot.h"

namespace
{
const bool kScratchRoot = gametest::UseScratchAppRoot("GameLibraries");
} // namespace

void RegisterGameLibrariesTestLibraries()
{
    RegisterShellLibrary();
    RegisterGameLibraries();
}
