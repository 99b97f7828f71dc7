#pragma once
// Pixel-level operations on image views that texture objects offer to scripts and use
// themselves: single pixels, rectangles as 32-bit colours (compressed formats decoded by
// region), block-grid copies, edge padding and mip-map chains.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

class ImageReference;

// clamp: coordinates outside the image clamp to its edge; otherwise they repeat.
void SetImagePixel(ImageReference& image, int x, int y, bool clamp, const ColorRGBAf& color);
ColorRGBAf GetImagePixel(const uint8_t* data, int width, int height, TextureFormat format, bool clamp, int x, int y);
ColorRGBAf GetImagePixelUncompressed(const ImageReference& image, int x, int y);
// Fills blockWidth x blockHeight colours, row after row, from the rectangle at (x, y).
bool GetImagePixels32(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                      int blockHeight, ColorRGBA32* output);

// The decoded RGBA32 pixels of the blocks covering a rectangle of a compressed image.
struct DecompressedRegion
{
    dynamic_array<uint8_t> pixels; // rows of width pixels
    int x = 0, y = 0; // where the region starts in the image
    int width = 0, height = 0;
    bool supported = false; // false: the format has no decoder and the pixels are zeros
};
void DecompressImageRegion(DecompressedRegion& region, const uint8_t* data, int width, int height, TextureFormat format,
                           int x, int y, int regionWidth, int regionHeight);

void CopyBlockImage(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight, uint8_t* destination,
                    int destinationWidth, int destinationHeight, bool clearPadding);
// Repeats the last source pixel of each row from firstNewColumn on, and the last source row
// from firstNewRow on.
void PadImage(ImageReference& image, int firstNewColumn, int firstNewRow);
// Fills mip levels 1 and following, which follow level 0 in data.
void CreateMipMap(uint8_t* data, int width, int height, int depth, TextureFormat format);
// Table conversion with truncation.
void FloatToHalfArray(size_t count, const float* source, uint16_t* destination);
