#include "Classes/GameLibraries/GameLibrariesRegistration.h"
#include "Game/Effects/GameEffectsRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Flow/LevelPlay/LevelPlayRegistration.h"
#include "Game/Gameplay/GameplayRegistration.h"
#include "Game/Input/GameInputRegistration.h"
#include "Game/Menus/GameMenusRegistration.h"
#include "Platform/TextMeshKit/TextMeshKitRegistration.h"
#include "Platform/WidgetKit/WidgetKitRegistration.h"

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
}
