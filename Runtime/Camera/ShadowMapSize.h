#pragma once
// How big a light's shadow map is: from the view size, the light's screen area, the resolution
// setting and the device, then halved until it fits the free video memory.
#include <cstdint>

// Light types: 0 spot, 1 directional, 2 point, others get a fixed 128.
// viewWidth/Height in pixels; rectWidth/Height the light's screen rectangle as view fractions.
// resolutionShift = 3 - the effective resolution (0 very high .. 3 low).
int CalculateShadowMapSize(int lightType, float viewWidth, float viewHeight, float rectWidth, float rectHeight,
                           int resolutionShift);

// Halves width and height while the map costs 30 % or more of the free video memory; false when
// it ends below 5 texels on a side. usedBytes: what the device's textures take already.
bool FitShadowMapToMemoryBudget(int& width, int& height, int format, bool cube, int64_t usedBytes);

// (n - 1) with every lower bit set, plus 1.
int NextShadowMapPowerOfTwo(int n);
