// The game input suite's registration: the engine as the player has it, the game flow and
// then the widget kit and the game's input, with a scratch persistent folder of the suite's own.
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Input/GameInputRegistration.h"
#include "Kits/WidgetKit/WidgetKitRegistration.h"
#include "tests/TestSupport/ScratchAppRoot.h"

void RegisterInputProbe();

namespace
{
const bool kScratchRoot = gametest::UseScratchAppRoot("GameInput");
} // namespace

void RegisterGameInputTestLibraries()
{
    RegisterShellLibrary();
    RegisterGameFlowLibrary();
    RegisterWidgetKitLibrary();
    RegisterGameInputLibrary();
    RegisterInputProbe();
}
