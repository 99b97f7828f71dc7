#pragma once
// The game menus library's registration: its script classes become findable by name in
// "Game.dll". The widget kit, the game flow and the game input are registered before it.
void RegisterGameMenusLibrary();
