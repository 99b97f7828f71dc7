#pragma once
// Whole-bitmap operations of the blitter: converting, scaling, placing, clearing, flipping.
#include <cstdint>

struct BlitterBitmap;

// Blit modes are those of image views: kBlitCopy, kBlitScale, kBlitBilinearScale.
struct BlitRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

enum ClearBitmapFlags
{
    kClearColorChannels = 1,
    kClearAlphaChannel = 2,
};

void BlitBitmap(BlitterBitmap& destination, const BlitterBitmap& source, int mode);
void BlitBitmapFloat(BlitterBitmap& destination, const BlitterBitmap& source, int mode);
void BlitIntegerToFloat(BlitterBitmap& destination, const BlitterBitmap& source);
void BlitFloatToInteger(BlitterBitmap& destination, const BlitterBitmap& source);
void ConvertFloatLayouts(BlitterBitmap& destination, const BlitterBitmap& source);
void ScaleFloatBitmapBilinear(BlitterBitmap& destination, const BlitterBitmap& source);
void ScaleHalfBitmapBilinear(BlitterBitmap& destination, const BlitterBitmap& source);
// Copies source with its top-left corner at (x, y) of destination, clipped.
void BlitBitmapRect(BlitterBitmap& destination, int x, int y, const BlitterBitmap& source);
bool ClipBlitRects(BlitRect& out, const BlitRect& a, const BlitRect& b);
// color is 0xAARRGGBB.
void ClearBitmap(BlitterBitmap& bitmap, uint32_t color, uint32_t clearFlags);
void FlipBitmapVertically(BlitterBitmap& bitmap);
