// The game suite's registration: the engine as the player has it, then the game flow. The
// persistent data folder of the whole run is a scratch folder of the suite's own, set before
// anything asks for it.
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "tests/TestSupport/ScratchAppRoot.h"

namespace
{
const bool kScratchRoot = gametest::UseScratchAppRoot("GameFlow");
} // namespace

void RegisterGameFlowTestLibraries()
{
    RegisterShellLibrary();
    RegisterGameFlowLibrary();
}
