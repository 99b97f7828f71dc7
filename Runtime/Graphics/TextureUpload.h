#pragma once
// The shared upload of one 2D image with its mip chain, the global mip-level limit and the
// device's size limit applied.
#include <cstdint>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

// Skips up to mipLevelLimit of the largest levels (never below 8 pixels a side), then as
// many more as the device's maximum size needs; a texture too large on every level goes up
// as one substitute ARGB32 pixel.
void UploadTexture2DData(TextureID texture, const uint8_t* data, uint32_t imageSize, int width, int height,
                         int mipCount, TextureFormat format, uint32_t uploadFlags, int usageMode, int colorSpace,
                         int mipLevelLimit);
