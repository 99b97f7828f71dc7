#pragma once
// The level's library registration: the level controller, the extra-time offer and the
// loading screen become findable by name in "Game.dll". The actors are registered before it.
void RegisterLevelPlayLibrary();
