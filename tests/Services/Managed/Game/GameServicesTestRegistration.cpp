// The game services suite's registration: the engine as the player has it, the game flow,
// the framework's script classes and the game's service controllers, with a scratch
// persistent folder of the suite's own.
#include <unistd.h>
#include <cstdlib>
#include <string>
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Input/GameInputRegistration.h"
#include "Game/Menus/GameMenusRegistration.h"
#include "Platform/WidgetKit/WidgetKitRegistration.h"
#include "Services/Managed/Core/ServiceScriptClasses.h"
#include "Services/Managed/Game/GameServicesRegistration.h"

namespace
{
const bool kScratchRoot = [] {
    const char* root = std::getenv("ORVEX_TEST_TMP");
    std::string folder = std::string(root != nullptr ? root : "/tmp") + "/GameServices-" + std::to_string(getpid());
    setenv("ORVEX_APP_ROOT", folder.c_str(), 1);
    return true;
}();
} // namespace

void RegisterInputProbe();

void RegisterGameServicesTestLibraries()
{
    RegisterShellLibrary();
    RegisterGameFlowLibrary();
    RegisterGameInputLibrary();
    RegisterInputProbe();
    RegisterWidgetKitLibrary();
    RegisterGameMenusLibrary();
    kvinternal::DefineServiceScriptClasses();
    RegisterGameServicesLibrary();
}
