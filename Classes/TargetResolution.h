#pragma once
// The back-buffer size the player setting "targetResolution" asks for, from the main
// display's screen size; 0 by 0 without a main display. Computed on every call.
void GetTargetResolutionSize(int& width, int& height);
