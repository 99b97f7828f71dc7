#pragma once
// The player module's registration call, after the graphics library's: its classes
// with their transfer functions, and the module slot through which the player settings
// answer the active colour space. Calling it again changes nothing.

void RegisterPlayerModuleLibrary();
