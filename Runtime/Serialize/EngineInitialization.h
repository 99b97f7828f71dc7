#pragma once
// The engine's start-up and shutdown steps, run by the player on the main thread.

// Start-up without graphics; runs once per run before the global managers load.
bool InitializeEngine();
// Start-up with graphics; a second call answers true at once.
bool InitializeEngineGraphics();
bool IsEngineGraphicsInitialized();
void CleanupEngine();
// Undoes InitializeEngineGraphics when it ran.
void CleanupEngineGraphics();
// Destroys every object: scene objects first, then assets, the managers last.
void CleanupAllObjects();
// The platform code of this player.
int GetRuntimePlatform();
