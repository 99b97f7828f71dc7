#include "Game/Gameplay/GameplayNeighbours.h"

namespace Game
{
LevelPlayLink* LevelPlayLink::current = nullptr;
EffectsLink* EffectsLink::current = nullptr;
LevelHudLink* LevelHudLink::current = nullptr;
IngameMenuLink* IngameMenuLink::current = nullptr;
OpponentsLink* OpponentsLink::current = nullptr;
OpponentEffectsLink* OpponentEffectsLink::current = nullptr;
OpponentHudLink* OpponentHudLink::current = nullptr;
OpponentCameraLink* OpponentCameraLink::current = nullptr;
OpponentPlatformsLink* OpponentPlatformsLink::current = nullptr;
PowerUpHudLink* PowerUpHudLink::current = nullptr;
PowerUpTutorialLink* PowerUpTutorialLink::current = nullptr;
} // namespace Game
