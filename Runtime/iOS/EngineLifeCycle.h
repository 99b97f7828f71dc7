#pragma once
// The engine's life cycle as the shell drives it: start without and with graphics, the
// first scene, one frame per frame-timer tick, pause, focus and shutdown. Start-up
// failures print their reason and end the process with status 1; a quit asked for by a
// script ends it with status 0 after the clean-up. Main thread only.
#include <string>

// Where the player data is: "Data" in the bundle unless the command line named a folder.
void SetApplicationDataFolder(const std::string& folder);
std::string GetApplicationDataFolder(const char* bundlePath);

void InitApplicationNoGraphics(const char* bundlePath);
void InitApplicationGraphics();
void LoadApplication();
void RunEngineFrame();
void CleanupApplication();
void SetApplicationFocus(bool focus);
void PauseForShell(bool pause);
bool IsPausedForShell();
void UpdateInputForShellFrame();

// Told just before a script's quit ends the process (the shell reports its frames).
typedef void (*ScriptQuitObserver)();
void SetScriptQuitObserver(ScriptQuitObserver observer);
