#pragma once
// The game effects library's registration: its script classes become findable by name in
// "Game.dll", and the sound helper, fade and letter box serve the actors in play and the
// menus through their links. The menus and the gameplay are registered before it.
void RegisterGameEffectsLibrary();
