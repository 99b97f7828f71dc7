#pragma once
// The game input library's registration: its script classes become findable by name in
// "Game.dll". The game flow is registered before it.
void RegisterGameInputLibrary();
