#pragma once
// The engine's life cycle as the shell drives it: start without and with graphics, the
// first scene, one frame per frame-timer tick, pause, focus and shutdown. Start-up
// failures print their reason and end the process with status 1; a quit asked for by a
// script ends it after the clean-up, with status 0 or that of the failure that asked for it
// (Runtime/Player/PlayerExitStatus.h). Main thread only.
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
// Ends the movie that plays over the game; this host plays none, so there is never one.
void FinishCurrentMovie();

// Told when a script's quit has cleaned the player up, before the process ends (the shell
// checks its outputs, which may record a failure, and reports its frames).
typedef void (*ScriptQuitObserver)();
void SetScriptQuitObserver(ScriptQuitObserver observer);
