#pragma once
// The game services library's registration: its script classes become findable by name in
// "Game.dll", and the game controller's starters of the service controllers are set. The
// game flow is registered before it.
void RegisterGameServicesLibrary();
