#pragma once
// The natives of the scripting API's Screen, SystemInfo and Display over the screen manager,
// the device information, the graphics capabilities and the shell's display manager.
void RegisterScreenNatives();
