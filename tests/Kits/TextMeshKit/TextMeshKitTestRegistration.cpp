// The text-mesh kit suite's registration: the engine as the player has it, the game flow and
// input its scene fixture uses and the kit, with a scratch persistent folder of the suite's own.
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Input/GameInputRegistration.h"
#include "Kits/TextMeshKit/TextMeshKitRegistration.h"
#include "tests/TestSupport/ScratchAppRoot.h"

void RegisterInputProbe();

namespace
{
const bool kScratchRoot = gametest::UseScratchAppRoot("TextMeshKit");
} // namespace

void RegisterTextMeshKitTestLibraries()
{
    RegisterShellLibrary();
    RegisterGameFlowLibrary();
    RegisterGameInputLibrary();
    RegisterInputProbe();
    RegisterTextMeshKitLibrary();
}
