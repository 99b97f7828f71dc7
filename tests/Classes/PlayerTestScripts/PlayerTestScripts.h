#pragma once
// The game scripts of the test scenes (the data builder's own and the tests' sources): none
// ships, so only the test player, the test data builder and the tests that build such scenes
// in their own process register them.

// Adds them to the game's assembly; before the script manager loads it.
void RegisterPlayerTestScripts();
