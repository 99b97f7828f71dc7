// The game menus suite's registration: the engine as the player has it, the game flow and
// input, the widget kit and the menus, with a scratch persistent folder of the suite's own.
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Input/GameInputRegistration.h"
#include "Game/Menus/GameMenusRegistration.h"
#include "Kits/WidgetKit/WidgetKitRegistration.h"
#include "tests/TestSupport/ScratchAppRoot.h"

void RegisterInputProbe();

namespace
{
const bool kScratchRoot = gametest::UseScratchAppRoot("GameMenus");
} // namespace

void RegisterGameMenusTestLibraries()
{
    RegisterShellLibrary();
    RegisterGameFlowLibrary();
    RegisterGameInputLibrary();
    RegisterInputProbe();
    RegisterWidgetKitLibrary();
    RegisterGameMenusLibrary();
}
