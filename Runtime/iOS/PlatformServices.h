#pragma once
// The engine's small platform services: system font files for the dynamic fonts, the
// launch-screen name, the idle timer, network reachability, the no-backup file flag, the
// end of device-orientation notifications, two empty hooks and the process entry's first
// call into the engine.
#include <cstdint>
#include <string>
// GetFontPath: the file of the system font with this family name, or "".
#include "Platform/Host/FontLookup.h"
// "UILaunchStoryboardName" of the information dictionary, read once; null when absent.
const char* GetLaunchStoryboardName();
// Forgets the kept name, so the next call reads the dictionary again.
void ResetLaunchStoryboardName();

bool IsScreenSleepAllowed();
void SetScreenSleepAllowed(bool allowed);

// 0 not reachable (or unknown), 1 over a cellular route, 2 over another route.
int GetInternetReachability();
// Mask bits 0 or 3 exclude the path from backups (flags with bit 0 or 3) or include it
// again; any other mask succeeds without effect.
bool SetFileNoBackupFlag(const char* path, uint32_t mask, uint32_t flags);
void StopOrientationNotifications();

// Empty hooks of this platform: each returns its value.
int NoOpPlatformHook(int value);
int NoOpPauseHook(int value);

// The process entry's first call: the engine's one-time set-up, then the command line.
void InitPlatformCommandLine(int argc, const char** argv);
