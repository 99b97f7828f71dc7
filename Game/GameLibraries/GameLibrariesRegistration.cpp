#include "Game/GameLibraries/GameLibrariesRegistration.h"
#include "Game/GameLibraries/GameLinkBindings.h"
#include "Game/Effects/GameEffectsRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Flow/LevelPlay/LevelPlayRegistration.h"
#include "Game/Gameplay/GameplayRegistration.h"
#include "Game/Input/GameInputRegistration.h"
#include "Game/Menus/GameMenusRegistration.h"
#include "Kits/TextMeshKit/TextMeshKitRegistration.h"
#include "Kits/WidgetKit/WidgetKitRegistration.h"
#include "Services/Managed/Core/ServiceScriptClasses.h"
#include "Services/Managed/Game/GameServicesRegistration.h"

void RegisterGameLibraries()
{
    RegisterGameFlowLibrary();
    RegisterGameInputLibrary();
    RegisterWidgetKitLibrary();
    RegisterTextMeshKitLibrary();
    RegisterGameMenusLibrary();
    RegisterGameplayLibrary();
    RegisterLevelPlayLibrary();
    RegisterGameEffectsLibrary();
    // The framework's managers are script classes of "Game.dll" that the game's service
    // controllers name, so they are there first.
    kvinternal::DefineServiceScriptClasses();
    RegisterGameServicesLibrary();
    BindGameLinks();
}
