// The game services suite's registration: the engine as the player has it, the game flow,
// the framework's script classes and the game's service controllers, with a scratch
// persistent folder of the suite's own.
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Input/GameInputRegistration.h"
#include "Game/Menus/GameMenusRegistration.h"
#include "Kits/WidgetKit/WidgetKitRegistration.h"
#include "Services/Managed/Core/ServiceScriptClasses.h"
#include "Services/Managed/Game/GameServicesRegistration.h"
#include "tests/TestSupport/ScratchAppRoot.h"

namespace
{
const bool kScratchRoot = gametest::UseScratchAppRoot("GameServices");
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
