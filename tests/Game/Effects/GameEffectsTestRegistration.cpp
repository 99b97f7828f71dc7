// The game effects suite's registration: the engine as the player has it, the game flow,
// input, widget kit, menus, actors and effects, with a scratch persistent folder of its own.
#include <unistd.h>
#include <cstdlib>
#include <string>
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Game/Effects/GameEffectsRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Flow/LevelPlay/LevelPlayRegistration.h"
#include "Game/Gameplay/GameplayRegistration.h"
#include "Game/Input/GameInputRegistration.h"
#include "Game/Menus/GameMenusRegistration.h"
#include "Platform/WidgetKit/WidgetKitRegistration.h"

void RegisterInputProbe();

namespace
{
const bool kScratchRoot = [] {
    const char* root = std::getenv("ORVEX_TEST_TMP");
    std::string folder = std::string(root != nullptr ? root : "/tmp") + "/GameEffects-" + std::to_string(getpid());
    setenv("ORVEX_APP_ROOT", folder.c_str(), 1);
    return true;
}();
} // namespace

void RegisterGameEffectsTestLibraries()
{
    RegisterShellLibrary();
    RegisterGameFlowLibrary();
    RegisterGameInputLibrary();
    RegisterInputProbe();
    RegisterWidgetKitLibrary();
    RegisterGameMenusLibrary();
    RegisterGameplayLibrary();
    RegisterLevelPlayLibrary();
    RegisterGameEffectsLibrary();
}
