#pragma once
// The shaders' built-in time values from the time manager's clocks (the time since the level
// loaded and the delta times) and the player settings' active colour space.
void UpdateBuiltinTimeShaderParamsFromTimeManager();
