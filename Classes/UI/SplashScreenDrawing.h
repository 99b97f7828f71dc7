#pragma once
// Puts the splash screen on the main display while the first scene loads: the launch
// interface's view (its colour, its image over it) or the launch image, scaled over the
// display's system framebuffer, then presented. Needs the main display's OpenGL ES 3
// surface (graphics initialised); main thread.
#include <string>

// False when nothing was shown: no splash, neither a launch interface nor a picture, no
// surface to draw on, or a context without framebuffer blits. With a folder, the presented
// picture is also written there as "frame-000000.png", the picture before the first frame
// (false when that fails).
bool PresentSplashScreen(const std::string& picturesFolder);
