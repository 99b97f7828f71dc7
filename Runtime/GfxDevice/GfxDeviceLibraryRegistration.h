#pragma once
// The graphics device library's registration call, after the core's: the lookup lists of the
// built-in shader parameter names. Calling it again changes nothing.

void RegisterGfxDeviceLibrary();
