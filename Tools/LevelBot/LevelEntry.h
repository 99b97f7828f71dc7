#pragma once
// The level designers' way into one level on a fresh save: every level unlocked as the
// debug menu's unlock-all button does it, then the level loaded as its tile in the level
// selection loads it. From the main menu, once the game controller is there.

// False when the game is not ready for it (no game controller yet).
bool EnterLevelDirectly(int chapter, int level);
