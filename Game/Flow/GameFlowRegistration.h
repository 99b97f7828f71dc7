#pragma once
// The game flow library's registration: its script classes become findable by name in
// "Game.dll". The engine's libraries are registered before it.
void RegisterGameFlowLibrary();
