#pragma once
// While a flight shows an actor, shooting is blocked and the level clock stands still.

namespace Game
{
void PausePlayForFlight(bool paused);
} // namespace Game
