#include "Game/Menus/MenuNeighbours.h"

namespace Game
{
MenuEffectsLink* MenuEffectsLink::current = nullptr;
} // namespace Game
