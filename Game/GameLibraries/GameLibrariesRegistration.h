#pragma once
// The game's libraries, registered bottom up, so that the game's script classes are found by
// name in "Game.dll" when player data names them: the player and the data builder make this
// call after the engine's registration and before the script manager loads the assemblies.
void RegisterGameLibraries();
