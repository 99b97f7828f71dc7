// The game effects suite's registration: the engine as the player has it, the game flow,
// input, widget kit, menus, actors and effects, with a scratch persistent folder of its own.
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Game/Effects/GameEffectsRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Flow/LevelPlay/LevelPlayRegistration.h"
#include "Game/Gameplay/GameplayRegistration.h"
#include "Game/Input/GameInputRegistration.h"
#include "Game/Menus/GameMenusRegistration.h"
#include "Kits/WidgetKit/WidgetKitRegistration.h"
#include "tests/TestSupport/ScratchAppRoot.h"

void RegisterInputProbe();

namespace
{
const bool kScratchRoot = gametest::UseScratchAppRoot("GameEffects");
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
