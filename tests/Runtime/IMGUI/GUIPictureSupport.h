#pragma once
// One repaint of the GUI manager's scripts drawn into a temporary target of its own on the
// GLES test device, with the pointer far outside, and read back.
#include <cstdint>
#include <vector>

class GfxDevice;

// Bottom-up RGBA8 pixels of a width x height target cleared to black; empty (with a failure)
// when the target could not be made active.
std::vector<uint8_t> RepaintGUIPicture(GfxDevice& device, int width, int height);
