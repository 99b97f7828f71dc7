#include "Game/Menus/MenuNeighbours.h"

namespace Game
{
MenuEffectsLink* MenuEffectsLink::current = nullptr;
MenuServicesLink* MenuServicesLink::current = nullptr;
} // namespace Game
