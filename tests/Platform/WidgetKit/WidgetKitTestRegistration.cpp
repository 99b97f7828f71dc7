// The widget kit suite's registration: the engine as the player has it, the game flow and
// input its fixture uses, the kit and the suite's own scripts, with a scratch persistent
// folder of the suite's own.
#include <unistd.h>
#include <cstdlib>
#include <string>
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Input/GameInputRegistration.h"
#include "Platform/WidgetKit/WidgetKitRegistration.h"
#include "WidgetKitTestScripts.h"

void RegisterInputProbe();

namespace
{
const bool kScratchRoot = [] {
    const char* root = std::getenv("ORVEX_TEST_TMP");
    std::string folder = std::string(root != nullptr ? root : "/tmp") + "/WidgetKit-" + std::to_string(getpid());
    setenv("ORVEX_APP_ROOT", folder.c_str(), 1);
    return true;
}();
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
