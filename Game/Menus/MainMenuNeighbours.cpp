#include "Game/Menus/MainMenuNeighbours.h"

namespace Game
{
MainMenuEffectsLink* MainMenuEffectsLink::current = nullptr;
MainMenuServicesLink* MainMenuServicesLink::current = nullptr;
MainMenuItemsLink* MainMenuItemsLink::current = nullptr;
} // namespace Game
