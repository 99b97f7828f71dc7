#pragma once
// Answers the OpenGL ES device's platform hooks with the shell: its main context, the main
// display's surface context and engine targets, and its present step. Installed before
// the device is made, so the device draws on the shell's context into what the displays
// show instead of opening a headless context of its own.
void InstallShellGLHooks();
// Back to the device's headless stand-in (the shell's records are gone).
void RemoveShellGLHooks();
