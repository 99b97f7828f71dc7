#include "Game/Gameplay/GameplayNeighbours.h"

namespace Game
{
LevelPlayLink* LevelPlayLink::current = nullptr;
EffectsLink* EffectsLink::current = nullptr;
LevelHudLink* LevelHudLink::current = nullptr;
IngameMenuLink* IngameMenuLink::current = nullptr;
OpponentsLink* OpponentsLink::current = nullptr;
} // namespace Game
