#include "Game/Gameplay/LevelDisplaysLink.h"

namespace Game
{
LevelDisplaysLink* LevelDisplaysLink::current = nullptr;
} // namespace Game
