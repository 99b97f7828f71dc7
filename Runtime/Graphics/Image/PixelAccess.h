#pragma once
// One pixel of an image-view format as RGBA floats in 0..1 (floats unclamped), and back.
// Channels a format lacks read as 0 (alpha as 1) and are dropped on write.
#include <cstdint>
#include "Runtime/Graphics/Image/TextureFormat.h"

void ReadPixelRGBA(TextureFormat format, const uint8_t* pixel, float rgba[4]);
void WritePixelRGBA(TextureFormat format, uint8_t* pixel, const float rgba[4]);
