// The widget kit suite's registration: the engine as the player has it, the game flow and
// input its fixture uses, the kit and the suite's own scripts, with a scratch persistent
// folder of the suite's own.
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Input/GameInputRegistration.h"
#include "Kits/WidgetKit/WidgetKitRegistration.h"
#include "WidgetKitTestScripts.h"
#include "tests/TestSupport/ScratchAppRoot.h"

void RegisterInputProbe();

namespace
{
const bool kScratchRoot = gametest::UseScratchAppRoot("WidgetKit");
} // namespace

void RegisterWidgetKitTestLibraries()
{
    RegisterShellLibrary();
    RegisterGameFlowLibrary();
    RegisterGameInputLibrary();
    RegisterInputProbe();
    RegisterWidgetKitLibrary();
    RegisterWidgetKitTestScripts();
}
