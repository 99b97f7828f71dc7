#pragma once
// The actors' library registration: the ball, the footballers and the goal become findable
// by name in "Game.dll". The game flow and the game's input are registered before it.
void RegisterGameplayLibrary();
