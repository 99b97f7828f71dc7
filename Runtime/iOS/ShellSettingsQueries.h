#pragma once
// Answers from the engine's settings that the shell asks for (the requested rendering
// size, the orientation answers and the surface-size update are the screen manager's).

bool GetDisableDepthAndStencil();
bool GetUseOSAutorotation();
int GetTargetResolutionSetting();
int GetAccelerometerFrequency();
int GetAppInBackgroundBehavior();
// The current quality level's anti-aliasing, or the default without quality settings;
// clamped to 0..4.
int GetQualityAntiAliasing(int defaultValue);
bool IsColorSpaceLinear();
// The display link's rate from the target frame rate: below 1 is 30, above 60 is 60.
int GetDisplayLinkFrameRate();
