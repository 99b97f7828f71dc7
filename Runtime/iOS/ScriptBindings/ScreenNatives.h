#pragma once
// The natives of the scripting API's Screen, SystemInfo and Display over the screen manager,
// the device information, the graphics capabilities and the shell's display manager.
void RegisterScreenNatives();

// Hands the engine's display-list changes to the scripting API's Display: the new list
// through "RecreateDisplayList", the displays-changed event through "FireDisplaysUpdated".
void InstallDisplayListCallbacks();
