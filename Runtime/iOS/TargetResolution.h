#pragma once
// The back-buffer size the player settings' target resolution asks for.

// For a setting, a device generation and a screen size in pixels; each side is truncated.
void TargetResolutionForSetting(int setting, int generation, float screenWidth, float screenHeight, int* width,
                                int* height);
// The same for the player settings, the device and the main display (0 by 0 without one);
// computed on every call.
void GetTargetResolutionSize(int* width, int* height);
