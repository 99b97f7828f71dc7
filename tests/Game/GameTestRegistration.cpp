// The game suite's registration: the engine as the player has it, then the game flow. The
// persistent data folder of the whole run is a scratch folder of the suite's own, set before
// anything asks for it.
#include <unistd.h>
#include <cstdlib>
#include <string>
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"

namespace
{
const bool kScratchRoot = [] {
    const char* root = std::getenv("ORVEX_TEST_TMP");
    std::string folder = std::string(root != nullptr ? root : "/tmp") + "/GameFlow-" + std::to_string(getpid());
    setenv("ORVEX_APP_ROOT", folder.c_str(), 1);
    return true;
}();
} // namespace

void RegisterGameFlowTestLibraries()
{
    RegisterShellLibrary();
    RegisterGameFlowLibrary();
}
