#pragma once
// The built-in time and colour-space vectors shaders read ("_Time", "orvex_DeltaTime",
// "orvex_ColorSpaceGrey", ...), written into the device's built-in values.

// t: seconds since the level loaded; dt and smoothDt: the time manager's delta times.
void UpdateBuiltinTimeShaderParams(float t, float dt, float smoothDt, int activeColorSpace);
// The same from the installed time source (a negative time: its time since the level loaded)
// and the active colour space (-1 while the player settings are not loaded).
void UpdateBuiltinTimeShaderParams(float time);
