// The level suites' registration: the engine as the player has it, the game flow, the
// game's input, the actors in play and the level, with a scratch persistent folder of the
// suite's own.
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Flow/LevelPlay/LevelPlayRegistration.h"
#include "Game/Gameplay/GameplayRegistration.h"
#include "Game/Input/GameInputRegistration.h"
#include "Kits/TextMeshKit/TextMeshKitRegistration.h"
#include "tests/TestSupport/ScratchAppRoot.h"

void RegisterInputProbe();

namespace
{
const bool kScratchRoot = gametest::UseScratchAppRoot("GameLevel");
} // namespace

void RegisterLevelTestLibraries()
{
    RegisterShellLibrary();
    RegisterGameFlowLibrary();
    RegisterGameInputLibrary();
    RegisterTextMeshKitLibrary();
    RegisterGameplayLibrary();
    RegisterLevelPlayLibrary();
    RegisterInputProbe();
}
