#pragma once
// Sizes and names of the layer's pixel formats, as texture storage and region copies need them.
#include <cstddef>
#include "Platform/Metal/MetalTypes.h"

struct MTLPixelFormatInfo
{
    const char* name;
    // Uncompressed: bytes per pixel, blocks of 1x1. Compressed: bytes per block of blockWidth x
    // blockHeight pixels, and the smallest level a block layout can hold.
    int bytesPerBlock;
    int blockWidth;
    int blockHeight;
    int minWidth;
    int minHeight;
    bool depth;
    bool stencil;
    bool color;
};

const MTLPixelFormatInfo& MTLGetPixelFormatInfo(MTLPixelFormat format);
bool MTLPixelFormatIsCompressed(MTLPixelFormat format);
// Bytes of one image of width x height in the format (rows of blocks, at least the minimum size).
size_t MTLImageByteSize(MTLPixelFormat format, size_t width, size_t height);
size_t MTLRowByteSize(MTLPixelFormat format, size_t width);
const char* MTLVertexFormatName(MTLVertexFormat format);
size_t MTLVertexFormatSize(MTLVertexFormat format);
