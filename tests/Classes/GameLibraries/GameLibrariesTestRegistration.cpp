// The game libraries suite's registration: the engine and the game as the player registers
// them, with a scratch persistent folder of the suite's own.
#include <unistd.h>
#include <cstdlib>
#include <string>
#include "Classes/GameLibraries/GameLibrariesRegistration.h"
#include "Classes/Orvex/ShellLibraryRegistration.h"

namespace
{
const bool kScratchRoot = [] {
    const char* root = std::getenv("ORVEX_TEST_TMP");
    std::string folder = std::string(root != nullptr ? root : "/tmp") + "/GameLibraries-" + std::to_string(getpid());
    setenv("ORVEX_APP_ROOT", folder.c_str(), 1);
    return true;
}();
} // namespace

void RegisterGameLibrariesTestLibraries()
{
    RegisterShellLibrary();
    RegisterGameLibraries();
}
