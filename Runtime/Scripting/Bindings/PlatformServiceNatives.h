#pragma once
// The natives of Time, Debug and the log forwarding of Application: those that need only
// the player module. Input, preferences, the screen and the device are the shell's.
void RegisterPlatformServiceNatives();
